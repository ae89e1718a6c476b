#pragma once
// A shot flying in a straight line in one of the eight directions, moved by its position (not by
// the physics engine) every physics step. It never stops by itself: when any collider enters its
// trigger area it reports to the game scene controller (Projectile_Collision), whose rules decide
// what the hit does and whether the shot ends. Diagonal shots travel sqrt(2) times as fast.
#include <cstdint>
#include <string>

#include "actors/ActorEvents.h"
#include "data/Vocabulary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace murkhold {

class ProjectileComponent : public engine::Behaviour, public engine::InstanceList<ProjectileComponent> {
public:
    void Initialise(ActorEvents* rules) { mRules.set(rules); }
    ActorEvents* Rules() const { return mRules.get(); }

    DirectionTypes Direction() const { return mDirection; }
    void Direction(DirectionTypes value) { mDirection = value; }
    float Speed() const { return mSpeed; }
    void Speed(float value) { mSpeed = value; }
    std::int32_t Damage() const { return mDamage; }
    void Damage(std::int32_t value) { mDamage = value; }
    ParentTypes ParentType() const { return mParentType; }
    void ParentType(ParentTypes value) { mParentType = value; }
    const std::string& ParentName() const { return mParentName; }
    void ParentName(std::string value) { mParentName = std::move(value); }
    const std::string& ProjectileClip() const { return mProjectileClip; }
    void ProjectileClip(std::string value) { mProjectileClip = std::move(value); }
    engine::Vector3 Movement() const { return mMovement; }

    // The unit step of a direction: (0, 1) north, (1, 1) north-east, ... (0, 0) for None.
    static engine::Vector3 StepOf(DirectionTypes direction);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(const engine::Collision2D& collision) override;

    const char* TypeName() const override { return "ProjectileComponent"; }

private:
    ActorEventsLink mRules;
    float mSpeed = 0;
    DirectionTypes mDirection = DirectionTypes::None;
    std::int32_t mDamage = 0;
    ParentTypes mParentType = ParentTypes::Hero;
    std::string mParentName;
    engine::Vector3 mMovement;
    std::string mProjectileClip;
};

} // namespace murkhold
