#pragma once
// The movement geometry shared by the hero and the monsters: the step of each of the eight compass
// directions, the bearing and sector from one point to another, the directions a monster tries to
// approach the hero, the probe lines sent out of a sprite box before a move, and line tests against
// the physics layers.
//
// Coordinates: x grows to the east, y to the north. Bearings are degrees clockwise from north.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "geometry/Direction.h"
#include "geometry/Linecast.h"

namespace engine {
class GameObject;
}

namespace murkhold {

class LocationComponent;

class Bearings {
public:
    // Unit steps indexed by direction - 1 (North first, clockwise). Diagonals are not normalised: a
    // diagonal step is sqrt(2) times as long as a straight one.
    static constexpr std::array<engine::Vector2, 8> Directions = {{
        {0, 1},
        {1, 1},
        {1, 0},
        {1, -1},
        {0, -1},
        {-1, -1},
        {-1, 0},
        {-1, 1},
    }};

    // Directions[direction - 1] x speed x timestep; the zero vector for None or a value that is not
    // one of the eight.
    static engine::Vector2 DirectionVector(DirectionTypes direction, float speed, float timestep);
    // Unsigned speed factors for the monster's animator: (0, 1) north and south, (1, 0) east and west,
    // (1, 1) the diagonals, (0, 0) anything else.
    static void DirectionToSpeed(DirectionTypes direction, float& hspeed, float& vspeed);

    static bool isLeft(DirectionTypes d);
    static bool isRight(DirectionTypes d);
    static bool isUp(DirectionTypes d);
    static bool isDown(DirectionTypes d);
    static bool isHorizontal(DirectionTypes d);
    static bool isVertical(DirectionTypes d);
    static bool isDiagonal(DirectionTypes d);

    // The sector in which the target lies as seen from the centre (z is ignored). A target straight
    // north has the bearing 360; a target on the centre itself gives East (90).
    static Direction DirectionToTarget(engine::Vector3 centerPt, engine::Vector3 targetPt);
    // The sector of a bearing in (0, 360]: upper bounds inclusive (338 is NorthWest, 23 North, 68
    // NorthEast); None when the bearing is not a number.
    static DirectionTypes SectorOf(double bearing);

    // The directions to try, best first, to approach the target from the source (compared by their
    // positions); the caller's present direction is always appended last. `cd` receives the target's
    // sector. `movementstep` plays no part.
    static std::vector<DirectionTypes>
    CalculateDirections(const engine::GameObject& source, const engine::GameObject& target,
                        float movementstep, DirectionTypes currentdirection, DirectionTypes& cd);
    // The same candidates into the caller's buffer (nothing is allocated); how many were written.
    static int CalculateDirections(const engine::GameObject& source, const engine::GameObject& target,
                                   float movementstep, DirectionTypes currentdirection, DirectionTypes& cd,
                                   std::span<DirectionTypes, 6> out);

    // The end of a probe line for a step in `direction`: the point of the sprite box on that side,
    // pushed on by DirectionVector(direction, speed, timestep). The zero vector for None.
    static engine::Vector2 DirectionToLocationVector(DirectionTypes direction,
                                                     const LocationComponent& location, float speed,
                                                     float timestep);
    // Three probe lines from the box's centre towards the direction and its two neighbours; empty for
    // None or a value that is not one of the eight.
    static std::vector<Linecast> DirectionToLinecasts(DirectionTypes direction,
                                                      const LocationComponent& location, float speed,
                                                      float time);
    // The same lines into the caller's buffer, for the per-step probes (nothing is allocated); how
    // many were written (3, or 0).
    static int DirectionToLinecasts(DirectionTypes direction, const LocationComponent& location, float speed,
                                    float time, std::span<Linecast, 3> out);

    // True when the segment hits nothing on the layers of `mask`. Uses the caller's hit buffer (the
    // actors keep a buffer of one), so nothing is allocated. In Debug mode the segment is drawn green
    // for 0.25 seconds first.
    // With `self`, a collider of the prober's own (where the segment starts) is no obstacle: the
    // buffer must then hold two hits, so that the nearest other hit is kept beside it.
    static bool IsValidDirection(engine::Vector2 start, engine::Vector2 finish, ModeType mode,
                                 std::span<engine::RaycastHit2D> hits, unsigned mask,
                                 const engine::Collider2D* self = nullptr);
    // Casts `length` units from `start` on bearing `degrees` against the default layers. Nothing hit:
    // false. Something hit and no tags given: true. Otherwise true when the first entry of the list
    // that contains the hit object's tag (ordinal, case-sensitive) is not empty. In Debug mode the
    // segment is drawn blue for `duration` seconds first.
    static bool CollisionLine2D(float degrees, engine::Vector2 start, float length, ModeType mode,
                                float duration, std::span<const std::string> collisiontags = {});

    // The offset from a box's centre to the middle of its side or its corner in that direction; the
    // zero vector for None.
    static engine::Vector2 CalculateEdgePosition(DirectionTypes direction, float width, float height);
};

} // namespace murkhold
