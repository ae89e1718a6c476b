/*
 * Reads the game identifier from the configuration resource on each call; a missing resource, a
 * failed parse or an absent attribute gives an empty string.
 */
#include "rules/AdsComponent.h"

#include "engine/core/Resources.h"
#include "engine/core/Xml.h"

namespace Scenes::GameScene {

std::string AdsComponent::mStoreID() {
    const auto text = engine::Resources::LoadText(ConfigurationResource);
    if (!text) return {};
    const engine::XmlDocument doc = engine::XmlDocument::Parse(*text);
    if (!doc.ok()) return {};
    return doc.SelectFirst("configuration/advertising").attribute("gameId").as_string();
}

} // namespace Scenes::GameScene
