// What the kit's pictures cost on the UI thread: a drop shadow rendered afresh (a cache miss)
// and taken from the shadow cache, and a tinted icon rendered from its SVG. And what a press
// costs before it is delivered: laying out the pending containers of a screen-sized scene.

#include "assets/assets.h"
#include "ui/input_layout_sync.h"
#include "ui/shadow_image.h"
#include "ui/tinted_svg_provider.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <benchmark/benchmark.h>

using namespace nuvra;

namespace {

void renderShadowMiss(benchmark::State &state, double width, double height, double radius,
                      double blur) {
    const ShadowKey key = shadowKey(width, height, radius, blur, QColor::fromRgba(0x29000000));
    for (auto _ : state)
        benchmark::DoNotOptimize(renderShadow(key));
}

void BM_ShadowRoundButton(benchmark::State &state) {
    renderShadowMiss(state, 35, 35, 17.5, 6);
}
void BM_ShadowCard(benchmark::State &state) {
    renderShadowMiss(state, 342, 230, 20, 6);
}
void BM_ShadowOpenTile(benchmark::State &state) {
    renderShadowMiss(state, 358, 240, 20, 12);
}

void BM_ShadowCacheHit(benchmark::State &state) {
    ShadowCache cache;
    const ShadowKey key = shadowKey(342, 230, 20, 6, QColor::fromRgba(0x29000000));
    cache.get(key);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.get(key));
}

void BM_TintedIcon(benchmark::State &state) {
    const TintedSvgProvider::Request request{QStringLiteral(":/assets/icon_arrow_back.svg"),
                                             QColor(0x17, 0x29, 0x57)};
    for (auto _ : state)
        benchmark::DoNotOptimize(TintedSvgProvider::render(request, QSize(19, 19)));
}

// A dashboard-like column of cards over a list of 200 rows, 12 of them on screen.
const char kScene[] = R"qml(
import QtQuick
Item {
    width: 390; height: 844
    Column {
        width: parent.width
        Repeater { model: 5; Rectangle { width: 358; height: 98; Column { Text { text: "Title" } Text { text: "Subtitle" } } } }
    }
    ListView {
        y: 600; width: parent.width; height: 244; model: 200
        delegate: Row { Text { text: "Row " + index } Rectangle { width: 20; height: 20 } }
    }
}
)qml";

void BM_PressLayoutWalk(benchmark::State &state) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (auto _ : state)
        InputLayoutSync::layOut(item);
}

} // namespace

BENCHMARK(BM_PressLayoutWalk);
BENCHMARK(BM_ShadowRoundButton);
BENCHMARK(BM_ShadowCard);
BENCHMARK(BM_ShadowOpenTile);
BENCHMARK(BM_ShadowCacheHit);
BENCHMARK(BM_TintedIcon);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    initAssets();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
