/*
 * Checks that the engine renders systems by ascending order value, with equal values keeping the
 * order they were added in, by letting each system append its name to one shared string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

using namespace engine;

namespace {
struct Named : EngineSystem {
    Named(std::string n, int order, std::string& trace) : name(std::move(n)), order(order), trace(trace) {}
    int Order() const override { return order; }
    void Render() override { trace += name; }
    std::string name;
    int order;
    std::string& trace;
};
} // namespace

TEST(EngineSystems, OverlaysRunAfterSystemsAddedLater) {
    std::string trace;
    Named overlay("O", EngineSystem::OverlayOrder, trace), a("a", 0, trace), b("b", 0, trace);
    Engine& e = Engine::Current();
    e.AddSystem(&overlay);
    e.AddSystem(&a);
    e.AddSystem(&b);
    e.AddSystem(&a); // once only
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(trace, "abO");
    // The engine was handed the addresses of locals, so they are taken out again before the test
    // returns.
    e.RemoveSystem(&overlay);
    e.RemoveSystem(&a);
    e.RemoveSystem(&b);
}
