// Drawing a frame of 2000 sprites offscreen at 1280 x 720: gathering, culling, sorting, drawing into
// the pixel-art layer and scaling it to the output. Target: 25 ms per frame or less.
//   render_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;

namespace {

// 2000 sprites of the sample sheet spread over the camera's view (a few just outside it), on every
// sorting layer, some mirrored, some see-through.
std::unique_ptr<Renderer> Scene(float pixelsPerUnit) {
    Engine::Current().Reset();
    Resources::SetRoot(MURKHOLD_BENCH_ASSETS);
    Screen::SetSize(1280, 720);
    auto target = Renderer::CreateOffscreen(1280, 720);
    Renderer::SetCurrent(target.get());
    auto* camObj = GameObject::Create("Main Camera");
    camObj->tag("MainCamera");
    camObj->transform().position({0.3f, -0.7f, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize(4.6875f);
    cam->pixelsPerUnit(pixelsPerUnit);
    auto sprites = SpriteSheet::LoadAll("Sprite Sheets/sample");
    if (sprites.empty()) return nullptr;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-9.0f, 9.5f), y(-5.5f, 4.5f);
    const int layers = static_cast<int>(SortingLayer::Names().size());
    for (int i = 0; i < 2000; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->transform().position({x(rng), y(rng), 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite(sprites[static_cast<size_t>(i) % sprites.size()]);
        r->sortingLayerName(SortingLayer::Names()[static_cast<size_t>(i % layers)]);
        r->sortingOrder(i % 5);
        r->flipX(i % 8 == 0);
        if (i % 10 == 0) r->color({1, 1, 1, 0.6f});
    }
    return target;
}

void Frame(benchmark::State& state, float pixelsPerUnit) {
    auto target = Scene(pixelsPerUnit);
    if (!target) {
        state.SkipWithError("no sample sheet in the build's assets");
        return;
    }
    RenderSystem& rs = Engine::Current().render();
    for (auto _ : state) {
        rs.Render();
        benchmark::DoNotOptimize(rs.spritesDrawn());
    }
    state.counters["drawn"] = rs.spritesDrawn();
    state.counters["culled"] = rs.spritesCulled();
    Renderer::SetCurrent(nullptr);
    Engine::Current().Reset();
}

// The game's way: art pixels into the low-resolution layer, scaled once.
void BM_Render2000Sprites_PixelArtLayer(benchmark::State& state) { Frame(state, 16); }
// For comparison: every sprite scaled straight to the output.
void BM_Render2000Sprites_Direct(benchmark::State& state) { Frame(state, 0); }

} // namespace

BENCHMARK(BM_Render2000Sprites_PixelArtLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render2000Sprites_Direct)->Unit(benchmark::kMillisecond);
MURKHOLD_BENCHMARK_MAIN()
