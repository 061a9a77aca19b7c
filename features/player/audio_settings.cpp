/*
 * Gives the audio settings as text and makes changed copies of them.
 */
#include "audio_settings.h"

namespace nuvra {

namespace {
QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

QString AudioSettings::toString() const {
    return QStringLiteral("AudioSettings(audioName: %1, timingCues: %2, formTips: %3)")
        .arg(flag(audioName), flag(timingCues), flag(formTips));
}

// An unset field keeps its present value, and a set false still counts as a value: {.formTips =
// false} turns off the tips alone.
AudioSettings AudioSettings::copyWith(const AudioSettingsPatch &patch) const {
    return AudioSettings{.audioName = patch.audioName.value_or(audioName),
                         .timingCues = patch.timingCues.value_or(timingCues),
                         .formTips = patch.formTips.value_or(formTips)};
}

} // namespace nuvra
