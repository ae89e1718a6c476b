/*
 * Puts a newly created entity into run mode with a fresh key.
 */
#include "actors/EntityBase.h"

#include "engine/core/Guid.h"

namespace murkhold {

void EntityBase::Awake() {
    mMode = ModeType::Run;
    mUniqueKey = engine::Guid::NewGuid();
}

} // namespace murkhold
