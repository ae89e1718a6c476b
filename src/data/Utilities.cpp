#include "data/Utilities.h"

#include <string>

#include "data/ElementReader.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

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
    if (!level) return details;
    ElementReader r(level, name, "level");
    details.Title = r.OptionalText("name");
    details.MapWidth = r.OptionalText("mapwidth");
    details.MapHeight = r.OptionalText("mapheight");
    details.Developer = r.OptionalText("designer");
    details.Description = r.OptionalText("description");
    return details;
}

} // namespace murkhold
