#include "demo/host/inspector_player.h"

#include "features/player/exercise_screen_model.h"
#include "ui/navigator.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace nuvra::demo {

namespace {

// The exercise player's model of a view that shows one: the prescription's, the relief flow's
// and the workout session's players all hold theirs in "screen".
ExerciseScreenModel *exerciseScreenOf(QQuickItem *item) {
    if (!item->isVisible())
        return nullptr;
    return qobject_cast<ExerciseScreenModel *>(item->property("screen").value<QObject *>());
}

// The player screen nearest the top of the scene (the last in paint order).
ExerciseScreenModel *findScreen(QQuickItem *item) {
    ExerciseScreenModel *found = exerciseScreenOf(item);
    for (QQuickItem *child : item->childItems())
        if (ExerciseScreenModel *deeper = findScreen(child))
            found = deeper;
    return found;
}

} // namespace

Json playerState(QQuickWindow &window) {
    ExerciseScreenModel *screen = findScreen(window.contentItem());
    if (!screen)
        return Json{{"found", false}};
    Json queue = Json::array();
    for (const QString &item : screen->audioQueue())
        queue.push_back(item.toStdString());
    const int index = screen->audioIndex();
    const bool audioPlaying = screen->audioPlaying();
    return Json{{"found", true},
                {"name", screen->name().toStdString()},
                {"phase", screen->phase().toStdString()},
                {"remainingSeconds", screen->remainingSeconds()},
                {"countdown", screen->countdownText().toStdString()},
                {"playing", screen->playing()},
                {"showInstructions", screen->showInstructions()},
                {"hasPrevious", screen->hasPrevious()},
                {"audioQueue", queue},
                {"audioIndex", index},
                {"audioPlaying", audioPlaying},
                {"audioCurrent", audioPlaying && index >= 0 && index < int(queue.size())
                                     ? queue[std::size_t(index)]
                                     : Json(nullptr)},
                {"keepAwakeHeld", screen->keepAwakeHeld()},
                {"videoInitialised", screen->videoInitialised()},
                {"videoFromFile", screen->videoFromFile()}};
}

} // namespace nuvra::demo
