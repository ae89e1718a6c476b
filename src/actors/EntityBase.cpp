#include "actors/EntityBase.h"

#include "engine/core/Guid.h"
#include "rules/ManagersComponent.h"

namespace murkhold {

void EntityBase::Initialise(Scenes::GameScene::ManagersComponent* managers) { mMangers = managers; }

void EntityBase::Awake() {
    mMode = ModeType::Run;
    mUniqueKey = engine::Guid::NewGuid();
}

} // namespace murkhold
