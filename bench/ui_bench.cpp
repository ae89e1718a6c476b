// A 1280 x 720 interface of 200 controls (buttons with labels, labels, images) drawn offscreen.
//   BM_DrawInterface     one steady frame of the interface: layout check and drawing
//   BM_RelayoutAndDraw   the same after a full layout pass of every rectangle
//   BM_EngineFrame       a whole engine frame (behaviour updates, input, drawing) with that interface
// Labels keep their pictures while their text and size stay: the counter text_rasterisations says
// how many labels were drawn anew in the timed frames, and a benchmark fails when any was.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISkin.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct Fixture {
    std::unique_ptr<Renderer> target;
    Canvas* canvas = nullptr;

    Fixture() {
        Engine::Current().Reset();
        Screen::SetSize(1280, 720);
        target = Renderer::CreateOffscreen(1280, 720);
        Renderer::SetCurrent(target.get());
        canvas = UI::CreateCanvas();
        UI::CreatePanel(canvas, "Back", UIRect::Fill(10));
        const int cols = 10, rows = 20;
        const float cw = 1900.0f / cols, ch = 1060.0f / rows;
        for (int i = 0; i < cols * rows; ++i) {
            int c = i % cols, r = i / cols;
            UIRect cell =
                UIRect::At(Anchor::TopLeft, {10 + c * cw + 4, -(10 + r * ch + 2)}, {cw - 8, ch - 4});
            std::string name = "Control " + std::to_string(i);
            switch (i % 3) {
            case 0:
                UI::CreateButton(canvas, name, "Button " + std::to_string(i), cell);
                break;
            case 1:
                UI::CreateLabel(canvas, name, "Label " + std::to_string(i), cell, 26);
                break;
            default:
                UI::CreateImage(canvas, name, cell, UISkin::Get().emblem);
                break;
            }
        }
        // Settle: starts, first text rendering.
        for (int i = 0; i < 3; ++i) {
            target->Clear(Color(0, 0, 0));
            Engine::Current().Frame(1.0f / 60.0f);
        }
    }
    // Every label's picture is made while settling; a steady frame must not make one again.
    static void CheckCached(benchmark::State& state, std::uint64_t before) {
        const std::uint64_t made = TextRasterizer::RenderCount() - before;
        state.counters["text_rasterisations"] = static_cast<double>(made);
        if (made != 0) state.SkipWithError("labels were rasterised again in steady frames: not cached");
    }
    ~Fixture() {
        Engine::Current().Reset();
        Renderer::SetCurrent(nullptr);
    }
};

void BM_DrawInterface(benchmark::State& state) {
    Fixture f;
    const std::uint64_t before = TextRasterizer::RenderCount();
    for (auto _ : state) {
        f.target->Clear(Color(0, 0, 0));
        Engine::Current().ui().Render();
    }
    Fixture::CheckCached(state, before);
}
BENCHMARK(BM_DrawInterface)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RelayoutAndDraw(benchmark::State& state) {
    Fixture f;
    const std::uint64_t before = TextRasterizer::RenderCount();
    for (auto _ : state) {
        f.canvas->rectTransform().ForceUpdate();
        f.target->Clear(Color(0, 0, 0));
        Engine::Current().ui().Render();
    }
    Fixture::CheckCached(state, before);
}
BENCHMARK(BM_RelayoutAndDraw)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_EngineFrame(benchmark::State& state) {
    Fixture f;
    const std::uint64_t before = TextRasterizer::RenderCount();
    for (auto _ : state) {
        f.target->Clear(Color(0, 0, 0));
        Engine::Current().Frame(1.0f / 60.0f);
    }
    Fixture::CheckCached(state, before);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

MURKHOLD_BENCHMARK_MAIN()
