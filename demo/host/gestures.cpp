#include "demo/host/gestures.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

namespace nuvra::demo {

Gesture::Gesture(QQuickWindow *window, Clock *clock, GestureSpec spec, ulong *lastTimestamp,
                 std::function<void(std::optional<QString>)> done, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_clock(clock)
    , m_spec(std::move(spec))
    , m_lastTimestamp(lastTimestamp)
    , m_done(std::move(done)) {}

Gesture::~Gesture() {
    QObject::disconnect(m_frames);
    // A finger never stays down on the screen: no grab outlives the gesture.
    if (m_pressed && m_window)
        send({Milliseconds(0), QEvent::MouseButtonRelease, m_fingerAt, Qt::NoButton});
}

void Gesture::start() {
    m_lastProblem = QStringLiteral("no frame was drawn");
    // Each look is taken after a frame: what it sees is what the screen shows.
    m_frames = connect(m_window, &QQuickWindow::frameSwapped, this, &Gesture::checkReady,
                       Qt::QueuedConnection);
    m_deadline = m_clock->singleShot(Milliseconds(m_spec.timeoutMs), [this] {
        finish(
            QStringLiteral("timed out after %1 ms: %2").arg(m_spec.timeoutMs).arg(m_lastProblem));
    });
    m_window->update();
}

void Gesture::checkReady() {
    if (!m_window || !m_steps.empty() || m_pressed)
        return;
    const QList<QQuickItem *> found = findVisible(m_window, m_spec.selector);
    QQuickItem *item = found.isEmpty() ? nullptr : found.last(); // the one on top
    const std::optional<QRectF> rect = item ? visiblePart(item, m_window) : std::nullopt;
    if (!m_lastRect || !rect || *m_lastRect != *rect)
        m_lastRectSince = m_clock->now();
    if (const auto problem = notReady(item, rect.value_or(QRectF()))) {
        m_lastProblem = *problem;
        m_lastRect = rect;
        m_window->update(); // look again at the next frame
        return;
    }
    QObject::disconnect(m_frames);
    m_deadline.cancel(); // the time-out bounds the wait, not the gesture
    plan(*rect);
    runSteps();
}

std::optional<QString> Gesture::notReady(QQuickItem *item, const QRectF &rect) {
    const QString what = describe(m_spec.selector);
    if (!item)
        return QStringLiteral("no visible item with %1").arg(what);
    if (!isTouchable(item))
        return QStringLiteral("the item with %1 is disabled").arg(what);
    if (!m_lastRect || *m_lastRect != rect || m_clock->now() - m_lastRectSince < kStillFor)
        return QStringLiteral("the item with %1 is still moving").arg(what);
    const QPointF point = rect.center();
    QQuickItem *receiver = receiverAt(m_window, point);
    // The press may reach the item or a child of it. An item that takes no press itself (the
    // label of a button) lets it through to the control it belongs to: one that contains it, or
    // one beside it in the same parent (a tap area laid under the label).
    const auto belongsTo = [&](const QQuickItem *control) {
        return isWithin(item, control) ||
               (control->parentItem() && isWithin(item, control->parentItem()));
    };
    if (!receiver || !(isWithin(receiver, item) || (!takesPresses(item) && belongsTo(receiver))))
        return QStringLiteral("a press at (%1, %2) on the item with %3 would reach %4 instead")
            .arg(point.x())
            .arg(point.y())
            .arg(what, describeItem(receiver));
    return std::nullopt;
}

void Gesture::plan(const QRectF &rect) {
    using Kind = GestureSpec::Kind;
    const QPointF centre = rect.center();
    const auto down = [&](Milliseconds after, QPointF at) {
        m_steps.push_back({after, QEvent::MouseButtonPress, at, Qt::LeftButton});
    };
    const auto up = [&](Milliseconds after, QPointF at) {
        m_steps.push_back({after, QEvent::MouseButtonRelease, at, Qt::NoButton});
    };
    switch (m_spec.kind) {
    case Kind::Tap:
        down(Milliseconds(0), centre);
        up(kTapDown, centre);
        break;
    case Kind::DoubleTap:
        down(Milliseconds(0), centre);
        up(kTapDown, centre);
        down(kTapGap, centre);
        // The platform marks the second press of a quick pair as a double click.
        m_steps.push_back({Milliseconds(0), QEvent::MouseButtonDblClick, centre, Qt::LeftButton});
        up(kTapDown, centre);
        break;
    case Kind::LongPress:
        down(Milliseconds(0), centre);
        up(m_spec.hold, centre);
        break;
    case Kind::Drag: {
        const QPointF end =
            m_spec.toFraction ? QPointF(rect.left() + *m_spec.toFraction * rect.width(), centre.y())
                              : centre + m_spec.offset;
        const auto moves = std::max<long>(1, long(m_spec.duration / kMoveInterval));
        down(Milliseconds(0), centre);
        for (long i = 1; i <= moves; ++i) {
            // Eased like a finger: quick in the middle, slow at both ends.
            const double t = double(i) / double(moves);
            const double eased = 0.5 - 0.5 * std::cos(t * M_PI);
            m_steps.push_back({kMoveInterval, QEvent::MouseMove, centre + (end - centre) * eased,
                               Qt::LeftButton});
        }
        up(kMoveInterval, end);
        break;
    }
    }
}

void Gesture::runSteps() {
    while (!m_steps.empty()) {
        if (m_steps.front().after.count() > 0) {
            const Milliseconds wait = std::exchange(m_steps.front().after, Milliseconds(0));
            m_next = m_clock->singleShot(wait, [this] { runSteps(); });
            return;
        }
        const Step step = m_steps.front();
        m_steps.pop_front();
        if (!m_window) {
            finish(QStringLiteral("the window went away during the gesture"));
            return;
        }
        send(step);
    }
    finish(std::nullopt);
}

void Gesture::send(const Step &step) {
    const QPointF point = step.point;
    const QPointF global = m_window->mapToGlobal(point);
    const ulong now = ulong(std::max<qint64>(0, m_clock->now().count()));
    *m_lastTimestamp = std::max(now, *m_lastTimestamp + 1);
    const Qt::MouseButton button = step.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(step.type, point, point, global, button, step.buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    event.setTimestamp(*m_lastTimestamp);
    m_pressed = step.type != QEvent::MouseButtonRelease;
    m_fingerAt = point;
    QCoreApplication::sendEvent(m_window, &event);
}

void Gesture::finish(std::optional<QString> error) {
    QObject::disconnect(m_frames);
    m_deadline.cancel();
    m_next.cancel();
    if (m_pressed && m_window)
        send({Milliseconds(0), QEvent::MouseButtonRelease, m_fingerAt, Qt::NoButton});
    m_steps.clear();
    if (auto done = std::exchange(m_done, nullptr))
        done(std::move(error));
}

} // namespace nuvra::demo
