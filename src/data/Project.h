#pragma once
// Everything loaded for one level set: the project file (layers, cell types, tilesets, number of
// levels), the six definition files shared by all level sets, and the level being played.
// Look-ups scan their list in order and return the first match, or nullptr when nothing matches or
// the list is absent.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/BreakableWallNodeItem.h"
#include "data/CellTypesCollection.h"
#include "data/DoorNodeItem.h"
#include "data/ExitTable.h"
#include "data/GeneratorNodeItem.h"
#include "data/HeroNodeItem.h"
#include "data/LayersCollection.h"
#include "data/LevelItem.h"
#include "data/MonsterNodeItem.h"
#include "data/SoundNodeItem.h"
#include "data/TileSetsCollection.h"
#include "data/Vocabulary.h"

namespace murkhold {

class Project {
public:
    LayersCollection layers;
    CellTypesCollection celltypes;
    TileSetsCollection tilesets;
    std::int32_t NumberOfLevels = 0;
    // Where the exits that jump lead.
    ExitTable Exits;
    // The level being played; replaced by each level load.
    std::unique_ptr<LevelItem> Level;

    // Absent when the file yielded no entry (missing file, no element at the entry path).
    std::optional<std::vector<MonsterNodeItem>> MonsterNodes;
    std::optional<std::vector<GeneratorNodeItem>> GeneratorNodes;
    std::optional<std::vector<DoorNodeItem>> DoorNodes;
    std::optional<std::vector<HeroNodeItem>> HeroNodes;
    std::optional<std::vector<SoundNodeItem>> SoundNodes;
    std::optional<std::vector<BreakableWallNodeItem>> BreakableWallNodes;

    const TileSetItem* FindTileSet(std::int32_t id) const;
    const CellTypeItem* FindCellType(std::int32_t id) const;
    const GeneratorNodeItem* FindGeneratorNode(std::int32_t tileNumber) const;
    const DoorNodeItem* FindDoorNode(std::int32_t tileNumber) const;
    const HeroNodeItem* FindHeroNode(std::int32_t id) const;
    const HeroNodeItem* FindHeroNode(HeroTypes hero) const { return FindHeroNode(ToInt(hero)); }
    const SoundNodeItem* FindSoundNode(CellTypes cellType) const;
    const BreakableWallNodeItem* FindBreakableWallNode(std::int32_t tileNumber) const;
    // Two passes: with level > 0, the first node of that type and level; failing that (or with
    // level <= 0) and with cellId > 0, the first node whose CellID is cellId, whatever its type
    // and level.
    const MonsterNodeItem* FindMonsterNode(MonsterTypes monsterType, std::int32_t level,
                                           std::int32_t cellId) const;
};

} // namespace murkhold
