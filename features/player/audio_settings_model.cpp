/*
 * Shows one of two audio settings holders to a sheet and passes its taps back. A tap changes the
 * holder, not the members here; the holder's change comes back through the listeners to refresh(),
 * which copies the values and notifies. The workout flag picks the holder, so taps, listeners and
 * reads all have to follow it.
 */
#include "audio_settings_model.h"

#include "audio_settings.h"
#include "ui/module_scope.h"

#include <QCoreApplication>

namespace nuvra {

void AudioSettingsModel::setWorkout(bool workout) {
    if (m_workout == workout)
        return;
    m_workout = workout;
    // Before attachment there is no container to listen in, so only the flag is stored and
    // attached() subscribes with it later.
    if (scope())
        subscribe();
    Q_EMIT changed();
}

QString AudioSettingsModel::introduction() const {
    // The workout's text has a typographic apostrophe, the prescription's a straight one.
    return m_workout ? QCoreApplication::translate(
                           "AudioSettingsModel",
                           "Select the types of audio you’d like to hear during each exercise.")
                     : QCoreApplication::translate(
                           "AudioSettingsModel",
                           "Select the types of audio you'd like to hear during each exercise.");
}

QString AudioSettingsModel::confirmLabel() const {
    return m_workout ? QCoreApplication::translate("AudioSettingsModel", "Confirm")
                     : QCoreApplication::translate("AudioSettingsModel", "CONFIRM");
}

// Both controllers derive from AudioSettingsToggles, so one lambda serves either. Before
// attachment there is no holder to reach and the tap does nothing.
template <class F> void AudioSettingsModel::withHolder(F f) {
    if (!scope())
        return;
    Container &c = scope()->container();
    if (m_workout)
        f(c.notifier(audioSettingsControllerProvider));
    else
        f(c.notifier(prescriptionAudioSettingsControllerProvider));
}

void AudioSettingsModel::toggleAudioName() {
    withHolder([](AudioSettingsToggles &h) { h.setAudioName(); });
}
void AudioSettingsModel::toggleTimingCues() {
    withHolder([](AudioSettingsToggles &h) { h.setTimingCues(); });
}
void AudioSettingsModel::toggleFormTips() {
    withHolder([](AudioSettingsToggles &h) { h.setFormTips(); });
}

void AudioSettingsModel::attached(ModuleScope &) {
    subscribe();
}

// Runs on attachment and again when the flag changes; the second run puts the other holder's
// subscriptions in the same three slots.
void AudioSettingsModel::subscribe() {
    Container &c = scope()->container();
    const auto provider = [&](auto p) {
        // One selection per field: each switch follows only its own field.
        m_fields[0] = c.listen(p.select(&AudioSettings::audioName), [this] { refresh(); });
        m_fields[1] = c.listen(p.select(&AudioSettings::timingCues), [this] { refresh(); });
        m_fields[2] = c.listen(p.select(&AudioSettings::formTips), [this] { refresh(); });
    };
    if (m_workout)
        provider(audioSettingsControllerProvider);
    else
        provider(prescriptionAudioSettingsControllerProvider);
    // Takes over the chosen holder's present values now, without waiting for a toggle.
    refresh();
}

void AudioSettingsModel::refresh() {
    Container &c = scope()->container();
    const AudioSettings s = m_workout ? c.read(audioSettingsControllerProvider)
                                      : c.read(prescriptionAudioSettingsControllerProvider);
    m_audioName = s.audioName;
    m_timingCues = s.timingCues;
    m_formTips = s.formTips;
    Q_EMIT changed();
}

} // namespace nuvra
