#pragma once

// The inspector's fingers: tap, double tap, long press and drag on an item, each made as a
// person makes it. Before the finger comes down the item must be visible, enabled, still (the
// same rectangle on two consecutive frames) and actually under the finger (a press at the point
// would reach it or one of its children); until then the gesture waits, within its time-out.
// Then presses, moves and releases follow each other with the pauses a finger takes, on the
// inspector's clock, with timestamps that only move forward.

#include "core/clock.h"
#include "demo/host/scene_query.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <deque>
#include <functional>
#include <optional>

class QQuickItem;
class QQuickWindow;

namespace nuvra::demo {

struct GestureSpec {
    enum class Kind { Tap, DoubleTap, LongPress, Drag } kind = Kind::Tap;
    Selector selector;
    int timeoutMs = 5000;
    // Long press: how long the finger stays down.
    Milliseconds hold{1000};
    // Drag: from the item's centre by `offset`, or to `toFraction` of its width (at its centre
    // line), in `duration`.
    QPointF offset;
    std::optional<double> toFraction;
    Milliseconds duration{300};
};

class Gesture final : public QObject {
    Q_OBJECT

public:
    // How long the finger rests on the glass in a tap, and between the two taps of a double tap.
    static constexpr Milliseconds kTapDown{60};
    static constexpr Milliseconds kTapGap{80};
    // Time between two moves of a dragging finger (about one frame).
    static constexpr Milliseconds kMoveInterval{16};
    // How long a target must stay where it is before the finger comes down. Frames may come
    // faster than what moves it is redrawn (a playing video draws its own frames while a page
    // slides on a 16 ms timer), so two frames alike are not enough to call it still.
    static constexpr Milliseconds kStillFor{3 * kMoveInterval};

    // `lastTimestamp` carries the event time across gestures, so that it never goes back.
    // `done` gets nullopt when the gesture was made, or why it could not be; it runs once, and
    // the gesture may be destroyed in it.
    Gesture(QQuickWindow *window, Clock *clock, GestureSpec spec, ulong *lastTimestamp,
            std::function<void(std::optional<QString>)> done, QObject *parent = nullptr);
    ~Gesture() override;

    void start();

private:
    struct Step {
        Milliseconds after; // since the previous step
        QEvent::Type type;
        QPointF point;
        Qt::MouseButtons buttons;
    };

    void checkReady();
    std::optional<QString> notReady(QQuickItem *item, const QRectF &rect);
    void plan(const QRectF &rect);
    void runSteps();
    void send(const Step &step);
    void finish(std::optional<QString> error);

    QPointer<QQuickWindow> m_window;
    Clock *m_clock;
    GestureSpec m_spec;
    ulong *m_lastTimestamp;
    std::function<void(std::optional<QString>)> m_done;
    QMetaObject::Connection m_frames;
    std::optional<QRectF> m_lastRect; // the target's rectangle at the previous frame
    Milliseconds m_lastRectSince{0};  // since when it has been there
    QString m_lastProblem;
    TimerHandle m_deadline;
    TimerHandle m_next;
    std::deque<Step> m_steps;
    bool m_pressed = false;
    QPointF m_fingerAt;
};

} // namespace nuvra::demo
