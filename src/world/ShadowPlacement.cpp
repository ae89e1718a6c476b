// Wall shadows: the part of the level builder that give every wall of the wall layer
// its drop shadows once a level is built. Light comes from the south-west, so a wall darkens the
// bottom of the cell above it, the left of the cell to its right and the corner between them; which
// of those pieces show depends on the wall's own piece and on the walls around it.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "world/DetailComponent.h"
#include "world/LevelBuilder.h"

namespace murkhold {
using engine::GameObject;

namespace {

bool In(std::optional<std::int32_t> t, std::initializer_list<std::int32_t> set) {
    if (!t) return false;
    for (std::int32_t v : set)
        if (*t == v) return true;
    return false;
}

// Walls whose piece already darkens the corner above right of a wall below them.
constexpr std::initializer_list<std::int32_t> kCoversInnerCorner = {1, 3, 4, 6, 7, 8, 9, 10, 11, 13, 15, 16};

} // namespace

std::optional<std::int32_t> LevelBuilder::FindTileNumber(const LayerItem& layer, std::int32_t row,
                                                         std::int32_t column) {
    if (!layer.cells.Inside(row, column)) return std::nullopt;
    const CellItem* cell = layer.cells.At(row, column);
    if (!cell) return std::nullopt;
    GameObject* obj = cell->SceneObject.get();
    if (!obj) return std::nullopt;
    const auto* detail = obj->GetComponent<DetailComponent>();
    if (!detail || detail->CellType() != CellTypes::IsWall) return std::nullopt;
    return detail->TileNumber();
}

bool LevelBuilder::IsEmptyTile(const LayerItem& layer, std::int32_t row, std::int32_t column) {
    if (!layer.cells.Inside(row, column)) return false;
    const CellItem* cell = layer.cells.At(row, column);
    return cell && cell->tilesetid == 0 && cell->cellid == 0;
}

void LevelBuilder::AddShadows(LevelItem& level) {
    const LayerItem* walls = level.FindLayer(1);
    if (!walls) return;
    // Only the cells the file holds: a row holds its cells from column 0 on, so the first position
    // without a cell ends it. A map may claim far more cells than it has.
    const std::int32_t rows = std::min(level.mapheight, walls->cells.FilledRows());
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < level.mapwidth; ++c) {
            const CellItem* cell = walls->cells.At(r, c);
            if (!cell) break;
            GameObject* obj = cell->SceneObject.get();
            if (!obj) continue;
            const auto* detail = obj->GetComponent<DetailComponent>();
            if (!detail || detail->CellType() != CellTypes::IsWall) continue;
            const std::int32_t t = detail->TileNumber();
            if (t < 1 || t > 17) continue;
            AddWallShadows(obj, *walls, t, r, c);
        }
}

void LevelBuilder::AddWallShadows(GameObject* wall, const LayerItem& layer, std::int32_t t, std::int32_t r,
                                  std::int32_t c) {
    const std::int32_t width = layer.cells.Columns();
    auto T = [&](std::int32_t dr, std::int32_t dc) { return FindTileNumber(layer, r + dr, c + dc); };
    auto E = [&](std::int32_t dr, std::int32_t dc) { return IsEmptyTile(layer, r + dr, c + dc); };
    const auto N = T(-1, 0), S = T(1, 0), L = T(0, -1), NE = T(-1, 1), SW = T(1, -1);
    auto piece = [&](int number, float x, float y) {
        AddShadow(wall, "Prefabs/Objects/Shadows/Large/Shadow" + std::to_string(number), "Shadow", {x, y, 0});
    };
    auto northRule = [&] {
        if (r >= 1 && !E(-1, 0)) piece(5, 0, 1);
    };
    auto eastRule = [&] {
        if (c < width - 1) piece(7, 1, 0);
    };
    auto tile16 = [&] {
        if (!NE) piece(8, 1, 1);
    };

    switch (t) {
    case 1:
        if (SW == 1) piece(34, 0, 0);
        if (r >= 1 && !E(0, -1)) piece(2, 0, 1);
        break;
    case 2:
        if (S == 3) {
            if (!In(L, {3, 9})) piece(5, 0, 1);
            piece(3, 1, 1);
        } else if (S == 9) {
            if (L == 1) piece(5, 0, 1);
            piece(3, 1, 1);
        } else if (S == 13) {
            if (L == 6) piece(5, 0, 1);
            piece(3, 1, 1);
        } else if (S == 16) {
            if (L == 10) piece(5, 0, 1);
            piece(3, 1, 1);
        } else if (In(L, {3, 9, 13, 16})) {
            piece(3, 1, 1);
            piece(7, 1, 0);
        } else if (r >= 1 && !E(-1, 0)) {
            piece(5, 0, 1);
            piece(3, 1, 1);
            piece(7, 1, 0);
        }
        break;
    case 3:
        if (!In(N, kCoversInnerCorner)) piece(8, 1, 1);
        break;
    case 4:
        if (In(L, {1, 10, 13, 16})) piece(33, 0, 0);
        if (c < width - 1) piece(4, 1, 0);
        break;
    case 5:
        if (In(S, {3, 13})) break;
        if (In(S, {9, 16})) {
            piece(34, 0, 0);
            break;
        }
        if (In(S, {4, 14})) piece(34, 0, 0);
        eastRule();
        break;
    case 6:
    case 17: // the alternative horizontal piece shades as the ordinary one
        if (In(L, {3, 9})) break;
        if (In(L, {13, 16})) {
            piece(33, 0, 0);
            break;
        }
        if (In(L, {1, 10})) piece(33, 0, 0);
        northRule();
        break;
    case 7:
        piece(2, 0, 1);
        break;
    case 8:
        if (In(L, {13, 16})) {
            piece(33, 0, 0);
        } else if (L == 3) {
        } else if (L == 1) {
            piece(33, 0, 0);
            piece(5, 0, 1);
        } else {
            piece(5, 0, 1);
        }
        piece(3, 1, 1);
        piece(4, 1, 0);
        break;
    case 9:
        if (In(L, {1, 10, 13, 16})) piece(33, 0, 0);
        tile16();
        break;
    case 10:
        if (In(L, {3, 9, 13, 16})) break;
        if (r >= 1) piece(5, 0, 1);
        break;
    case 11:
        piece(4, 1, 0);
        break;
    case 12:
        if (S == 13) break;
        if (In(S, {3, 9, 16})) {
            piece(34, 0, 0);
            piece(2, 0, 1);
            piece(3, 1, 1);
        } else if (S == 14) {
            piece(34, 0, 0);
            piece(2, 0, 1);
            piece(3, 1, 1);
            piece(7, 1, 0);
        } else {
            piece(2, 0, 1);
            piece(3, 1, 1);
            piece(7, 1, 0);
        }
        break;
    case 13:
        if (In(S, {14, 16})) piece(34, 0, 0);
        if (!In(N, kCoversInnerCorner) && !E(-1, 1)) piece(8, 1, 1);
        break;
    case 14:
        if (In(S, {3, 16})) break;
        eastRule();
        break;
    case 15:
        piece(2, 0, 1);
        piece(3, 1, 1);
        piece(4, 1, 0);
        break;
    case 16:
        tile16();
        break;
    default:
        break;
    }
}

} // namespace murkhold
