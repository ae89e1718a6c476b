#pragma once
// The reach of a potion's blast: the block of tiles around a position that the game camera shows,
// and what a blast leaves of a monster's health.
#include "engine/core/Math.h"

namespace murkhold {

class Blast {
public:
    // The blast box around a position: half the given pixel width and height, in tiles of
    // `tilesize` pixels, about the floored position; (left, top, width, height) with a height of
    // zero or less.
    static engine::Rect Box(engine::Vector3 position, float tilesize, float pixelWidth, float pixelHeight);
    // Whether the box holds the point, edges inverted as the box is written: along x,
    // left <= x < left + width for a width of 0 or more, left + width < x <= left for a negative one;
    // the same along y (a size of exactly 0 holds nothing).
    static bool Contains(const engine::Rect& box, engine::Vector3 point);
    // The larger of the box's x and y extents (xMax - xMin, yMax - yMin).
    static float Reach(const engine::Rect& box);
    // A monster's health after a blast at `distance` with this reach and the hero's magic: the full
    // magic at distance 0, nothing from the reach on.
    static float HealthAfter(float health, float reach, float distance, float magic);
};

} // namespace murkhold
