/*
 * Builds the play scene in code: stage, canvas and title first, then the controller on the canvas,
 * the panel with its buttons, the notice label and the Escape key. A click runs a controller
 * method through a reference that is checked at that moment. The saved games are read from their
 * records while the panel is built, so the text shows their state at that time.
 */
#include "app/PlayScene/PlaySceneLayout.h"

#include <memory>

#include "app/PlayScene/PlaySceneController.h"
#include "app/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"
#include "persistence/DeviceState.h"
#include "persistence/RecordCheck.h"
#include "rules/PlayerNotice.h"

namespace Scenes::PlayScene {
namespace {

namespace Anchor = engine::Anchor;
using engine::UI;
using engine::UIRect;

// Numbers 1 to 4 give a hero's name; 0 or 5 gives "no hero".
std::string HeroName(int hero) {
    auto name = murkhold::NameOf(static_cast<murkhold::HeroTypes>(hero));
    return hero >= 1 && hero <= 4 ? std::string(name) : std::string("no hero");
}

} // namespace

// Loads a new record object for each level set, in the order of the table, and adds a line unless
// the record is missing. With nothing saved the text is empty.
std::string PlaySceneLayout::SavedGames() {
    struct Entry {
        const char* title;
        murkhold::MapTypes mapType;
    };
    const Entry entries[] = {{"Arcade", murkhold::MapTypes::Arcade},
                             {"Custom", murkhold::MapTypes::Custom},
                             {"ZX Spectrum", murkhold::MapTypes::ZXSpectrum}};
    std::string text;
    for (const Entry& e : entries) {
        std::shared_ptr<murkhold::DeviceState> record = murkhold::RecordCheck::NewRecord(e.mapType);
        const murkhold::RecordHealth health = murkhold::RecordCheck::Load(*record);
        // Skipped before the line break is added, so a missing record leaves no blank line: with
        // only Custom saved, the text starts with "Custom".
        if (health == murkhold::RecordHealth::Missing) continue;
        if (!text.empty()) text += "\n";
        // Level and hero are taken only from a record that loaded whole. A damaged one still gets
        // a line, with the message that Continue shows when no record is sound.
        if (health == murkhold::RecordHealth::Sound)
            text += std::string(e.title) + ": level " + std::to_string(record->Level()) + ", " +
                    HeroName(record->Character());
        else
            text += std::string(e.title) + ": " + murkhold::RecordCheck::DamagedMessage;
    }
    return text;
}

void PlaySceneLayout::Build() {
    SceneKit::CreateStage();
    engine::Canvas* canvas = SceneKit::CreateCanvas();
    SceneKit::CreateTitle(canvas, UIRect::At(Anchor::Top, {0, -60}, {980, 200}));

    auto* controller = canvas->gameObject().AddComponent<PlaySceneController>();
    engine::Ref<PlaySceneController> self(controller);
    // The helper captures by reference because it is used only inside Build. The click handler is
    // kept by the button after Build returns, so it holds its own copies of self and handler.
    auto button = [&](engine::UIParent parent, const char* name, const char* text, const UIRect& rect,
                      void (PlaySceneController::*handler)(),
                      UI::ButtonStyle style = UI::ButtonStyle::Stone) {
        return UI::CreateButton(
            parent, name, text, rect,
            [self, handler] {
                if (auto* c = self.get()) (c->*handler)();
            },
            style);
    };

    engine::Image* panel = UI::CreatePanel(canvas, "PnlPlay", UIRect::Centered({820, 660}, {0, -130}));
    button(panel, "BtnContinueGame", "Continue", UIRect::At(Anchor::Top, {0, -56}, {620, 160}),
           &PlaySceneController::BtnContinueGame_Click, UI::ButtonStyle::Primary);
    // Each offset leaves room for the item before it: Continue takes 56 + 160 = 216, so this text
    // is at 230, and 230 + 130 = 360 puts New game at 370.
    engine::Text* saved = SceneKit::CreateBody(panel, "LblSavedGames", SavedGames(),
                                               UIRect::At(Anchor::Top, {0, -230}, {800, 130}), 30,
                                               engine::TextAnchor::UpperCenter);
    saved->color(engine::UISkin::TextDim);
    button(panel, "BtnNewGame", "New game", UIRect::At(Anchor::Top, {0, -370}, {620, 120}),
           &PlaySceneController::BtnNewGame_Click);
    button(panel, "BtnMainMenu", "Main menu", UIRect::At(Anchor::Top, {0, -510}, {620, 110}),
           &PlaySceneController::BtnMainMenu_Click);

    murkhold::PlayerNotice::CreateLabel(canvas, UIRect::At(Anchor::Bottom, {0, 40}, {1600, 60}), "");

    // Does the same as the Main menu button, without going through the controller.
    SceneKit::OnEscape([] { engine::SceneManager::LoadScene("MainMenuScene"); });
}

} // namespace Scenes::PlayScene
