#pragma once
// The concrete entity record. Its properties read and write the base fields directly, except that
// writing Health tells the game scene controller (EntityHealthChanged) whenever the value changes.
#include "actors/EntityBase.h"

namespace murkhold {

class EntityComponent : public EntityBase {
public:
    ModeType Mode() const { return getMode(); }
    void Mode(ModeType value) { setMode(value); }
    EntityTypes EntityType() const { return getEntityType(); }
    void EntityType(EntityTypes value) { setEntityType(value); }
    const std::string& UniqueKey() const { return getUniqueKey(); }
    float FullHealth() const { return getFullHealth(); }
    void FullHealth(float value) { setFullHealth(value); }
    float Health() const { return getHealth(); }
    // Stores the value, then calls EntityHealthChanged(this) of the controller, synchronously: the
    // controller sees the new value and may destroy the entity or write Health again from inside the
    // call. Writing the value already held (exact comparison) does nothing at all.
    void Health(float value);
    const std::string& ClipName() const { return getClipName(); }
    void ClipName(std::string value) { setClipName(std::move(value)); }
    std::int32_t Points() const { return getPoints(); }
    void Points(std::int32_t value) { setPoints(value); }

    // What the hero reaching this entity does; the rules' EntityHit asks the entity. Nothing by
    // default: an entity that reacts names its rule here.
    virtual void OnHeroTouch(ActorEvents&) {}
    // What a change of this entity's health does; the rules' EntityHealthChanged asks the entity.
    virtual void OnHealthChanged(ActorEvents&) {}

    const char* TypeName() const override { return "EntityComponent"; }
};

} // namespace murkhold
