#pragma once

// Positioners, layouts and views place their children when the next frame is prepared, so for
// a moment after a change (new tiles from the host, a page that has just been built) a new
// child sits at its parent's origin, over whatever is drawn there. A press that comes in that
// moment would be hit-tested against that unfinished layout and reach the wrong control, or
// none. This item lays out every such container below its parent before the window delivers
// the start of a press, so the press reaches what is under the finger once laid out.
//
//   NavigatorView { InputLayoutSync {} ... }

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class InputLayoutSync : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit InputLayoutSync(QQuickItem *parent = nullptr);
    ~InputLayoutSync() override;

    // Lays out the pending containers below `root`, innermost first.
    static void layOut(QQuickItem *root);

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);

    QPointer<QQuickWindow> m_window;
};

} // namespace nuvra
