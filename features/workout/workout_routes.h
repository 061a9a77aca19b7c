#pragma once

// The routes of the workout screens, built by type; the module's route table uses the same
// constructors.

#include "ui/navigator.h"

namespace nuvra::workoutRoutes {

// "session-builder": the four questions and "BUILD SESSION".
Route sessionBuilderPage();
// "buildr-session-loading": waits for the generated workout, then gives way to its details.
Route sessionLoadingPage();
// "buildr-session-overview": the generated workout before it starts.
Route sessionDetailsPage();
// "workout-session-screen": the session itself.
Route sessionExercisesPage();
// "minis": the ready-made sessions.
Route sessionsPage();

} // namespace nuvra::workoutRoutes
