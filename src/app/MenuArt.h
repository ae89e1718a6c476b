#pragma once
// The pictures of the screens outside the playing field. The character art comes from
// "Sprite Sheets/portraits": hero portraits Cell1 to Cell4 in HeroTypes order, the title on its stone
// plaque Cell10 (the lettering alone Cell11), the heroes' crest Cell12, and the level-set emblems
// Cell20 Arcade, Cell21 ZXSpectrum, Cell22 Custom. A portrait or emblem that sheet does not have is
// taken from the menus' own sheet "Sprite Sheets/scene/menu", which holds crests and emblems under
// the same numbers; without the title cells the title is painted. The backdrop and the samples of the
// on-screen controls are painted in code.
#include <memory>
#include <string_view>

#include "data/Vocabulary.h"
#include "engine/ui/UISprite.h"

namespace engine {
class Sprite;
class Texture;
} // namespace engine

namespace murkhold {

class MenuArt {
public:
    static constexpr std::string_view PortraitSheet = "Sprite Sheets/portraits";
    static constexpr std::string_view MenuSheet = "Sprite Sheets/scene/menu";
    static constexpr int TitleCell = 10, LetteringCell = 11, CrestCell = 12;
    static constexpr int ArcadeEmblem = 20, ZXSpectrumEmblem = 21, CustomEmblem = 22;
    static constexpr int SoundIcon = 5, SoundOffIcon = 6, MusicIcon = 7, MusicOffIcon = 8;

    // A cell of the portraits sheet, else the same cell of the menus' sheet; null when neither has it.
    static std::shared_ptr<const engine::Sprite> Portrait(int cell);
    static std::shared_ptr<const engine::Sprite> HeroPortrait(HeroTypes hero);
    static std::shared_ptr<const engine::Sprite> Emblem(MapTypes mapType);
    // The title of the portraits sheet (the plaque, else the lettering alone); null when it has
    // neither (then TitleLettering is shown).
    static std::shared_ptr<const engine::Sprite> Title();
    // The heroes' crest of the portraits sheet; null without it.
    static std::shared_ptr<const engine::Sprite> Crest();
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
