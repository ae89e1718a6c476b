/*
 * Loads XML resources, reads a level's header fields, and maps between screen and world through
 * the main camera. LevelDetail builds on LoadXml, where a missing or malformed text arrives as an
 * empty document, so only the nullopt case needs its own test. The screen helpers ask for the
 * camera on each call and keep no state.
 */
#include "data/Utilities.h"

#include <string>

#include "data/ElementReader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace murkhold {
namespace {
void LogMissing(std::string_view name) {
    std::string line = "cannot find file ";
    line.append(name);
    engine::Debug::Log(line);
}
} // namespace

std::optional<engine::XmlDocument> Utilities::LoadXml(std::string_view name) {
    std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) {
        LogMissing(name);
        // Something else (a sprite sheet, a sound) by that name: there is no document at all.
        if (engine::Resources::Find(name)) return std::nullopt;
        return engine::XmlDocument::Parse({}, ParseOptions);
    }
    engine::XmlDocument doc = engine::XmlDocument::Parse(*text, ParseOptions);
    // A failed parse can leave part of the tree built, so an empty document is returned in its
    // place.
    if (!doc.ok()) {
        LogMissing(name);
        return engine::XmlDocument::Parse({}, ParseOptions);
    }
    return doc;
}

std::optional<LevelDetails> Utilities::LevelDetail(std::string_view name) {
    std::optional<engine::XmlDocument> doc = LoadXml(name);
    if (!doc) return std::nullopt;
    LevelDetails details;
    pugi::xml_node level = ElementReader::First(doc->doc(), "level");
    // Covers both an empty document and one without a level element: the caller gets details with
    // absent fields, not nullopt.
    if (!level) return details;
    ElementReader r(level, name, "level");
    details.Title = r.OptionalText("name");
    details.MapWidth = r.OptionalText("mapwidth");
    details.MapHeight = r.OptionalText("mapheight");
    details.Developer = r.OptionalText("designer");
    details.Description = r.OptionalText("description");
    return details;
}

engine::Rect Utilities::ScreenToWorldArea() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Rect pixels = camera->pixelRect();
    const engine::Vector3 lowerLeft = camera->ScreenToWorldPoint({pixels.xMin(), pixels.yMin(), 0});
    const engine::Vector3 upperRight = camera->ScreenToWorldPoint({pixels.xMax(), pixels.yMax(), 0});
    // The far corner is turned into a size: corners (-8, -5) and (8, 5) give (-8, -5, 16, 10).
    return {lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

engine::Rect Utilities::ObjectDimensions(const engine::GameObject* object) {
    if (!object) return {};
    const auto* renderer = object->GetComponent<engine::SpriteRenderer>();
    if (!renderer) return {};
    const engine::Vector3 p = object->transform().position();
    const engine::Rect box = renderer->bounds();
    // Takes the position as the middle of the box: at (5, 3) a box 2 wide and 4 high gives (4, 5,
    // 2, 4). Here y is the top edge, while ScreenToWorldArea gives the bottom one.
    return {p.x - box.width / 2, p.y + box.height / 2, box.width, box.height};
}

engine::GameObject* Utilities::SelectObject(engine::Vector2 touch) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Vector3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
    return engine::Physics2D::PickObject(world);
}

} // namespace murkhold
