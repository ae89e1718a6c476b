#pragma once
// The shaped pieces the compiler picks for plain walls, breakable walls and doors from which of
// their four neighbours (north, east, south, west) belong to the same kind.
namespace levelc {

struct Arms {
    bool north = false;
    bool east = false;
    bool south = false;
    bool west = false;
};

class WallShapes {
public:
    // Wall pieces 1..16 of the walls tileset: corners 1-4, straight runs 5 and 6, ends 7, 8, 11
    // and 12, T pieces 9, 10, 13 and 14, the single pillar 15 and the cross 16.
    static int PlainWall(const Arms& arms);
    // Breakable wall pieces: a cell with a breakable neighbour above or below belongs to a
    // vertical run (53, with 12 at its top end and 11 at its bottom end); otherwise one with a
    // neighbour left or right to a horizontal run (54, with 55 at its left end and 56 at its right
    // end); a block with none is 63. The same shapes the game gives the walls that traps build.
    static int BreakableWall(const Arms& arms);
    // Doors: 14 in a horizontal run, 15 in a vertical run, 16 where both meet. A door with no door
    // beside it takes the direction of the wall it stands in (`walls`): 15 between walls above and
    // below, otherwise 14.
    static int Door(const Arms& doors, const Arms& walls);
};

} // namespace levelc
