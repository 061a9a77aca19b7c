// What the kit's pictures cost on the UI thread: a drop shadow rendered afresh (a cache miss)
// and taken from the shadow cache, and a tinted icon rendered from its SVG.

#include "assets/assets.h"
#include "ui/shadow_image.h"
#include "ui/tinted_svg_provider.h"

#include <QGuiApplication>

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

} // namespace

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
