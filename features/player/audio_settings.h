#pragma once

// Which spoken audio the exercise player plays. Prescriptions and workout sessions keep
// separate settings; both start all on and live in memory for the module's run.

#include "core/provider.h"

#include <QString>

#include <optional>

namespace nuvra {

struct AudioSettingsPatch;

struct AudioSettings {
    bool audioName = true;  // the exercise's name at the start of the set
    bool timingCues = true; // the half-way and final countdown sounds
    bool formTips = true;   // the form-tips audio after the name

    bool operator==(const AudioSettings &) const = default;
    QString toString() const;
    AudioSettings copyWith(const AudioSettingsPatch &patch) const;
};

struct AudioSettingsPatch {
    std::optional<bool> audioName;
    std::optional<bool> timingCues;
    std::optional<bool> formTips;
};

// Each operation inverts one field.
class AudioSettingsToggles : public Notifier<AudioSettings> {
public:
    AudioSettings build() override { return {}; }
    void setAudioName() { setState(state().copyWith({.audioName = !state().audioName})); }
    void setTimingCues() { setState(state().copyWith({.timingCues = !state().timingCues})); }
    void setFormTips() { setState(state().copyWith({.formTips = !state().formTips})); }
};

class PrescriptionAudioSettingsController final : public AudioSettingsToggles {};
class AudioSettingsController final : public AudioSettingsToggles {};

inline const auto prescriptionAudioSettingsControllerProvider =
    NotifierProvider<PrescriptionAudioSettingsController>::keepAlive();
inline const auto audioSettingsControllerProvider =
    NotifierProvider<AudioSettingsController>::keepAlive();

} // namespace nuvra
