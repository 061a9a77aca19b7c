#pragma once

// A page whose picture and texts fade in and slide up together over 500 ms, and whose button
// fades in over 200 ms after 500 ms, on the module's clock.

#include "core/clock.h"
#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace nuvra {

class ReliefEntranceModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the relief screens' models")
    // 0 to 1: the content block's entrance, and the button's.
    Q_PROPERTY(qreal contentProgress READ contentProgress NOTIFY entranceChanged)
    Q_PROPERTY(qreal buttonProgress READ buttonProgress NOTIFY entranceChanged)

public:
    static constexpr Milliseconds kContentEntrance{500};
    static constexpr Milliseconds kButtonDelay{500};
    static constexpr Milliseconds kButtonEntrance{200};

    using ViewModel::ViewModel;

    qreal contentProgress() const;
    qreal buttonProgress() const;

Q_SIGNALS:
    void entranceChanged();

protected:
    void startEntrance();

private:
    Milliseconds elapsed() const;

    std::shared_ptr<Clock> m_clock;
    std::optional<Milliseconds> m_start;
    TimerHandle m_tick;
    TimerHandle m_contentEnd;
    TimerHandle m_end;
};

} // namespace nuvra
