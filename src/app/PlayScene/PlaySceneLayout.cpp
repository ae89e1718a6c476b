#include "app/PlayScene/PlaySceneLayout.h"

#include <memory>

#include "app/PlayScene/PlaySceneController.h"
#include "app/SceneKit.h"
#include "persistence/ArcadeState.h"
#include "persistence/CustomState.h"
#include "persistence/ZXSpectrumState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"

namespace Scenes::PlayScene {
namespace {

namespace Anchor = engine::Anchor;
using engine::UI;
using engine::UIRect;

std::string HeroName(int hero) {
    auto name = murkhold::NameOf(static_cast<murkhold::HeroTypes>(hero));
    return hero >= 1 && hero <= 4 ? std::string(name) : std::string("no hero");
}

} // namespace

std::string PlaySceneLayout::SavedGames() {
    struct Entry {
        const char* title;
        std::unique_ptr<murkhold::DeviceState> record;
    };
    Entry entries[] = {{"Arcade", std::make_unique<murkhold::ArcadeState>("Arcade.dat")},
                       {"Custom", std::make_unique<murkhold::CustomState>("Custom.dat")},
                       {"ZX Spectrum", std::make_unique<murkhold::ZXSpectrumState>("ZXSpectrum.dat")}};
    std::string text;
    for (auto& e : entries) {
        if (!e.record->Exists()) continue;
        if (!text.empty()) text += "\n";
        if (e.record->Load())
            text += std::string(e.title) + ": level " + std::to_string(e.record->Level()) + ", " +
                    HeroName(e.record->Character());
        else
            text += std::string(e.title) + ": saved game";
    }
    return text;
}

void PlaySceneLayout::Build() {
    SceneKit::CreateStage();
    engine::Canvas* canvas = SceneKit::CreateCanvas();
    SceneKit::CreateTitle(canvas, UIRect::At(Anchor::Top, {0, -60}, {980, 200}));

    auto* controller = canvas->gameObject().AddComponent<PlaySceneController>();
    engine::Ref<PlaySceneController> self(controller);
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
    engine::Text* saved = SceneKit::CreateBody(panel, "LblSavedGames", SavedGames(),
                                               UIRect::At(Anchor::Top, {0, -230}, {660, 130}), 32,
                                               engine::TextAnchor::UpperCenter);
    saved->color(engine::UISkin::TextDim);
    button(panel, "BtnNewGame", "New game", UIRect::At(Anchor::Top, {0, -370}, {620, 120}),
           &PlaySceneController::BtnNewGame_Click);
    button(panel, "BtnMainMenu", "Main menu", UIRect::At(Anchor::Top, {0, -510}, {620, 110}),
           &PlaySceneController::BtnMainMenu_Click);

    SceneKit::OnEscape([] { engine::SceneManager::LoadScene("MainMenuScene"); });
}

} // namespace Scenes::PlayScene
