#pragma once

// Work that should not hold up the frame a tap is waiting for (making media players, building
// what a page shows below its first picture) runs once that frame is on screen:
//
//   runAfterNextFrame(this, [this] { makeThePlayer(); });
//
// `context` is the view model of a page (an object inside the page's item tree); the action runs
// in a later turn of the event loop, after the next frame of the window showing it was swapped,
// or in that later turn when no shown window holds it. Nothing runs once `context` is gone.

#include <functional>

class QObject;

namespace nuvra {

void runAfterNextFrame(QObject *context, std::function<void()> action);

} // namespace nuvra
