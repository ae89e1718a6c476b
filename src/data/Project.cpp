/*
 * Answers look-ups by id, tile number or type with a linear scan of the loaded lists. The
 * definition lists may be absent, and FirstOf treats that like a list without a match, so callers
 * test one nullptr for both cases.
 */
#include "data/Project.h"

namespace murkhold {
namespace {
// The pointer refers to the element inside the list, not to a copy. It dangles once the list is
// reassigned or grows beyond its capacity, or the Project is destroyed.
template <class T, class P>
const T* FirstOf(const std::optional<std::vector<T>>& list, P pred) {
    if (!list) return nullptr;
    for (const T& item : *list)
        if (pred(item)) return &item;
    return nullptr;
}
} // namespace

const TileSetItem* Project::FindTileSet(std::int32_t id) const {
    return tilesets.FindFirst([id](const TileSetItem& t) { return t.id == id; });
}

const CellTypeItem* Project::FindCellType(std::int32_t id) const {
    return celltypes.FindFirst([id](const CellTypeItem& t) { return t.id == id; });
}

// If two entries share a tile number, the earlier one hides the later.
const GeneratorNodeItem* Project::FindGeneratorNode(std::int32_t tileNumber) const {
    return FirstOf(GeneratorNodes,
                   [tileNumber](const GeneratorNodeItem& n) { return n.TileNumber == tileNumber; });
}

const DoorNodeItem* Project::FindDoorNode(std::int32_t tileNumber) const {
    return FirstOf(DoorNodes, [tileNumber](const DoorNodeItem& n) { return n.TileNumber == tileNumber; });
}

const HeroNodeItem* Project::FindHeroNode(std::int32_t id) const {
    return FirstOf(HeroNodes, [id](const HeroNodeItem& n) { return n.ID == id; });
}

const SoundNodeItem* Project::FindSoundNode(CellTypes cellType) const {
    return FirstOf(SoundNodes, [cellType](const SoundNodeItem& n) { return n.CellType == cellType; });
}

const BreakableWallNodeItem* Project::FindBreakableWallNode(std::int32_t tileNumber) const {
    return FirstOf(BreakableWallNodes,
                   [tileNumber](const BreakableWallNodeItem& n) { return n.TileNumber == tileNumber; });
}

const MonsterNodeItem* Project::FindMonsterNode(MonsterTypes monsterType, std::int32_t level,
                                                std::int32_t cellId) const {
    // A miss here falls through to the search by cell. With level 2 not listed for the type and
    // cellId 40, the result is the first node with CellID 40, even one of another type.
    if (level > 0) {
        if (const auto* n = FirstOf(MonsterNodes, [&](const MonsterNodeItem& m) {
                return m.MonsterType == monsterType && m.Level == level;
            }))
            return n;
    }
    // Without a positive cellId there is no second pass, so a node whose CellID is 0 cannot be
    // reached through it.
    if (cellId <= 0) return nullptr;
    return FirstOf(MonsterNodes, [cellId](const MonsterNodeItem& m) { return m.CellID == cellId; });
}

} // namespace murkhold
