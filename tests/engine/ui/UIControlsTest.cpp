#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

using namespace engine;

TEST_F(UITest, ToggleFlipsOnClickAndReportsTheNewValue) {
    Canvas* canvas = UI::CreateCanvas();
    std::vector<bool> seen;
    Toggle* toggle = UI::CreateToggle(canvas, "TglSound", "Sound", UIRect::Centered({400, 80}), false,
                                      [&](bool on) { seen.push_back(on); });
    Graphic* check = toggle->graphic();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetAlpha(), 0);
    TapObject(&toggle->gameObject());
    TapObject(toggle->gameObject().FindChild("Label")); // the label is part of the switch
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    toggle->isOn(false); // no change, no event
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(toggle->isOn());
    for (int i = 0; i < 10; ++i)
        Frame(); // the check mark fades in
    EXPECT_EQ(check->GetAlpha(), 1);
    toggle->interactable(false);
    TapObject(&toggle->gameObject());
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UITest, SliderClampsRoundsAndFollowsTheDrag) {
    Canvas* canvas = UI::CreateCanvas();
    std::vector<float> seen;
    // Track from x 660 to 1260 (the handle slides inside half a handle width from each end).
    Slider* slider = UI::CreateSlider(canvas, "Slider", UIRect::Centered({600, 64}), 0, 10, 5,
                                      [&](float v) { seen.push_back(v); });
    EXPECT_EQ(slider->value(), 5);
    slider->value(12);
    EXPECT_EQ(slider->value(), 10);
    slider->value(10); // unchanged: no event
    slider->wholeNumbers(true);
    slider->value(3.4f);
    EXPECT_EQ(seen, (std::vector<float>{10, 3}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);

    RectTransform* handle = slider->handleRect();
    RectTransform* area = handle->parentRect();
    Rect track = area->WorldRect();
    // The handle sits at the value along its slide area.
    EXPECT_NEAR(handle->WorldRect().center().x, track.x + 0.3f * track.width, 1e-3f);
    seen.clear();
    // Press at the start of the track, drag to three quarters, past the end, and back.
    Push(PointerEvent::Type::Down, 0, {track.x, 540});
    Push(PointerEvent::Type::Drag, 0, {track.x + 0.75f * track.width, 540});
    Push(PointerEvent::Type::Drag, 0, {track.xMax() + 300, 600});
    Push(PointerEvent::Type::Drag, 0, {track.x + 0.2f * track.width, 540});
    Push(PointerEvent::Type::Up, 0, {track.x + 0.2f * track.width, 540});
    Frame();
    EXPECT_EQ(seen, (std::vector<float>{0, 8, 10, 2})); // whole numbers: 7.5 rounds to 8
    // Grabbing the handle off-centre does not make it jump.
    seen.clear();
    Vector2 grab = handle->WorldRect().center() + Vector2(10, 0);
    Push(PointerEvent::Type::Down, 0, grab);
    Push(PointerEvent::Type::Up, 0, grab);
    Frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(slider->value(), 2);
}

TEST_F(UITest, DropdownOpensOverEverythingAndClosesOnChoiceOrOutsideClick) {
    Canvas* canvas = UI::CreateCanvas();
    Canvas* top = UI::CreateCanvas("HUD", 50); // another canvas that would otherwise be on top
    std::vector<int> seen;
    int hudClicks = 0;
    Dropdown* dropdown =
        UI::CreateDropdown(canvas, "CboControl", UIRect::Centered({400, 96}, {0, 300}),
                           {"Classic", "Modern", "Retro"}, 0, [&](int v) { seen.push_back(v); });
    // A HUD button where the second item of the list will open.
    UI::CreateButton(top, "BtnHud", "HUD", UIRect::Centered({400, 96}, {0, 96}))->onClick.Subscribe([&] {
        ++hudClicks;
    });
    EXPECT_EQ(dropdown->captionText()->text(), "Classic");

    TapObject(&dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* item = dropdown->list()->FindChild("Viewport/Content/Item 1: Modern");
    ASSERT_NE(item, nullptr);
    TapObject(item);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(hudClicks, 0); // the list lay over the HUD
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->captionText()->text(), "Modern");
    Frame();
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);

    // A click outside closes the list without a change and without reaching what lies below.
    TapObject(&dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    Frame();
    TapObject(GameObject::Find("BtnHud"));
    EXPECT_EQ(hudClicks, 1);
    EXPECT_EQ(seen, (std::vector<int>{1}));

    dropdown->value(7); // clamped to the last option
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(UITest, DropdownListTallerThanTheScreenScrolls) {
    Canvas* canvas = UI::CreateCanvas();
    std::vector<std::string> options;
    for (int i = 0; i < 30; ++i)
        options.push_back("Level " + std::to_string(i + 1));
    std::vector<int> seen;
    Dropdown* dropdown = UI::CreateDropdown(canvas, "CboLevel", UIRect::Centered({400, 96}), options, 0,
                                            [&](int v) { seen.push_back(v); });
    TapObject(&dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    RectTransform* list = RectTransform::Of(*dropdown->list());
    EXPECT_LE(list->WorldRect().height, 1080.0f);
    RectTransform* content = RectTransform::Of(*dropdown->list()->FindChild("Viewport/Content"));
    float before = content->anchoredPosition().y;
    // Dragging an item scrolls the list and is no choice.
    Vector2 at = list->WorldRect().center();
    Push(PointerEvent::Type::Down, 0, at);
    Push(PointerEvent::Type::Drag, 0, at + Vector2(0, 200));
    Push(PointerEvent::Type::Up, 0, at + Vector2(0, 200));
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, before + 200, 1e-3f);
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(seen.empty());
}

TEST_F(UITest, InputFieldEditsAtTheCaretAndReportsChangesAndTheEnd) {
    Canvas* canvas = UI::CreateCanvas();
    std::vector<std::string> changes, ends;
    InputField* level = UI::CreateInputField(canvas, "InputField (Level)", UIRect::Centered({400, 96}), "1",
                                             "", InputField::ContentType::IntegerNumber,
                                             [&](const std::string& t) { ends.push_back(t); });
    level->onValueChanged.Subscribe([&](const std::string& t) { changes.push_back(t); });
    EXPECT_FALSE(level->ProcessText("2")); // not focused yet
    TapObject(&level->gameObject());
    ASSERT_TRUE(level->isFocused());
    EXPECT_EQ(InputField::Focused(), level);
    level->MoveCaretToEnd();
    level->ProcessText("2a.3"); // letters and points are dropped from a whole number
    level->ProcessText("-");    // a sign only goes in front
    level->MoveCaretToStart();
    level->ProcessText("-");
    level->MoveCaretToStart();
    level->ProcessText("7"); // nothing before the sign
    EXPECT_EQ(level->text(), "-123");
    level->MoveCaretToEnd();
    EXPECT_TRUE(level->Backspace());
    EXPECT_EQ(changes, (std::vector<std::string>{"123", "-123", "-12"})); // one report per typed piece
    level->Submit();
    EXPECT_FALSE(level->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"-12"}));

    // A press anywhere else ends the edit too.
    InputField* name = UI::CreateInputField(
        canvas, "InputField (Name)", UIRect::Centered({600, 96}, {0, 300}), "", "Name",
        InputField::ContentType::Standard, [&](const std::string& t) { ends.push_back(t); });
    name->characterLimit(5);
    TapObject(&name->gameObject());
    name->ProcessText("Élan vital");
    EXPECT_EQ(name->text(), "Élan ");
    EXPECT_TRUE(name->Backspace());
    EXPECT_TRUE(name->Backspace());
    EXPECT_EQ(name->text(), "Éla");
    name->MoveCaretToStart();
    name->MoveCaret(1);
    EXPECT_EQ(name->caretPosition(), 2u); // past the two bytes of É
    Tap({100, 100});
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"-12", "Éla"}));
    // Setting the text reports a change; the same text does not.
    changes.clear();
    level->text("5");
    level->text("5");
    EXPECT_EQ(changes, (std::vector<std::string>{"5"}));
}

TEST_F(UITest, CrossFadeRunsOnRealTimeWhenGameTimeStands) {
    Canvas* canvas = UI::CreateCanvas();
    Image* real = UI::CreatePanel(canvas, "Real", UIRect::Centered({10, 10}), Color::white());
    Image* game = UI::CreatePanel(canvas, "Game", UIRect::Centered({10, 10}), Color::white());
    Frame();
    Time::timeScale(0);
    real->CrossFadeAlpha(0, 1.0f, true);
    game->CrossFadeAlpha(0, 1.0f, false);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(real->GetAlpha(), 0.5f, 0.02f);
    EXPECT_EQ(game->GetAlpha(), 1.0f);
    for (int i = 0; i < 31; ++i)
        Frame();
    EXPECT_EQ(real->GetAlpha(), 0.0f);
    EXPECT_FALSE(real->IsFading());
    EXPECT_EQ(real->color().a, 1.0f); // the fade leaves the colour alone
    Time::timeScale(1);
    for (int i = 0; i < 61; ++i)
        Frame();
    EXPECT_EQ(game->GetAlpha(), 0.0f);
    real->CrossFadeAlpha(0.4f, 0, true); // no duration: at once
    EXPECT_FLOAT_EQ(real->GetAlpha(), 0.4f);
}
