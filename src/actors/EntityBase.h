#pragma once
// The record every damageable or collectable thing of the field carries (monsters, generators,
// breakable walls, doors, exits, treasure, score labels): health, full health, kind, a unique key,
// score points, a run mode and a sound clip name. Fields are reached through separate read and write
// accessors (getHealth / setHealth, ...); setHealth stores without telling anybody.
// EntityComponent re-exposes them as ordinary properties and makes writing Health notify.
#include <cstdint>
#include <string>

#include "actors/ActorEvents.h"
#include "data/Vocabulary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace murkhold {

class EntityBase : public engine::Behaviour {
public:
    // Stores the rules the entity reports to; the level builder and the game rules call it on every
    // entity they make.
    void Initialise(ActorEvents* rules) { mRules.set(rules); }
    ActorEvents* Rules() const { return mRules.get(); }

    float getFullHealth() const { return mFullHealth; }
    void setFullHealth(float value) { mFullHealth = value; }
    float getHealth() const { return mHealth; }
    void setHealth(float value) { mHealth = value; }
    const std::string& getUniqueKey() const { return mUniqueKey; }
    virtual EntityTypes getEntityType() const { return mEntityType; }
    virtual void setEntityType(EntityTypes value) { mEntityType = value; }
    ModeType getMode() const { return mMode; }
    void setMode(ModeType value) { mMode = value; }
    const std::string& getClipName() const { return mClipName; }
    void setClipName(std::string value) { mClipName = std::move(value); }
    std::int32_t getPoints() const { return mPoints; }
    void setPoints(std::int32_t value) { mPoints = value; }

    // The creation hook: mode Run and a new unique key. Subclasses that override it call it first.
    void Awake() override;

    const char* TypeName() const override { return "EntityBase"; }

protected:
    EntityBase() = default;

    ActorEventsLink mRules;
    float mFullHealth = 0;
    float mHealth = 0;
    EntityTypes mEntityType = EntityTypes::NONE;
    std::string mUniqueKey;
    std::int32_t mPoints = 0;
    ModeType mMode = ModeType::None;
    std::string mClipName;
};

} // namespace murkhold
