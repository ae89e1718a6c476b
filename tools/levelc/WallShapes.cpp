#include "levelc/WallShapes.h"

namespace levelc {

int WallShapes::PlainWall(const Arms& a) {
    // Indexed by the arms as bits: north 1, east 2, south 4, west 8.
    static constexpr int pieces[16] = {
        15, // none: pillar
        11, // N: bottom end of a vertical run
        7,  // E: left end of a horizontal run
        3,  // N+E: bottom-left corner
        12, // S: top end of a vertical run
        5,  // N+S: vertical
        1,  // E+S: top-left corner
        13, // N+E+S: T right
        8,  // W: right end of a horizontal run
        4,  // N+W: bottom-right corner
        6,  // E+W: horizontal
        9,  // N+E+W: T up
        2,  // S+W: top-right corner
        14, // N+S+W: T left
        10, // E+S+W: T down
        16, // all four: cross
    };
    const int index = (a.north ? 1 : 0) | (a.east ? 2 : 0) | (a.south ? 4 : 0) | (a.west ? 8 : 0);
    return pieces[index];
}

int WallShapes::BreakableWall(const Arms& a) {
    if (a.north || a.south) {
        if (a.north && a.south) return 53;
        return a.south ? 12 : 11;
    }
    if (a.east || a.west) {
        if (a.east && a.west) return 54;
        return a.east ? 55 : 56;
    }
    return 63;
}

int WallShapes::Door(const Arms& doors, const Arms& walls) {
    const bool horizontal = doors.east || doors.west;
    const bool vertical = doors.north || doors.south;
    if (horizontal && vertical) return 16;
    if (horizontal) return 14;
    if (vertical) return 15;
    return walls.north && walls.south ? 15 : 14;
}

} // namespace levelc
