#pragma once
// The game scene's HUD: the one owner of the hero's running counters while a level is played -
// score, health, keys, blue and orange potions and the five power-up levels. Every change goes
// through a property, which stores it, writes it at once into the in-memory progress record and
// updates the label; the record reaches its file only when a level is completed.
//
//   Score          kept as given; the record keeps at least 0; label ten digits ("0000000042",
//                  "-0000000005")
//   Health         at least 0, in the HUD and the record; label ten digits; then the controller's
//                  Hero_Alive check (at 0 the hero dies)
//   Keys, BluePotions, OrangePotions    label the plain number
//   ExtraShotSpeed, FightPower, ExtraSpeed, MagicPower, ExtraShotPower    no label
//
// LblLevel shows the level number; the game scene controller writes it.
#include <cstdint>
#include <string>

#include "input/ControlsComponent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/GameSceneController.h"

namespace murkhold {
class ProgressState;
}

namespace Scenes::GameScene {

class CanvasManagerComponent;

class HUDComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "HUDComponent"; }

    engine::Ref<engine::Text> LblLevel, LblScore, LblKeys, LblHealth, LblBluePotion, LblOrangePotion;
    engine::Ref<ControlsComponent> Controls;

    std::int32_t Score() const { return mScore; }
    void Score(std::int32_t value);
    std::int32_t Health() const { return mHealth; }
    void Health(std::int32_t value);
    std::uint8_t Keys() const { return mKeys; }
    void Keys(std::uint8_t value);
    std::uint8_t BluePotions() const { return mBluePotions; }
    void BluePotions(std::uint8_t value);
    std::uint8_t OrangePotions() const { return mOrangePotions; }
    void OrangePotions(std::uint8_t value);
    std::uint8_t ExtraShotSpeed() const { return mExtraShotSpeed; }
    void ExtraShotSpeed(std::uint8_t value);
    std::uint8_t FightPower() const { return mFightPower; }
    void FightPower(std::uint8_t value);
    std::uint8_t ExtraSpeed() const { return mExtraSpeed; }
    void ExtraSpeed(std::uint8_t value);
    std::uint8_t MagicPower() const { return mMagicPower; }
    void MagicPower(std::uint8_t value);
    std::uint8_t ExtraShotPower() const { return mExtraShotPower; }
    void ExtraShotPower(std::uint8_t value);

    // Keys + blue potions + orange potions (the pickups refuse more above 11).
    int PocketTotal() const { return mKeys + mBluePotions + mOrangePotions; }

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
    static engine::Rect BlastBox(engine::Vector3 position, float tilesize, float pixelWidth, float pixelHeight);
    // Whether the box holds the point, edges inverted as the box is written: along x,
    // left <= x < left + width for a width of 0 or more, left + width < x <= left for a negative one;
    // the same along y (a size of exactly 0 holds nothing).
    static bool BlastBoxContains(const engine::Rect& box, engine::Vector3 point);
    // The reach of a blast box: the larger of its x and y extents (xMax - xMin, yMax - yMin).
    static float BlastReach(const engine::Rect& box);
    // A monster's health after a blast at `distance` with this reach and the hero's magic: the full
    // magic at distance 0, nothing from the reach on.
    static float HealthAfterBlast(float health, float reach, float distance, float magic);

    // The ten-digit form of the score and health labels.
    static std::string TenDigits(std::int32_t value);

    void Awake() override;

    // Who the HUD reports to (found in the scene unless set).
    void SceneManager(GameSceneController* controller) { mSceneManager.set(controller); }
    GameSceneController* SceneManager() { return mSceneManager.get(); }
    CanvasManagerComponent* CanvasManager() const;

private:
    murkhold::ProgressState* Record();
    void UsePotion(bool blue);
    static void SetLabel(const engine::Ref<engine::Text>& label, std::string text);

    mutable engine::Ref<CanvasManagerComponent> mCanvasManager;
    GameSceneControllerLink mSceneManager;
    std::int32_t mScore = 0;
    std::uint8_t mBluePotions = 0;
    std::uint8_t mExtraShotSpeed = 0;
    std::uint8_t mFightPower = 0;
    std::uint8_t mExtraSpeed = 0;
    std::uint8_t mKeys = 0;
    std::uint8_t mMagicPower = 0;
    std::uint8_t mExtraShotPower = 0;
    std::uint8_t mOrangePotions = 0;
    std::int32_t mHealth = 0;
};

} // namespace Scenes::GameScene
