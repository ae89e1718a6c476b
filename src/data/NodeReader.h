#pragma once
// The readers of the six definition files. Each loads its resource with Utilities::LoadXml, reads
// every entry at its entry path in document order, and gives nullopt when the file yields no entry
// (missing file, empty document, nothing at the entry path). A required element that is missing, or
// a value that does not parse as its type, throws DataFormatError naming the resource and the
// element at fault.
#include <optional>
#include <string_view>
#include <vector>

#include "data/BreakableWallNodeItem.h"
#include "data/DoorNodeItem.h"
#include "data/GeneratorNodeItem.h"
#include "data/HeroNodeItem.h"
#include "data/MonsterNodeItem.h"
#include "data/SoundNodeItem.h"

namespace murkhold {

class NodeReader {
public:
    static std::optional<std::vector<MonsterNodeItem>>
    LoadMonsterNodes(std::string_view resource); // monsters/monster
    static std::optional<std::vector<GeneratorNodeItem>>
    LoadGeneratorNodes(std::string_view resource); // generators/generator
    static std::optional<std::vector<DoorNodeItem>> LoadDoorNodes(std::string_view resource); // doors/door
    static std::optional<std::vector<HeroNodeItem>> LoadHeroNodes(std::string_view resource); // heros/hero
    static std::optional<std::vector<SoundNodeItem>>
    LoadSoundNodes(std::string_view resource); // sounds/sound
    static std::optional<std::vector<BreakableWallNodeItem>>
    LoadBreakableWallNodes(std::string_view resource); // walls/wall
};

} // namespace murkhold
