/*
 * Builds the hero-choice screen from code: the stage first, then the canvas that carries both the
 * controller and the widgets. One table row yields one button with a portrait, a name and a line
 * of text, and a click hands that row's hero number to Character_Click. Leaving by the back button
 * or Escape loads DeviceScene instead.
 */
#include "app/CharacterScene/CharacterSceneLayout.h"

#include <string>

#include "app/CharacterScene/CharacterSceneController.h"
#include "app/MenuArt.h"
#include "app/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"

namespace Scenes::CharacterScene {
namespace {

namespace Anchor = engine::Anchor;
using engine::Color;
using engine::UI;
using engine::UIRect;
using engine::UISkin;
using murkhold::HeroTypes;

// One table row; the colour tints only the name, while the line below it uses the dimmed text
// colour.
struct Hero {
    HeroTypes type;
    const char* line;
    Color colour;
};

} // namespace

void CharacterSceneLayout::Build() {
    SceneKit::CreateStage();
    engine::Canvas* canvas = SceneKit::CreateCanvas();
    auto* controller = canvas->gameObject().AddComponent<CharacterSceneController>();
    // The click handlers hold this reference and test it before use instead of keeping the raw
    // pointer, so a click without a live controller does nothing.
    engine::Ref<CharacterSceneController> self(controller);

    SceneKit::CreateHeading(canvas, "LblHeading", "Choose your hero",
                            UIRect::At(Anchor::Top, {0, -44}, {1200, 110}), 76);

    const Hero heroes[] = {
        {HeroTypes::Warrior, "Axe and horned helm", Color::FromBytes(214, 150, 88)},
        {HeroTypes::Valkyrie, "Shield and spear", Color::FromBytes(110, 204, 196)},
        {HeroTypes::Wizard, "Tall hat and staff", Color::FromBytes(184, 148, 236)},
        {HeroTypes::Elf, "Bow and hood", Color::FromBytes(150, 214, 110)},
    };
    const float width = 400, gap = 40;
    // The bound matches the number of rows above; another hero needs both changed, along with the
    // 1.5 that centres the row.
    for (int i = 0; i < 4; ++i) {
        const Hero& h = heroes[i];
        const std::string heroName(murkhold::NameOf(h.type));
        // Captured by value, because the handler outlives the local table.
        const std::int32_t value = murkhold::ToInt(h.type);
        // Button centres lie 440 apart around the middle: -660, -220, 220 and 660 for i = 0 to 3.
        float x = (i - 1.5f) * (width + gap);
        engine::Button* button = UI::CreateButton(canvas, "Btn" + heroName, "",
                                                  UIRect::Centered({width, 700}, {x, -60}), [self, value] {
                                                      if (auto* c = self.get()) c->Character_Click(value);
                                                  });
        // The button's own caption is not used: the portrait, the name and a line about the hero are.
        if (auto* caption = button->gameObject().FindChild("Text")) caption->SetActive(false);
        engine::Image* frame = UI::CreatePanel(
            button, "PortraitFrame", UIRect::At(Anchor::Top, {0, -40}, {320, 320}), UI::PanelStyle::Inset);
        // The parts lying on the button take no pointer hits, so that a click on the picture still
        // reaches the button.
        frame->raycastTarget(false);
        engine::Image* portrait =
            UI::CreateImage(frame, "Portrait", UIRect::Fill(28),
                            murkhold::MenuArt::ToUI(murkhold::MenuArt::HeroPortrait(h.type)));
        portrait->raycastTarget(false);
        engine::Text* name =
            UI::CreateLabel(button, "LblName", heroName, UIRect::At(Anchor::Top, {0, -390}, {360, 90}), 60,
                            engine::TextAnchor::MiddleCenter, h.colour);
        name->effect(engine::Text::Effect::Outline);
        name->effectColor(UISkin::Outline);
        name->effectDistance({3, -3});
        engine::Text* line =
            SceneKit::CreateBody(button, "LblLine", h.line, UIRect::At(Anchor::Top, {0, -490}, {340, 130}),
                                 36, engine::TextAnchor::UpperCenter);
        line->color(UISkin::TextDim);
        line->raycastTarget(false);
        button->contentGraphic(nullptr);
        button->preferredFocus(i == 0); // the keys and the pad start on the first hero
    }

    auto back = [] { engine::SceneManager::LoadScene("DeviceScene"); };
    SceneKit::CreateBackButton(canvas, back);
    SceneKit::OnEscape(back);
}

} // namespace Scenes::CharacterScene
