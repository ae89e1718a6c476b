#pragma once
// Proves that the hero can get from its start cell to an exit, by searching the situations the
// level can be in. A situation is the maze as it stands (what every layer holds), the keys in the
// hero's pocket and the part of the maze the hero can walk in; the steps between situations are
// the things the hero can choose to touch:
//  - walking: the hero moves between the four neighbours of a cell through floors, monsters
//    (they can be killed) and pickups, and takes every pickup it walks to: keys go into the pocket
//    (at most 12; potions are drunk, so they never fill it), the rest is used up;
//  - a door, with a key in the pocket: the key opens the door and every door joined to it, as the
//    game spreads the opening through neighbouring doors of the touched door's direction or of
//    both directions, and is used up;
//  - a trap cell: the trap fires once (its cells go from the trap layer) and carries out its tasks
//    as the game does: deleting the objects of its cells, or replacing them by floors, walls and
//    breakable walls (shaped 53 and 54 by their neighbours at that moment); a task skips empty
//    cells;
//  - a teleporter: the hero lands on a free cell beside the nearest other teleporter (any of them
//    when several are equally near, any one when there is only one other). Since the game picks
//    the teleporter and the side at random, the step counts only when every possible landing cell
//    leads to the same part of the maze;
//  - an exit ends the search: the level can be finished.
// Walls always stop the hero; breakable walls and generators too, unless the options allow
// shooting them (next to the hero: breaking a breakable wall also takes the plain walls beside it,
// as in the game). Reaching a cell outside the maze (no tile on any layer, or past the map's edge)
// is a fault of the level, and so is a teleporter that leads to one with no free side.
// The idle timer that opens every door after 30 seconds of standing still is not used: the proof
// never needs it.
#include "levelc/CheckReport.h"
#include "levelc/LevelModel.h"
#include "levelc/ProjectInfo.h"

namespace levelc {

struct CheckOptions {
    bool breakWalls = false;      // breakable walls can be shot away
    bool shootGenerators = false; // generators can be shot away
    int maxStates = 100000;       // situations to look at before giving up
    int start = -1;               // the hero's cell (row * width + col) instead of the start cell
    int keys = 0;                 // keys in the pocket at the start
    bool shootingSearch = true;   // also search with shooting, for leaks and items within reach
    bool stopAtWayOut = false;    // end the search at the first way out (the report then covers only
                                  // what was searched until then)
};

class LevelChecker {
public:
    static CheckReport Check(const LevelModel& level, const ProjectInfo& project,
                             const CheckOptions& options = {});
    // The level an exit of this tile leads to from level `levelId`.
    static int ExitTarget(int levelId, int exitTile);
};

} // namespace levelc
