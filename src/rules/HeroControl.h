#pragma once
// The hero rules: placing the hero, the joystick and the fire button, the hero's shots and its
// movement reports, and two direction helpers.
#include <cstdint>

#include "data/Vocabulary.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Behaviour;
}

namespace murkhold {
struct ColliderNodeItem;
class HeroComponent;
struct HeroNodeItem;
} // namespace murkhold

namespace Scenes::GameScene {

class ButtonPressedChangedEventArgs;
class ControlsComponent;
class DirectionChangedEventArgs;
class GameButtonComponent;
class Joystick;
struct GameContext;

class HeroControl {
public:
    // The controls' handlers answer only while `owner` (the game scene controller) is there.
    HeroControl(GameContext& game, engine::Behaviour& owner) : mGame(game), mOwner(owner) {}

    // Creates the hero (named "Hero" + its type in lower case) from its template and definition on
    // the first level of the scene, with the counters of the progress record; on later levels only
    // moves it to the location.
    void Hero_Define(murkhold::HeroTypes heroType, engine::Vector3 location);
    // The counters from the progress record: the HUD under the first dialog shows the game about
    // to be played, before any hero exists.
    void CountersFromRecord();
    // The joystick and the fire button start steering the hero; UnwireControls takes their
    // handlers away again (the owner going runs it).
    void WireControls(ControlsComponent& controls);
    void UnwireControls();
    // The joystick: the anchor nearest to the knob gives the hero's direction; on release the hero
    // stops facing the same way.
    void FixedJoystick_DirectionChanged(Joystick* sender, const DirectionChangedEventArgs& e);
    // The fire button: the hero fires while it is held.
    void BtnFire_PressedChanged(GameButtonComponent* sender, const ButtonPressedChangedEventArgs& e);
    // A shot of the hero.
    void AddProjectile(murkhold::HeroComponent& hero, murkhold::DirectionTypes direction);
    // The hero moved in this physics step: the idle timer starts again.
    void Hero_MovementChanged();

    // The first collider definition of the hero's shot for the direction, or null.
    static const murkhold::ColliderNodeItem* FindHeroBullet(const murkhold::HeroNodeItem& hero,
                                                            murkhold::DirectionTypes direction);
    // The unit step of a direction; with `swap` north and south count grid rows (y grows downwards).
    static engine::Vector3 DirectionToVector(murkhold::DirectionTypes direction, bool swap);
    // The eight directions folded onto four (diagonals onto east and west).
    static murkhold::DirectionTypes SimplifyDirection(murkhold::DirectionTypes direction);

private:
    GameContext& mGame;
    engine::Behaviour& mOwner;
    engine::Ref<Joystick> mJoystick;
    engine::Ref<GameButtonComponent> mFireButton;
    std::uint64_t mJoystickHandler = 0;
    std::uint64_t mFireHandler = 0;
};

} // namespace Scenes::GameScene
