#pragma once
// The game scene's HUD: draws the hero's running counters, which live in the rules' HeroStats
// (reached through the game scene controller). It redraws on every change of the counters:
//
//   Score          label ten digits ("0000000042", "-0000000005")
//   Health         label ten digits
//   Keys, BluePotions, OrangePotions    label the plain number
//   ExtraShotSpeed, FightPower, ExtraSpeed, MagicPower, ExtraShotPower    no label
//
// Its counter properties read and write the HeroStats (the potion buttons use them up).
// LblLevel shows the level number; the game scene controller writes it.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "input/ControlsComponent.h"
#include "rules/Blast.h"
#include "rules/GameSceneController.h"
#include "rules/HeroStats.h"

namespace Scenes::GameScene {

class CameraManagerComponent;
class CanvasManagerComponent;

class HUDComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "HUDComponent"; }

    engine::Ref<engine::Text> LblLevel, LblScore, LblKeys, LblHealth, LblBluePotion, LblOrangePotion;
    engine::Ref<ControlsComponent> Controls;

#define MURKHOLD_HUD_COUNTER(Type, Name)                                                                     \
    Type Name() { return Stats().Name(); }                                                                   \
    void Name(Type value) { Stats().Name(value); }
    MURKHOLD_HUD_COUNTER(std::int32_t, Score)
    MURKHOLD_HUD_COUNTER(std::int32_t, Health)
    MURKHOLD_HUD_COUNTER(std::uint8_t, Keys)
    MURKHOLD_HUD_COUNTER(std::uint8_t, BluePotions)
    MURKHOLD_HUD_COUNTER(std::uint8_t, OrangePotions)
    MURKHOLD_HUD_COUNTER(std::uint8_t, ExtraShotSpeed)
    MURKHOLD_HUD_COUNTER(std::uint8_t, FightPower)
    MURKHOLD_HUD_COUNTER(std::uint8_t, ExtraSpeed)
    MURKHOLD_HUD_COUNTER(std::uint8_t, MagicPower)
    MURKHOLD_HUD_COUNTER(std::uint8_t, ExtraShotPower)
#undef MURKHOLD_HUD_COUNTER

    // Keys + blue potions + orange potions (the pickups refuse more above 11).
    int PocketTotal() { return Stats().PocketTotal(); }
    // The counters drawn: the controller's, or the HUD's own while the scene has no controller.
    murkhold::HeroStats& Stats();

    // Shows the dimming background and the exit dialog, without pausing (the HUD's own form; the
    // canvas controller's BtnExit_Click pauses).
    void BtnExit_Click();
    // Drinks a potion of that colour: nothing at 0; otherwise the flash (0.05 s), the blast
    // (the controller's Potion_Blast), then one potion fewer.
    void BtnBluePotion_Click();
    void BtnOrangePotion_Click();

    // The blast box around a position: half the game camera's pixel width and half the main
    // camera's pixel height, in tiles of `tilesize` pixels, about the floored position; (left, top,
    // width, height) with a height of zero or less.
    engine::Rect BlastRadius(engine::Vector3 position, float tilesize) const;
    // The same from explicit pixel sizes.
    static engine::Rect BlastBox(engine::Vector3 position, float tilesize, float pixelWidth,
                                 float pixelHeight) {
        return murkhold::Blast::Box(position, tilesize, pixelWidth, pixelHeight);
    }
    // Whether the box holds the point, edges inverted as the box is written: along x,
    // left <= x < left + width for a width of 0 or more, left + width < x <= left for a negative one;
    // the same along y (a size of exactly 0 holds nothing).
    static bool BlastBoxContains(const engine::Rect& box, engine::Vector3 point) {
        return murkhold::Blast::Contains(box, point);
    }
    // The reach of a blast box: the larger of its x and y extents (xMax - xMin, yMax - yMin).
    static float BlastReach(const engine::Rect& box) { return murkhold::Blast::Reach(box); }
    // A monster's health after a blast at `distance` with this reach and the hero's magic: the full
    // magic at distance 0, nothing from the reach on.
    static float HealthAfterBlast(float health, float reach, float distance, float magic) {
        return murkhold::Blast::HealthAfter(health, reach, distance, magic);
    }

    // The ten-digit form of the score and health labels.
    static std::string TenDigits(std::int32_t value);

    // Who the HUD reports to (found in the scene unless set).
    void SceneManager(GameSceneController* controller) {
        mSceneManager.set(controller);
        Stats();
    }
    GameSceneController* SceneManager() { return mSceneManager.get(); }
    // The canvas (the exit dialog, the flash) and the camera follower (the view of a blast), handed
    // in by the canvas builder and the scene's layout.
    CanvasManagerComponent* CanvasManager() const { return mCanvasManager.get(); }
    void CanvasManager(CanvasManagerComponent* canvas);
    engine::Ref<CameraManagerComponent> Camera;

private:
    void Draw(murkhold::HeroStats::Counter counter);
    void UsePotion(bool blue);
    static void SetLabel(const engine::Ref<engine::Text>& label, std::string text);

    engine::Ref<CanvasManagerComponent> mCanvasManager;
    GameSceneControllerLink mSceneManager;
    murkhold::HeroStats mOwnStats;
    // The counters the HUD listens to.
    murkhold::HeroStats* mWatched = nullptr;
};

} // namespace Scenes::GameScene
