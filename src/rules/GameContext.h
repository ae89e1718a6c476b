#pragma once
// What the subsystems of the game rules are handed instead of searching the scene: the field (with
// the level set's definitions and the level being played), the level builder, the hero and its
// counters, the level number, the application root with its records, the interface, the sound
// players and the camera. The game scene controller owns it and fills it when it is created and
// wired; a new subsystem takes a reference to it (and adds here what it shares with the others).
#include <cstdint>
#include <string_view>

#include "data/Vocabulary.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteSheet.h"
#include "rules/GameScreen.h"
#include "rules/HeroStats.h"
#include "world/FieldContext.h"

namespace Scenes {
class ProjectComponent;
}

namespace murkhold {
class DeviceState;
class HeroComponent;
class LevelBuilder;
class SettingsState;
} // namespace murkhold

namespace Scenes::GameScene {

class AudioManagerComponent;
class CameraManagerComponent;

struct GameContext : murkhold::FieldContext {
    // Seconds without moving after which every door of the level opens.
    static constexpr float IdleSeconds = 30;

    murkhold::LevelBuilder* Builder = nullptr;
    murkhold::HeroStats Stats;
    // Null before the first level is built and after the hero died.
    engine::Ref<murkhold::HeroComponent> HeroRef;
    murkhold::MapTypes MapType = murkhold::MapTypes::None;
    // The level being played (or, between levels, the one to play next).
    std::int16_t LevelNumber = 0;
    // Seconds until every door opens because the hero stood still; -1 stopped.
    float HeroMovementTimer = -1;
    engine::Vector3 HeroOldPosition;
    // Every sprite of "Sprite Sheets/characteranimations", loaded before the first frame.
    engine::SpriteSheet::SpriteList SpriteAnimations;
    engine::Ref<Scenes::ProjectComponent> Root;
    engine::Ref<AudioManagerComponent> Audio;
    engine::Ref<CameraManagerComponent> Camera;

    murkhold::HeroComponent* Hero() const;
    // The interface handed in; null when there is none or it is gone.
    GameScreen* Screen() const { return mScreenComponent.get() ? mScreen : nullptr; }
    void Screen(GameScreen* screen) {
        auto* component = dynamic_cast<engine::Component*>(screen);
        mScreen = component ? screen : nullptr;
        mScreenComponent = component;
    }
    // The application root's progress record of the level set and its settings; null without.
    murkhold::DeviceState* Device() const;
    murkhold::SettingsState* Settings() const;
    // Plays "SoundFX/" + clip at volume 1 through the sound players, when sound is on.
    void PlaySound(std::string_view clipName) const;

private:
    engine::Ref<engine::Component> mScreenComponent;
    GameScreen* mScreen = nullptr;
};

} // namespace Scenes::GameScene
