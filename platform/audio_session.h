#pragma once

// The device's audio session. The exercise player configures it once per player for spoken
// audio played back (on phones: the playback category with the spoken-audio mode, or speech
// content with media usage, full focus and pausing when ducked).

#include <QCoroTask>

namespace nuvra {

class AudioSession {
public:
    virtual ~AudioSession() = default;
    virtual QCoro::Task<> configureForSpeech() = 0;
};

// Desktop sessions need no configuration: audio simply plays.
class DesktopAudioSession final : public AudioSession {
public:
    QCoro::Task<> configureForSpeech() override { co_return; }
};

} // namespace nuvra
