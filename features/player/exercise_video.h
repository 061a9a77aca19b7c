#pragma once

// What the timed player asks of its video: the looping player itself belongs to the page that
// shows it, which tells the controller when it has finished initialising.

namespace nuvra {

class ExerciseVideo {
public:
    virtual ~ExerciseVideo() = default;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekToStart() = 0;
};

} // namespace nuvra
