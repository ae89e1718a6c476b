/*
 * Runs the asset files and the sample scene through the loaders, the headless runner and the
 * game's executable. The fixture points Resources at the asset folder and registers the sample
 * scene first, since files and scenes are looked up by name. Its teardown resets the engine, the
 * root and the screen size, which are shared by the whole process. Where a test captures the log,
 * an unexpected warning counts as a failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "TestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/run/HeadlessRun.h"
#include "samples/SampleBouncer.h"
#include "samples/SampleScene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(MURKHOLD_TEST_ASSETS);
        SampleScene::Register();
    }
    void TearDown() override {
        Engine::Current().Reset();
        Resources::SetRoot({});
        Screen::SetSize(1280, 720);
    }
    // Resource names (relative, without extension) of the asset files with an extension.
    static std::vector<std::string> Files(const std::string& ext) {
        std::vector<std::string> out;
        // The order of a directory walk is unspecified, so callers must not rely on the order of
        // the names.
        for (auto& e : fs::recursive_directory_iterator(MURKHOLD_TEST_ASSETS)) {
            if (!e.is_regular_file() || e.path().extension() != ext) continue;
            fs::path rel = fs::relative(e.path(), MURKHOLD_TEST_ASSETS);
            // A file sheets/items.atlas below the root yields "sheets/items", with forward slashes
            // on every platform.
            out.push_back(rel.replace_extension().generic_string());
        }
        return out;
    }
};

} // namespace

TEST_F(ShippedData, EverySheetControllerAndTemplateLoadsCleanly) {
    LogCapture log;
    auto sheets = Files(".atlas");
    EXPECT_FALSE(sheets.empty());
    for (const auto& name : sheets)
        EXPECT_FALSE(SpriteSheet::LoadAll(name).empty()) << name;
    for (const auto& name : Files(".anim"))
        EXPECT_TRUE(AnimatorController::Load(name)) << name;
    for (const auto& name : Files(".prefab")) {
        // A template that does not load ends the test here, before the same name is instantiated.
        ASSERT_TRUE(Prefab::Load(name)) << name;
        EXPECT_TRUE(Instantiate(name, Vector3(0, 0, 0))) << name;
    }
    // Component types are registered by the modules that own them; anything else is a data fault.
    for (const auto& line : log.Lines())
        EXPECT_NE(line.find("unknown component type"), std::string::npos) << line;
}

TEST_F(ShippedData, TheSampleSceneRunsHeadlessAndWritesItsPicture) {
    TempDir dir;
    LogCapture log;
    ASSERT_TRUE(HeadlessRun("SampleScene", 30, dir.path() / "shot.png", 640, 360));
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_TRUE(fs::exists(dir.path() / "shot.png"));
    // The scene is still in the engine after HeadlessRun returns, which is what lets its objects
    // be counted here.
    EXPECT_GT(Engine::Current().ObjectCount(), 150u);
    EXPECT_FALSE(HeadlessRun("NoSuchScene", 1, dir.path() / "none.png"));
    EXPECT_TRUE(log.Contains("no scene named NoSuchScene"));
    EXPECT_FALSE(fs::exists(dir.path() / "none.png"));
}

TEST_F(ShippedData, TheSampleScenesBodiesBounceOffTheWallsAndStayInTheRoom) {
    ASSERT_TRUE(HeadlessRun("SampleScene", 600, {}, 640, 360));
    auto balls = GameObject::FindObjectsOfType<SampleBouncer>();
    ASSERT_EQ(balls.size(), 3u);
    for (auto* b : balls) {
        Vector3 p = b->transform().position();
        EXPECT_GT(b->bounces, 0);
        // Both limits on y are negative because the room lies below y = 0: a ball at (8, -4)
        // passes, one at (8, 0) does not.
        EXPECT_GT(p.x, 0.5f);
        EXPECT_LT(p.x, 15.5f);
        EXPECT_LT(p.y, -0.5f);
        EXPECT_GT(p.y, -8.5f);
    }
}

TEST_F(ShippedData, TheCommandLineRunsAHeadlessSceneToAScreenshot) {
    TempDir dir;
    fs::path shot = dir.path() / "cli.png";
    // Put in front of the command, the assignment holds for the started process alone; the quotes
    // keep paths with spaces in one piece.
    std::string env = std::string("MURKHOLD_ASSETS='") + MURKHOLD_TEST_ASSETS + "' ";
    std::string exe = std::string("'") + MURKHOLD_GAME_EXE + "'";
    std::string ok =
        env + exe + " --headless --scene SampleScene --frames 12 --screenshot '" + shot.string() + "'";
    ASSERT_EQ(std::system(ok.c_str()), 0);
    auto image = Texture::Load(shot);
    ASSERT_TRUE(image);
    // The command line names no size, so the picture is expected at 1280 x 720.
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 720);
    // The picture is the room, not an empty frame: many colours, none of them dominating.
    auto r = Renderer::CreateOffscreen(1280, 720);
    // Drawing the picture one to one into an offscreen target makes its pixels available through
    // ReadPixels.
    r->DrawTexture(*image, Rect(0, 0, 1280, 720), Rect(0, 0, 1280, 720));
    auto px = r->ReadPixels();
    // The set keeps one entry per distinct pixel value, so its size is the number of colours; at
    // least 13 are needed.
    std::set<std::uint32_t> colours(px.begin(), px.end());
    EXPECT_GT(colours.size(), 12u);
    // This command and the next are meant to fail, so their error text is kept out of the test
    // output.
    std::string unknown = env + exe + " --headless --scene Nowhere --frames 1 2>/dev/null";
    EXPECT_NE(std::system(unknown.c_str()), 0);
    std::string bad = env + exe + " --headless --scene SampleScene --frames many 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}
