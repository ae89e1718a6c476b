/*
 * Stores changed health, then notifies last, because that call may destroy the entity.
 */
#include "actors/EntityComponent.h"

namespace murkhold {

void EntityComponent::Health(float value) {
    if (value == mHealth) return;
    mHealth = value;
    if (auto* controller = mRules.get()) controller->EntityHealthChanged(this);
}

} // namespace murkhold
