#pragma once
// Turns a level source into the level the game reads: every map cell becomes tiles on the layers
// of the project, walls, breakable walls and doors shaped by their neighbours, floors laid under
// everything that is not a wall, and the traps with their tasks in the trap file's numbering.
//
// Shapes: a plain wall ('#', or a legend tile whose role is wall) connects to plain walls only;
// breakable walls ('%') connect to breakable walls only, doors ('=') to doors only. So a wall ends
// in a proper end piece where a door or a breakable wall begins, and still looks right once the
// door is opened or the breakable wall is shot away.
//
// Floors: cell 20 of the walls tileset mostly, with a sprinkling of 21, 22 and 23 chosen by a
// hash of the level id, row and column, so a level always looks the same and no two look alike.
// A legend tile on the floors layer replaces the floor of its cells. Walls that may go away during
// play (those a trap task works on, and those beside a breakable wall, which go with it when it is
// shot) get a floor under them too.
#include "levelc/LevelModel.h"
#include "levelc/LevelSource.h"
#include "levelc/ProjectInfo.h"

namespace levelc {

class LevelCompiler {
public:
    // Throws LevelError at the source place of the first fault: a header value missing or wrong, a
    // legend tile the project does not know, an unknown map character, no or two hero starts, a
    // maze open at the map's edge or next to a void cell, a trap without cells, a task cell outside
    // the map or holding nothing to work on.
    static LevelModel Compile(const LevelSource& source, const ProjectInfo& project);

    // The fixed tilesets and tiles the map characters stand for.
    static constexpr int WallTileset = 1;
    static constexpr int BreakableTileset = 2;
    static constexpr int ItemTileset = 3;
    static constexpr int HeroCell = 21;
    static constexpr int TrapCell = 12;

    // Layer ids by name: floors 5, walls 1, breakable 2, doors 3, traps 4, items 6; a number is
    // taken as an id. -1 for anything else.
    static int LayerIdByName(const std::string& name);
    // The floor cell id of a cell (20 to 23).
    static int FloorCell(int levelId, int row, int col);
};

} // namespace levelc
