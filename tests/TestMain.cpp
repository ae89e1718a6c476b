// The tests' main: every test runs in an engine of its own, made before its fixture and taken down
// after it, so no test sees another's objects, physics, interface, input or clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"

namespace {

class EnginePerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { mEngine = std::make_unique<engine::Engine>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { mEngine.reset(); }

private:
    std::unique_ptr<engine::Engine> mEngine;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EnginePerTest);
    return RUN_ALL_TESTS();
}
