// A 1280 x 720 interface of 200 controls (buttons with labels, labels, images) drawn offscreen.
//   BM_DrawInterface     one steady frame of the interface: layout check and drawing
//   BM_RelayoutAndDraw   the same after a full layout pass of every rectangle
//   BM_EngineFrame       a whole engine frame (behaviour updates, input, drawing) with that interface
// Labels keep their pictures while their text and size stay: the counter text_rasterisations says
// how many labels were drawn anew in the timed frames, and a benchmark fails when any was. A steady
// interface frame allocates nothing either: allocs_per_frame counts the heap allocations of the
// timed frames (AllocationCounter.h), and a benchmark fails when there was one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "AllocationCounter.h"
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
    // Every label's picture is made while settling; a steady frame must not make one again, nor
    // allocate. Each timed frame runs through Frame, which counts what it allocated.
    std::uint64_t textsBefore = 0;
    std::uint64_t allocated = 0;
    template <class F>
    void Frame(F&& draw) {
        alloccount::AllocationTrace::BeginFrame();
        const alloccount::Counts before = alloccount::Now();
        draw();
        allocated += (alloccount::Now() - before).all;
        alloccount::AllocationTrace::EndFrame(true);
    }
    void Check(benchmark::State& state, const char* title) const {
        const std::uint64_t made = TextRasterizer::RenderCount() - textsBefore;
        if (alloccount::SteadyAllocations::kCountingEnabled())
            state.counters["allocs_per_frame"] =
                static_cast<double>(allocated) /
                static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["text_rasterisations"] = static_cast<double>(made);
        alloccount::AllocationTrace::Print(title);
        if (made != 0) {
            bench::Fail(state, "labels were rasterised again in steady frames: not cached");
            return;
        }
        if (allocated != 0)
            bench::Fail(state, std::to_string(allocated) + " allocations in " +
                                   std::to_string(state.iterations()) +
                                   " steady interface frames: a steady frame must allocate nothing "
                                   "(MURKHOLD_ALLOC_TRACE=1 shows where)");
    }
    ~Fixture() {
        Engine::Current().Reset();
        Renderer::SetCurrent(nullptr);
    }
};

void BM_DrawInterface(benchmark::State& state) {
    Fixture f;
    f.textsBefore = TextRasterizer::RenderCount();
    for (auto _ : state)
        f.Frame([&] {
            f.target->Clear(Color(0, 0, 0));
            Engine::Current().ui().Render();
        });
    f.Check(state, "BM_DrawInterface");
}
BENCHMARK(BM_DrawInterface)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RelayoutAndDraw(benchmark::State& state) {
    Fixture f;
    f.textsBefore = TextRasterizer::RenderCount();
    for (auto _ : state)
        f.Frame([&] {
            f.canvas->rectTransform().ForceUpdate();
            f.target->Clear(Color(0, 0, 0));
            Engine::Current().ui().Render();
        });
    f.Check(state, "BM_RelayoutAndDraw");
}
BENCHMARK(BM_RelayoutAndDraw)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_EngineFrame(benchmark::State& state) {
    Fixture f;
    f.textsBefore = TextRasterizer::RenderCount();
    for (auto _ : state)
        f.Frame([&] {
            f.target->Clear(Color(0, 0, 0));
            Engine::Current().Frame(1.0f / 60.0f);
        });
    f.Check(state, "BM_EngineFrame");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

MURKHOLD_BENCHMARK_MAIN()
