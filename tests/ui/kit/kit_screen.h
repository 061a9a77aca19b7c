#pragma once

// A phone-sized window on a KitHarness engine showing the harness's route stack, with helpers
// to find items, tap them and save screenshots.

#include "kit_harness.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace nuvra::testing {

inline QUrl kitQml(const QString &file) {
    return QUrl::fromLocalFile(QStringLiteral(NUVRA_KIT_QML_DIR "/") + file);
}

inline Route kitPage(const QString &name, const QString &file, QVariantMap arguments = {}) {
    Route r;
    r.name = name;
    r.arguments = std::move(arguments);
    r.component = kitQml(file);
    return r;
}

inline void collectItems(QQuickItem *item, const QString &name, QList<QQuickItem *> &out) {
    if (!item)
        return;
    if (item->objectName() == name)
        out << item;
    for (QQuickItem *child : item->childItems())
        collectItems(child, name, out);
}

class KitScreen {
public:
    explicit KitScreen(KitHarness &harness)
        : m_view(harness.engine.get(), nullptr) {
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.resize(390, 844);
        m_view.setSource(kitQml(QStringLiteral("Shell.qml")));
        if (m_view.status() != QQuickView::Ready)
            qWarning() << m_view.errors();
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
    }

    QQuickView &view() { return m_view; }
    QQuickItem *root() { return m_view.rootObject(); }

    // Every item called `name` under `from` (the whole window by default), in tree order.
    QList<QQuickItem *> all(const QString &name, QQuickItem *from = nullptr) {
        QList<QQuickItem *> found;
        collectItems(from ? from : root(), name, found);
        return found;
    }
    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) {
        const auto found = all(name, from);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The slot of the route named `routeName` in NavigatorView.
    QQuickItem *route(const QString &routeName) {
        const auto found = all(QStringLiteral("route:") + routeName);
        return found.isEmpty() ? nullptr : found.last();
    }

    void tap(QQuickItem *item, QPointF at = {-1, -1}) {
        QVERIFY(item);
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, item->mapToScene(local).toPoint());
    }

    // Lets animations end (fades and size changes take 200 ms).
    static void settle(int ms = 350) { QTest::qWait(ms); }

    QImage shot(const QString &name) {
        settle();
        QImage image = m_view.grabWindow();
        image.save(testOutputDir() + QStringLiteral("/kit_") + name + QStringLiteral(".png"));
        return image;
    }

private:
    QQuickView m_view;
};

} // namespace nuvra::testing
