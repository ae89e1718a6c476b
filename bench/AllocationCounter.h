#pragma once
// Counts every heap allocation of a benchmark program (operator new ends in malloc), so that "a
// steady frame allocates nothing" is counted, not assumed. Include it in exactly one file of a
// program (each benchmark is one file).
//
// The physics step is counted apart: PhysicsStepWatch brackets the physics world's fixed step (the
// engine runs its systems by order, the physics world at 0), and of what allocates there, what
// Box2D itself allocates (its stack allocator spilling to the heap for large islands, its block
// allocator growing) is told apart by the caller of malloc lying in Box2D's library.
//
// MURKHOLD_ALLOC_TRACE=1 also records where each allocation of the frames a benchmark keeps
// (AllocationTrace::Keep) came from and prints the call stacks, most frequent first, at the end:
//   MURKHOLD_ALLOC_TRACE=1 build/bench/game_bench --benchmark_filter=Drawn/ArcadeLevel6
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include "BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextRasterizer.h"

namespace alloccount {

struct Counts {
    std::uint64_t all = 0;     // every allocation
    std::uint64_t physics = 0; // of those, the ones made during the physics step
    std::uint64_t box2d = 0;   // of those, the ones Box2D made itself
    Counts operator-(const Counts& o) const { return {all - o.all, physics - o.physics, box2d - o.box2d}; }
    Counts& operator+=(const Counts& o) {
        all += o.all;
        physics += o.physics;
        box2d += o.box2d;
        return *this;
    }
    // Allocations outside the physics step.
    std::uint64_t outsidePhysics() const { return all - physics; }
};

inline std::atomic<std::uint64_t> gAll{0}, gPhysics{0}, gBox2d{0};
inline bool gInPhysics = false;
inline std::uintptr_t gBox2dBegin = 0, gBox2dEnd = 0;

inline Counts Now() {
    return {gAll.load(std::memory_order_relaxed), gPhysics.load(std::memory_order_relaxed),
            gBox2d.load(std::memory_order_relaxed)};
}

// Where Box2D's library is mapped (its code calls malloc through b2Alloc_Default).
inline void FindBox2d() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libbox2d")) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
                gBox2dBegin = info->dlpi_addr + ph.p_vaddr;
                gBox2dEnd = gBox2dBegin + ph.p_memsz;
            }
            return 1;
        },
        nullptr);
}
// Found when the program starts (the library is loaded with the program).
inline const bool gBox2dFound = (FindBox2d(), gBox2dEnd > gBox2dBegin);

// The recorder of MURKHOLD_ALLOC_TRACE: a fixed buffer of call stacks filled from malloc.
class AllocationTrace {
public:
    static constexpr int Depth = 24;
    static constexpr std::size_t Capacity = 1 << 15;
    static constexpr std::size_t ShownFrames = 7;
    struct Entry {
        void* frames[Depth];
        int depth;
        bool physics;
    };

    static bool On() {
        static const bool on = [] {
            const char* v = std::getenv("MURKHOLD_ALLOC_TRACE");
            return v && *v && std::strcmp(v, "0") != 0;
        }();
        return on;
    }
    // Starts recording a frame (what an earlier frame left unkept is dropped).
    static void BeginFrame() {
        if (!On()) return;
        if (!sTrace) {
            sTrace = new AllocationTrace;
            void* warm[2];
            backtrace(warm, 2); // loads the unwinder now, not from inside malloc
        }
        sTrace->mFrameStart = sTrace->mUsed;
        sTrace->mRecording = true;
    }
    // Ends the frame: its stacks are kept (a steady frame) or dropped.
    static void EndFrame(bool keep) {
        if (!sTrace) return;
        AllocationTrace& t = *sTrace;
        t.mRecording = false;
        if (!keep) t.mUsed = t.mFrameStart;
    }
    static void Record() {
        if (!sTrace) return;
        AllocationTrace& t = *sTrace;
        static thread_local bool inside = false;
        if (!t.mRecording || inside || t.mUsed >= Capacity) return;
        inside = true;
        Entry& e = t.mEntries[t.mUsed++];
        e.depth = backtrace(e.frames, Depth);
        e.physics = gInPhysics;
        inside = false;
    }
    // Prints the recorded stacks, grouped, most frequent first.
    static void Print(const char* title) {
        if (!sTrace) return;
        AllocationTrace& t = *sTrace;
        t.mRecording = false;
        const std::size_t used = t.mUsed;
        t.mUsed = 0;
        std::map<std::vector<void*>, std::pair<int, bool>> groups;
        for (std::size_t i = 0; i < used; ++i) {
            const Entry& e = t.mEntries[i];
            // The first two frames are the recorder and malloc.
            std::vector<void*> key(e.frames + std::min(2, e.depth), e.frames + e.depth);
            auto& g = groups[key];
            ++g.first;
            g.second = e.physics;
        }
        std::vector<std::pair<int, const std::pair<const std::vector<void*>, std::pair<int, bool>>*>> order;
        for (const auto& g : groups)
            order.push_back({g.second.first, &g});
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::fprintf(stderr, "== allocations of the kept frames of %s: %zu in %zu places\n", title, used,
                     groups.size());
        for (const auto& [count, group] : order) {
            std::fprintf(stderr, "-- %d allocation(s)%s\n", count,
                         group->second.second ? " in the physics step" : "");
            // The innermost frames say where; the benchmark's own callers add nothing.
            for (std::size_t i = 0; i < group->first.size() && i < ShownFrames; ++i)
                std::fprintf(stderr, "     %s\n", Describe(group->first[i]).c_str());
        }
    }

private:
    // Made by the first BeginFrame, never inside malloc.
    static inline AllocationTrace* sTrace = nullptr;
    // "function (file:line)" through addr2line, from the module and offset of the address.
    static std::string Describe(void* frame) {
        Dl_info info{};
        if (!dladdr(frame, &info) || !info.dli_fname) return "?";
        const auto offset =
            reinterpret_cast<std::uintptr_t>(frame) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        char command[1024];
        std::snprintf(command, sizeof command, "addr2line -C -f -p -i -e '%s' 0x%zx 2>/dev/null",
                      info.dli_fname, static_cast<std::size_t>(offset));
        // One line per function, the inlined ones included; the standard library's own are left out.
        std::string out;
        if (FILE* p = popen(command, "r")) {
            char line[2048];
            while (std::fgets(line, sizeof line, p)) {
                std::string text(line);
                while (!text.empty() && text.back() == '\n')
                    text.pop_back();
                if (text.find("/usr/include/c++/") != std::string::npos) continue;
                if (!out.empty()) out += "\n       ";
                out += text;
            }
            pclose(p);
        }
        return out.empty() ? info.dli_fname : out;
    }

    Entry mEntries[Capacity];
    std::size_t mUsed = 0, mFrameStart = 0;
    bool mRecording = false;
};

inline void Count(void* caller) {
    gAll.fetch_add(1, std::memory_order_relaxed);
    if (gInPhysics) {
        gPhysics.fetch_add(1, std::memory_order_relaxed);
        const auto at = reinterpret_cast<std::uintptr_t>(caller);
        if (at >= gBox2dBegin && at < gBox2dEnd) gBox2d.fetch_add(1, std::memory_order_relaxed);
    }
    AllocationTrace::Record();
}

// What tells a steady frame: taken before and after it, the marks are equal when the frame made,
// removed and started no object and drew no label anew (a label with new text is a new picture).
struct SceneMarks {
    std::size_t objects = 0;
    std::uint64_t made = 0, started = 0, texts = 0;
    static SceneMarks Take() {
        const engine::Engine& e = engine::Engine::Current();
        return {e.ObjectCount(), engine::GameObject::ObjectsMade(), e.StartsRun(),
                engine::TextRasterizer::RenderCount()};
    }
    bool operator==(const SceneMarks&) const = default;
};

// The allocations of the steady frames of a run, reported as counters per frame:
// allocs_per_frame (outside the physics step), physics_allocs_per_frame (in it) and
// box2d_allocs_per_frame (of those, Box2D's own). The claim is that a steady frame allocates
// nothing, in the physics step or out of it: Report fails the benchmark when one did. A level makes
// its room when it starts (its sound clips loaded, Box2D's contacts reserved, the lists sized), so
// play itself never has to.
struct SteadyAllocations {
    std::uint64_t frames = 0;
    Counts counts;
    void Add(const Counts& c) {
        ++frames;
        counts += c;
    }
    void Report(benchmark::State& state) const {
        state.counters["steady_frames"] = static_cast<double>(frames);
        if (!kCountingEnabled() || frames == 0) return;
        const double n = static_cast<double>(frames);
        state.counters["allocs_per_frame"] = static_cast<double>(counts.outsidePhysics()) / n;
        state.counters["physics_allocs_per_frame"] = static_cast<double>(counts.physics) / n;
        state.counters["box2d_allocs_per_frame"] = static_cast<double>(counts.box2d) / n;
        if (counts.all == 0) return;
        bench::Fail(state, std::to_string(counts.outsidePhysics()) +
                               " allocations outside the physics step and " + std::to_string(counts.physics) +
                               " in it (" + std::to_string(counts.box2d) + " of them Box2D's own) in " +
                               std::to_string(frames) +
                               " steady frames: a steady frame must allocate nothing "
                               "(MURKHOLD_ALLOC_TRACE=1 shows where)");
    }
    static bool kCountingEnabled();
};

// Brackets the physics world's fixed step: add both to the engine (Engine::AddSystem).
// They also time it: gPhysicsMs is the time spent in physics steps since it was last set to 0.
inline std::chrono::steady_clock::time_point gPhysicsStarted;
inline double gPhysicsMs = 0;
struct PhysicsStepStart final : engine::EngineSystem {
    int Order() const override { return -1; }
    void FixedStep(float) override {
        gInPhysics = true;
        gPhysicsStarted = std::chrono::steady_clock::now();
    }
};
struct PhysicsStepEnd final : engine::EngineSystem {
    int Order() const override { return 1; }
    void FixedStep(float) override {
        gInPhysics = false;
        gPhysicsMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gPhysicsStarted)
                .count();
    }
};

} // namespace alloccount

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t n) {
    alloccount::Count(__builtin_return_address(0));
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    alloccount::Count(__builtin_return_address(0));
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    alloccount::Count(__builtin_return_address(0));
    return __libc_realloc(p, n);
}
}
namespace alloccount {
inline bool SteadyAllocations::kCountingEnabled() { return true; }
} // namespace alloccount
#else
// Under AddressSanitizer the sanitiser owns malloc: nothing is counted.
namespace alloccount {
inline bool SteadyAllocations::kCountingEnabled() { return false; }
} // namespace alloccount
#endif
