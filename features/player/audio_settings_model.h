#pragma once

// The "Audio Settings" sheet of either player: three switches over its own settings holder.
// The prescription and workout sheets differ only in two texts.

#include "core/provider.h"
#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

namespace nuvra {

class AudioSettingsModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // false: the prescription sheet; true: the workout sheet. Set before the model is attached.
    Q_PROPERTY(bool workout READ workout WRITE setWorkout NOTIFY changed)
    Q_PROPERTY(bool audioName READ audioName NOTIFY changed)
    Q_PROPERTY(bool timingCues READ timingCues NOTIFY changed)
    Q_PROPERTY(bool formTips READ formTips NOTIFY changed)
    Q_PROPERTY(QString introduction READ introduction NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)

public:
    explicit AudioSettingsModel(QObject *parent = nullptr)
        : ViewModel(parent) {}

    bool workout() const { return m_workout; }
    void setWorkout(bool workout);
    bool audioName() const { return m_audioName; }
    bool timingCues() const { return m_timingCues; }
    bool formTips() const { return m_formTips; }
    QString introduction() const;
    QString confirmLabel() const;

    // Each tap inverts its field at once (the tile's new value is not used).
    Q_INVOKABLE void toggleAudioName();
    Q_INVOKABLE void toggleTimingCues();
    Q_INVOKABLE void toggleFormTips();

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    template <class F> void withHolder(F f);
    void subscribe();
    void refresh();

    bool m_workout = false;
    bool m_audioName = true;
    bool m_timingCues = true;
    bool m_formTips = true;
    Subscription m_fields[3];
};

} // namespace nuvra
