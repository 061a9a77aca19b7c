#include "demo/host/startup_probe.h"

#include <QFile>
#include <QQuickWindow>

#include <ctime>
#include <unistd.h>

namespace nuvra::demo {

std::int64_t monotonicNowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::int64_t threadCpuNowNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::optional<std::int64_t> processStartNs() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // The command name may hold spaces and parentheses: fields are counted after the last ')'.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // Field 22 overall (starttime) is the 20th after the name; it counts clock ticks since boot.
    if (fields.size() < 20)
        return std::nullopt;
    bool ok = false;
    const qint64 ticks = fields[19].toLongLong(&ok);
    const long hz = sysconf(_SC_CLK_TCK);
    if (!ok || hz <= 0)
        return std::nullopt;
    // Boot time includes suspended time; move the start onto the monotonic scale.
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const std::int64_t bootNs = std::int64_t(boot.tv_sec) * 1'000'000'000 + boot.tv_nsec;
    const std::int64_t startBootNs = ticks * (1'000'000'000 / hz);
    return monotonicNowNs() - (bootNs - startBootNs);
}

std::int64_t peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

Json StartupTimeline::phases(std::int64_t originNs) const {
    Json list = Json::array();
    std::int64_t from = originNs;
    for (const auto &[phase, at] : m_marks) {
        list.push_back(Json::array({phase, double(at - from) / 1e6}));
        from = at;
    }
    return list;
}

StartupProbe::StartupProbe(QQuickWindow *window, QObject *parent)
    : QObject(parent) {
    // Direct connections: with the threaded render loop these run on the render thread, while
    // the window's thread is blocked during synchronisation.
    connect(window, &QQuickWindow::afterSynchronizing, this, &StartupProbe::onSynchronized,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &StartupProbe::onSwapped,
            Qt::DirectConnection);
}

void StartupProbe::markChange() {
    m_changeSynced = false;
    m_changePending = true;
}

void StartupProbe::onSynchronized() {
    if (m_firstSyncedAt == 0)
        m_firstSyncedAt = monotonicNowNs();
    if (m_changePending.exchange(false)) {
        m_changeSyncedAt = monotonicNowNs();
        m_changeSynced = true;
    }
}

void StartupProbe::onSwapped() {
    const std::int64_t at = monotonicNowNs();
    if (m_first.exchange(false))
        QMetaObject::invokeMethod(
            this, [this, at] { emit firstFrame(at); }, Qt::QueuedConnection);
    if (m_changeSynced.exchange(false))
        QMetaObject::invokeMethod(
            this, [this, at] { emit frameAfterChange(at); }, Qt::QueuedConnection);
}

} // namespace nuvra::demo
