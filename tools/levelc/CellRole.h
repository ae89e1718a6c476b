#pragma once
// The role of a tileset cell (the project files' "celltypeid") and the door orientations of the door
// definitions, with what the level compiler asks of them.
#include <string_view>

#include "data/Vocabulary.h"

namespace levelc {

// The game's own enumerations: the compiler reads and writes the same numbers.
using CellRole = murkhold::CellTypes;
using DoorType = murkhold::DoorTypes;

// Cells of these roles become a scene object that the level cell refers to (and that traps can
// delete); exits, enemies and the hero's start leave their cell without one.
constexpr bool BuildsObject(CellRole role) {
    switch (role) {
    case CellRole::IsFloor:
    case CellRole::IsWall:
    case CellRole::IsBreakableWall:
    case CellRole::IsDoor:
    case CellRole::IsTreasure:
    case CellRole::IsFood:
    case CellRole::IsCider:
    case CellRole::IsKey:
    case CellRole::IsPotion:
    case CellRole::IsTeleporter:
    case CellRole::IsGenerator:
    case CellRole::IsTrap:
    case CellRole::IsPoison:
        return true;
    default:
        return false;
    }
}

// Things the hero takes by walking into them.
constexpr bool IsPickup(CellRole role) {
    return role == CellRole::IsTreasure || role == CellRole::IsFood || role == CellRole::IsCider ||
           role == CellRole::IsKey || role == CellRole::IsPotion || role == CellRole::IsPoison;
}

constexpr std::string_view RoleName(CellRole role) {
    switch (role) {
    case CellRole::IsFloor:
        return "floor";
    case CellRole::IsWall:
        return "wall";
    case CellRole::IsBreakableWall:
        return "breakable wall";
    case CellRole::IsDoor:
        return "door";
    case CellRole::IsTreasure:
        return "treasure";
    case CellRole::IsFood:
        return "food";
    case CellRole::IsCider:
        return "cider";
    case CellRole::IsKey:
        return "key";
    case CellRole::IsPotion:
        return "potion";
    case CellRole::IsAmulet:
        return "amulet";
    case CellRole::IsTeleporter:
        return "teleporter";
    case CellRole::IsExit:
        return "exit";
    case CellRole::IsGenerator:
        return "generator";
    case CellRole::IsEnemy:
        return "monster";
    case CellRole::IsPlayer:
        return "hero start";
    case CellRole::IsTrap:
        return "trap";
    case CellRole::IsPoison:
        return "poison";
    default:
        return "nothing";
    }
}

} // namespace levelc
