#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "UITestSupport.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "samples/UISampleScene.h"

using namespace engine;

namespace {

// Draws the current renderer full of one colour, as the world does before the interface.
class FakeWorld : public EngineSystem {
public:
    void Render() override {
        if (Renderer* r = Renderer::Current()) r->Clear(Color(0, 0, 1));
    }
};

class UIDrawTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(192, 108); // scale 0.1: one pixel is ten canvas units
        target = Renderer::CreateOffscreen(192, 108);
        ASSERT_TRUE(target);
        Renderer::SetCurrent(target.get());
    }
    void TearDown() override {
        Renderer::SetCurrent(nullptr);
        UITest::TearDown();
    }
    std::uint32_t At(int x, int y) {
        auto px = target->ReadPixels();
        return px[static_cast<size_t>(y) * 192 + x] & 0x00ffffffu;
    }
    std::unique_ptr<Renderer> target;
};

} // namespace

TEST_F(UIDrawTest, CanvasesDrawOverTheWorldInHierarchyOrderWithGroupAlpha) {
    FakeWorld world;
    Canvas* canvas = UI::CreateCanvas();
    Engine::Current().AddSystem(&world); // joins after the interface but still draws first
    UI::CreatePanel(canvas, "Red", UIRect::At(Anchor::BottomLeft, {0, 0}, {400, 400}), Color(1, 0, 0));
    UI::CreatePanel(canvas, "Green", UIRect::At(Anchor::BottomLeft, {200, 0}, {400, 400}), Color(0, 1, 0));
    Image* faded =
        UI::CreatePanel(canvas, "Half", UIRect::At(Anchor::TopRight, {0, 0}, {400, 400}), Color(1, 1, 1));
    faded->gameObject().AddComponent<CanvasGroup>()->alpha(0.5f);
    CanvasGroup* hidden = UI::CreateOverlay(canvas, "Hidden", Color(1, 1, 0), false);
    Frame();
    Engine::Current().RemoveSystem(&world);
    EXPECT_EQ(At(10, 100), 0x0000ffu); // red panel (R in the lowest byte)
    EXPECT_EQ(At(30, 100), 0x00ff00u); // the later sibling on top
    EXPECT_EQ(At(100, 50), 0xff0000u); // the world shows where nothing is drawn
    std::uint32_t half = At(185, 5);   // white at half over blue
    EXPECT_NEAR(static_cast<int>(half & 0xff), 128, 2);
    EXPECT_NEAR(static_cast<int>(half >> 16), 255, 1);
    hidden->Show();
    target->Clear(Color(0, 0, 1));
    Engine::Current().ui().Draw(*target);
    EXPECT_EQ(At(100, 50), 0x00ffffu);
}

TEST_F(UIDrawTest, LabelIsRenderedOnceUntilItChanges) {
    if (!TextRasterizer::Available(FontStyle::Bold)) GTEST_SKIP() << "no font installed";
    Canvas* canvas = UI::CreateCanvas();
    Text* label = UI::CreateLabel(canvas, "LblScore", "0000000042", UIRect::Fill(0), 400);
    auto draw = [&] {
        target->Clear(Color(0, 0, 0));
        Engine::Current().ui().Draw(*target);
    };
    draw();
    draw();
    EXPECT_EQ(label->renderCount(), 1);
    label->color(Color(1, 0, 0)); // the glyphs are kept in the label's colour
    draw();
    draw();
    EXPECT_EQ(label->renderCount(), 2);
    label->color(Color(1, 0, 0, 0.5f)); // opacity is applied when drawing
    label->CrossFadeAlpha(0.5f, 0, true);
    draw();
    label->color(Color(1, 0, 0));
    label->SetAlpha(1);
    draw();
    EXPECT_EQ(label->renderCount(), 2);
    // Something was drawn in the label's colour.
    auto px = target->ReadPixels();
    int red = 0;
    for (auto p : px)
        red += (p & 0xff) > 200 && ((p >> 8) & 0xff) < 60;
    EXPECT_GT(red, 20);
    label->text("0000000043");
    draw();
    EXPECT_EQ(label->renderCount(), 3);
    label->fontSize(300);
    draw();
    EXPECT_EQ(label->renderCount(), 4);
    Screen::SetSize(384, 216); // a new canvas scale renders at the new pixel size
    Engine::Current().ui().UpdateLayout();
    draw();
    draw();
    EXPECT_EQ(label->renderCount(), 5);
}

// Elements alike share one composed picture; elements that differ in sprite, slicing or centre must
// each still show their own.
TEST_F(UIDrawTest, ImagesOfTheSameSizeShowTheirOwnSprites) {
    auto solid = [](std::uint32_t rgba) {
        std::vector<std::uint32_t> px(16, rgba);
        return Texture::FromPixels(4, 4, px.data());
    };
    const UISprite red(solid(0xff0000ffu)), green(solid(0xff00ff00u));
    UISprite framed(solid(0xffffffffu)); // a white frame one texel wide
    framed.Border(1).TexelSize(10);
    Canvas* canvas = UI::CreateCanvas();
    auto at = [&](float x) { return UIRect::At(Anchor::BottomLeft, {x, 0}, {300, 300}); };
    UI::CreateImage(canvas, "Red", at(0), red);
    UI::CreateImage(canvas, "AlsoRed", at(400), red);
    UI::CreateImage(canvas, "Green", at(800), green);
    Image* filled = UI::CreateImage(canvas, "Filled", at(1200), framed);
    filled->type(Image::Type::Sliced);
    Image* hollow = UI::CreateImage(canvas, "Hollow", at(1600), framed);
    hollow->type(Image::Type::Sliced);
    hollow->fillCenter(false);
    target->Clear(Color(0, 0, 1));
    Engine::Current().ui().Draw(*target);
    EXPECT_EQ(At(15, 100), 0x0000ffu);
    EXPECT_EQ(At(55, 100), 0x0000ffu);
    EXPECT_EQ(At(95, 100), 0x00ff00u);
    EXPECT_EQ(At(135, 100), 0xffffffu); // filled centre
    EXPECT_EQ(At(175, 100), 0xff0000u); // hollow: the background shows through
    EXPECT_EQ(At(160, 100), 0xffffffu); // its frame
}

TEST_F(UITest, SampleSceneRendersAndOpensItsDialog) {
    UISampleScene::Register();
    TempDir dir;
    SceneSnapshot::Options options;
    options.frames = 4;
    options.beforeFrame = [](int frame) {
        if (frame == 1) TapObject(GameObject::Find("BtnSettings"));
    };
    ASSERT_TRUE(SceneSnapshot::Render(UISampleScene::Name, dir.path() / "sample.png", options));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "sample.png"));
    GameObject* dialog = GameObject::Find("SettingsDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetComponent<CanvasGroup>()->IsShown());
    TapObject(GameObject::Find("BtnClose"));
    EXPECT_FALSE(dialog->GetComponent<CanvasGroup>()->IsShown());
}
