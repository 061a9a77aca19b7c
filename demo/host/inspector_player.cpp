#include "demo/host/inspector_player.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace nuvra::demo {

namespace {

// The exercise player's model of a view that shows one: the prescription's, the relief flow's
// and the workout session's players all hold theirs in "screen".
QObject *exerciseScreenOf(QQuickItem *item) {
    if (!item->isVisible())
        return nullptr;
    QObject *screen = item->property("screen").value<QObject *>();
    return screen && screen->inherits("nuvra::ExerciseScreenModel") ? screen : nullptr;
}

// The player screen nearest the top of the scene (the last in paint order).
QObject *findScreen(QQuickItem *item) {
    QObject *found = exerciseScreenOf(item);
    for (QQuickItem *child : item->childItems())
        if (QObject *deeper = findScreen(child))
            found = deeper;
    return found;
}

std::string utf8(const QVariant &value) {
    return value.toString().toStdString();
}

} // namespace

Json playerState(QQuickWindow &window) {
    QObject *screen = findScreen(window.contentItem());
    if (!screen)
        return Json{{"found", false}};
    const auto get = [screen](const char *name) { return screen->property(name); };
    Json queue = Json::array();
    for (const QString &item : get("audioQueue").toStringList())
        queue.push_back(item.toStdString());
    const int index = get("audioIndex").toInt();
    const bool audioPlaying = get("audioPlaying").toBool();
    return Json{{"found", true},
                {"name", utf8(get("name"))},
                {"phase", utf8(get("phase"))},
                {"remainingSeconds", get("remainingSeconds").toInt()},
                {"countdown", utf8(get("countdownText"))},
                {"playing", get("playing").toBool()},
                {"showInstructions", get("showInstructions").toBool()},
                {"hasPrevious", get("hasPrevious").toBool()},
                {"audioQueue", queue},
                {"audioIndex", index},
                {"audioPlaying", audioPlaying},
                {"audioCurrent", audioPlaying && index >= 0 && index < int(queue.size())
                                     ? queue[std::size_t(index)]
                                     : Json(nullptr)},
                {"keepAwakeHeld", get("keepAwakeHeld").toBool()},
                {"videoInitialised", get("videoInitialised").toBool()},
                {"videoFromFile", get("videoFromFile").toBool()}};
}

} // namespace nuvra::demo
