#pragma once
// Sliding round wall corners, as players of tile-based games expect. A round body walking straight
// (north, east, south or west) that a wall ahead blocks over only a small part of its width is
// nudged sideways, towards the free side, until it clears the corner; a body that walks straight
// into a wall, or whose way ahead is too narrow for it, is not nudged and the wall stops it.
//
// The walls are found with line casts ahead of the body against a layer mask, so doors and
// breakable walls count like walls.
#include "engine/core/Math.h"

namespace murkhold {

class CornerSlide {
public:
    // How much of the body's width (world units, a cell is 1) a corner may cover and still be slid
    // past. A third of a cell, and a little more: a hero of 0.8 cells then enters a corridor one
    // cell wide from anywhere within 0.45 of its middle.
    static constexpr float MaxOverlap = 0.36f;
    // How far ahead of the body's edge a wall counts as in the way.
    static constexpr float Reach = 0.08f;

    // The movement to make instead of `movement` (a step per unit of speed, as the hero's direction
    // gives it) for a circle at `centre` with `radius` moving `step` world units per unit of
    // movement: the same movement when nothing is to be done, or a sideways movement (no longer
    // than what clears the corner) when the body is to be nudged round a corner.
    static engine::Vector2 Adjust(engine::Vector2 centre, float radius, engine::Vector2 movement, float step,
                                  unsigned wallMask);

    // The part of the body's width (from its side, in world units) that walls ahead cover, seen
    // from the low side (-1: west or south of the direction's axis) or the high side (+1); 0 when
    // that side is free, the whole width when the body is blocked across it.
    static float Covered(engine::Vector2 centre, float radius, engine::Vector2 forward, float side,
                         unsigned wallMask);
};

} // namespace murkhold
