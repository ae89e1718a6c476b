#pragma once
// Resource paths and object names formed from the game's vocabulary. The member name of a map type
// is used exactly as declared ("ZXSpectrum"); resources are matched without regard to letter case,
// so "murkholdzxspectrum" names the same resource as "murkholdZXSpectrum".
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Vocabulary.h"

namespace murkhold {

class ResourceNames {
public:
    // "murkhold" + map type: the project definition of a level set (murkholdArcade).
    static std::string Project(MapTypes mapType);
    // The exit table beside the project file: "murkhold<map type>Exits".
    static std::string ExitTable(MapTypes mapType);
    // "level" + number, the level name the game scene passes to the level reader (level12).
    static std::string LevelName(std::int32_t levelNumber);
    // "Levels/" + map type + "/" + level name (Levels/Arcade/level12).
    static std::string LevelFile(MapTypes mapType, std::string_view levelName);
    static std::string LevelFile(MapTypes mapType, std::int32_t levelNumber);
    // "Traps/" + map type + "/" + level name (Traps/Arcade/level12).
    static std::string TrapFile(MapTypes mapType, std::string_view levelName);
    // Map type + ".dat": the progress record file of a level set.
    static std::string ProgressFile(MapTypes mapType);
    // "Music/" + map type: the tune played while a level of the set is played (Music/ZXSpectrum).
    static std::string Music(MapTypes mapType);
    // "Sprite Sheets/" + a tileset's source.
    static std::string SpriteSheet(std::string_view source);

    // "Hero" + the lower-case member name (Heroelf), the hero's scene object name.
    static std::string HeroObjectName(HeroTypes hero);
    // "Prefabs/Objects/Heros/" + the hero's object name.
    static std::string HeroTemplate(HeroTypes hero);
    // "Prefabs/Objects/Monsters/" + member name.
    static std::string MonsterTemplate(MonsterTypes monster);
    // "{0}(L{1})" with the member name and the monster's level: Grunt(L2).
    static std::string MonsterObjectName(MonsterTypes monster, std::int32_t level);

    // The definition files shared by every level set.
    static constexpr std::string_view MonsterNodes = "Nodes/Monsters";
    static constexpr std::string_view GeneratorNodes = "Nodes/Generators";
    static constexpr std::string_view DoorNodes = "Nodes/Doors";
    static constexpr std::string_view HeroNodes = "Nodes/Heros";
    static constexpr std::string_view SoundNodes = "Nodes/Sounds";
    static constexpr std::string_view BreakableWallNodes = "Nodes/BreakableWalls";
};

} // namespace murkhold
