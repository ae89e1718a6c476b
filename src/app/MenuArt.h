#pragma once
// The pictures of the screens outside the playing field. The character art comes from
// "Sprite Sheets/portraits" (hero portraits Cell1 to Cell4 in HeroTypes order, the title lettering
// from Cell10 on, the level-set emblems Cell20 to Cell22 in MapTypes order); a cell that sheet does
// not have is taken from the menus' own sheet "Sprite Sheets/scene/menu", which holds crests and
// emblems under the same numbers. The backdrop, the fallback title lettering and the samples of the
// on-screen controls are painted in code.
#include <memory>
#include <string_view>
#include <vector>

#include "data/Vocabulary.h"
#include "platform/ui/UISprite.h"

namespace engine {
class Sprite;
class Texture;
} // namespace engine

namespace murkhold {

class MenuArt {
public:
    static constexpr std::string_view PortraitSheet = "Sprite Sheets/portraits";
    static constexpr std::string_view MenuSheet = "Sprite Sheets/scene/menu";
    static constexpr int TitleFirstCell = 10;
    static constexpr int EmblemFirstCell = 20;
    static constexpr int SoundIcon = 5, SoundOffIcon = 6, MusicIcon = 7, MusicOffIcon = 8;

    // A cell of the portraits sheet, else the same cell of the menus' sheet; null when neither has it.
    static std::shared_ptr<const engine::Sprite> Portrait(int cell);
    static std::shared_ptr<const engine::Sprite> HeroPortrait(HeroTypes hero);
    static std::shared_ptr<const engine::Sprite> Emblem(MapTypes mapType);
    // The title lettering of the portraits sheet: Cell10, Cell11, ... as long as they follow on; empty
    // when the sheet has none (then TitleLettering is shown).
    static std::vector<std::shared_ptr<const engine::Sprite>> TitleSprites();
    // "MURKHOLD" in carved amber letters.
    static std::shared_ptr<engine::Texture> TitleLettering();
    // A dim stone wall lit from the middle, behind the menus.
    static std::shared_ptr<engine::Texture> Backdrop();
    // A soft round glow, white with the alpha falling off to the rim.
    static std::shared_ptr<engine::Texture> Glow();
    // The on-screen controls as the settings preview shows them: the stick's ring, its knob, the fire
    // button.
    static std::shared_ptr<engine::Texture> StickBase();
    static std::shared_ptr<engine::Texture> StickKnob();
    static std::shared_ptr<engine::Texture> FireButton();

    // A menu-sheet cell for an interface image (empty when missing).
    static engine::UISprite Icon(int cell);
    static engine::UISprite ToUI(const std::shared_ptr<const engine::Sprite>& sprite);
    static engine::UISprite ToUI(const std::shared_ptr<engine::Texture>& texture);
};

} // namespace murkhold
