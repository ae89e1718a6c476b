/*
 * Builds resource paths and object names by joining fixed text with the names that NameOf gives;
 * whether such a resource exists is not checked. Some names are built on others, so a change to
 * Project also changes ExitTable, and one to HeroObjectName also changes HeroTemplate.
 */
#include "data/ResourceNames.h"

namespace murkhold {

std::string ResourceNames::Project(MapTypes mapType) { return "murkhold" + std::string(NameOf(mapType)); }

std::string ResourceNames::ExitTable(MapTypes mapType) { return Project(mapType) + "Exits"; }

// The number is not padded: 3 gives "level3", not "level03".
std::string ResourceNames::LevelName(std::int32_t levelNumber) {
    return "level" + std::to_string(levelNumber);
}

std::string ResourceNames::LevelFile(MapTypes mapType, std::string_view levelName) {
    std::string s = "Levels/";
    s.append(NameOf(mapType)).append("/").append(levelName);
    return s;
}

std::string ResourceNames::LevelFile(MapTypes mapType, std::int32_t levelNumber) {
    return LevelFile(mapType, LevelName(levelNumber));
}

std::string ResourceNames::Music(MapTypes mapType) {
    std::string s = "Music/";
    s.append(NameOf(mapType));
    return s;
}

// Takes the same level name as LevelFile, which pairs a level with its traps.
std::string ResourceNames::TrapFile(MapTypes mapType, std::string_view levelName) {
    std::string s = "Traps/";
    s.append(NameOf(mapType)).append("/").append(levelName);
    return s;
}

std::string ResourceNames::ProgressFile(MapTypes mapType) { return std::string(NameOf(mapType)) + ".dat"; }

std::string ResourceNames::SpriteSheet(std::string_view source) {
    return "Sprite Sheets/" + std::string(source);
}

std::string ResourceNames::HeroObjectName(HeroTypes hero) {
    std::string s = "Hero";
    // Lowers only A to Z and by hand, so the result does not depend on the locale.
    for (char c : NameOf(hero))
        s.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return s;
}

std::string ResourceNames::HeroTemplate(HeroTypes hero) {
    return "Prefabs/Objects/Heros/" + HeroObjectName(hero);
}

std::string ResourceNames::MonsterTemplate(MonsterTypes monster) {
    return "Prefabs/Objects/Monsters/" + std::string(NameOf(monster));
}

// Monsters of equal type and level get equal names, so a name does not identify a single object.
std::string ResourceNames::MonsterObjectName(MonsterTypes monster, std::int32_t level) {
    return std::string(NameOf(monster)) + "(L" + std::to_string(level) + ")";
}

} // namespace murkhold
