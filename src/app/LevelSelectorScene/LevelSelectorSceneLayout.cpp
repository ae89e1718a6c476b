/*
 * Builds the level selector screen from code: a panel with two columns of inputs, a message line,
 * and the Cancel and Save buttons. The widgets hold no logic of their own; their events go to a
 * LevelSelectorComponent placed on the panel. That component looks the number fields up by object
 * name, so the fields must be created first and their names must match its constants.
 */
#include "app/LevelSelectorScene/LevelSelectorSceneLayout.h"

#include "app/LevelSelectorComponent.h"
#include "app/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"

namespace Scenes::LevelSelectorScene {
namespace {

namespace Anchor = engine::Anchor;
using engine::UI;
using engine::UIRect;
using engine::UISkin;

} // namespace

void LevelSelectorSceneLayout::Build() {
    SceneKit::CreateStage();
    engine::Canvas* canvas = SceneKit::CreateCanvas();
    SceneKit::CreateHeading(canvas, "LblHeading", "Level selector",
                            UIRect::At(Anchor::Top, {0, -44}, {1200, 110}), 76);

    engine::Image* panel =
        UI::CreatePanel(canvas, "PnlLevelSelector", UIRect::Centered({1400, 800}, {0, -60}));
    // Each column takes half the panel, inset by 70 at the sides, 60 at the top and 240 at the
    // bottom. On the 1400 x 800 panel that leaves 560 x 500. The rows repeat every 170, and the
    // last field ends at 394 + 100 = 494, just inside.
    auto column = [&](const char* name, float left, float right) {
        engine::RectTransform* r =
            UI::CreateRect(panel, name, UIRect{{left, 0}, {right, 1}, {0.5f, 0.5f}, {}, {}});
        r->offsetMin({70, 240});
        r->offsetMax({-70, -60});
        return r;
    };
    engine::RectTransform* left = column("Choices", 0, 0.5f);
    engine::RectTransform* right = column("Counts", 0.5f, 1);
    auto label = [](engine::RectTransform* parent, const char* name, const char* text, float y) {
        UI::CreateLabel(parent, name, text, UIRect::TopBand(48, y), 36, engine::TextAnchor::MiddleLeft,
                        UISkin::TextDim);
    };
    auto number = [](engine::RectTransform* parent, const char* name, float y) {
        engine::InputField* f = UI::CreateInputField(parent, name, UIRect::TopBand(100, y), "1", "a number",
                                                     engine::InputField::ContentType::IntegerNumber);
        // Seven characters leave room for "-32768" but also admit larger numbers, so the range
        // still has to be checked on Save.
        f->characterLimit(7);
        return f;
    };
    label(left, "LblDevice", "Level set", 0);
    // The handlers receive only the list index, so the order of these entries must match the order
    // OnDeviceValueChanged expects. The same holds for the hero list.
    engine::Dropdown* device =
        UI::CreateDropdown(left, "CboDevice", UIRect::TopBand(100, 54), {"Arcade", "Custom", "ZX Spectrum"});
    label(left, "LblCharacter", "Hero", 170);
    engine::Dropdown* hero = UI::CreateDropdown(left, "CboCharacter", UIRect::TopBand(100, 224),
                                                {"Warrior", "Valkyrie", "Wizard", "Elf"});
    label(left, "LblLevel", "Level", 340);
    engine::InputField* level = number(left, "InputField (Level)", 394);
    label(right, "LblKeys", "Keys", 0);
    engine::InputField* keys = number(right, "InputField (Keys)", 54);
    label(right, "LblBlue", "Blue potions", 170);
    engine::InputField* blue = number(right, "InputField (Blue Potions)", 224);
    label(right, "LblOrange", "Orange potions", 340);
    engine::InputField* orange = number(right, "InputField (Orange Potions)", 394);

    // The band starts 176 above the panel's bottom and is 64 high, so it ends at 240, exactly
    // where the columns begin.
    engine::Text* error = UI::CreateLabel(panel, "LblError", "", UIRect::BottomBand(64, 176, 70), 34,
                                          engine::TextAnchor::MiddleCenter, UISkin::Danger);
    error->effect(engine::Text::Effect::Outline);
    error->effectColor(UISkin::Outline);
    error->effectDistance({2, -2});

    // The fields exist before the selector, which finds them by name when it is created.
    auto* selector = panel->gameObject().AddComponent<LevelSelectorComponent>();
    // Assigned after AddComponent, so the label is not yet available while the component is being
    // created.
    selector->LblError = error;
    // The handlers capture this reference and test it on every event, so an event arriving without
    // a selector does nothing.
    engine::Ref<LevelSelectorComponent> self(selector);
    device->onValueChanged.Subscribe([self](int i) {
        if (auto* s = self.get()) s->OnDeviceValueChanged(i);
    });
    hero->onValueChanged.Subscribe([self](int i) {
        if (auto* s = self.get()) s->OnCharacterValueChanged(i);
    });
    // An edit in one of the four fields clears the message, even if it was about another field.
    for (engine::InputField* f : {level, keys, blue, orange})
        f->onValueChanged.Subscribe([self](const std::string&) {
            if (auto* s = self.get()) s->ClearError();
        });
    UI::CreateButton(panel, "BtnCancel", "Cancel", UIRect::At(Anchor::Bottom, {-200, 60}, {340, 120}),
                     [self] {
                         if (auto* s = self.get()) s->Cancel_Click();
                     });
    UI::CreateButton(
        panel, "BtnSave", "Save", UIRect::At(Anchor::Bottom, {200, 60}, {340, 120}),
        [self] {
            if (auto* s = self.get()) s->Save_Click();
        },
        UI::ButtonStyle::Primary);

    SceneKit::OnEscape([self] {
        if (engine::InputField::Focused()) return; // Escape while typing ends nothing
        if (auto* s = self.get()) s->Cancel_Click();
    });
}

} // namespace Scenes::LevelSelectorScene
