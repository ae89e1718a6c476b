/*
 * Works in eight compass sectors: it turns the bearing between two points into a sector, a sector
 * into a step or a point just beyond an object's outline, and such points into linecasts that tell
 * whether the way is free. Angles run clockwise from north, with y pointing up. Nothing is kept
 * between calls; the span overloads fill the caller's buffer and the vector overloads wrap them.
 */
#include "geometry/Bearings.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "geometry/LocationComponent.h"

namespace murkhold {
namespace {

using D = DirectionTypes;
using engine::Vector2;

// The numbers 1 to 8 map to indices 0 to 7 of the Directions table, so this test must precede the
// indexing.
bool IsOneOfEight(D d) { return ToInt(d) >= 1 && ToInt(d) <= 8; }

} // namespace

Vector2 Bearings::DirectionVector(D direction, float speed, float timestep) {
    if (!IsOneOfEight(direction)) return Vector2::zero();
    return Directions[static_cast<std::size_t>(ToInt(direction) - 1)] * speed * timestep;
}

// Reports which axes are in use, without a sign: North and South both give vspeed 1, and a
// diagonal gives 1 on both. A value that is no direction leaves both at 0.
void Bearings::DirectionToSpeed(D direction, float& hspeed, float& vspeed) {
    hspeed = 0;
    vspeed = 0;
    if (isVertical(direction)) {
        vspeed = 1;
    } else if (isHorizontal(direction)) {
        hspeed = 1;
    } else if (isDiagonal(direction)) {
        hspeed = 1;
        vspeed = 1;
    }
}

bool Bearings::isLeft(D d) { return d == D::West || d == D::NorthWest || d == D::SouthWest; }
bool Bearings::isRight(D d) { return d == D::NorthEast || d == D::East || d == D::SouthEast; }
bool Bearings::isUp(D d) { return d == D::North || d == D::NorthWest || d == D::NorthEast; }
bool Bearings::isDown(D d) { return d == D::South || d == D::SouthWest || d == D::SouthEast; }
// Pure directions only, unlike isLeft and its companions, which include diagonals: NorthWest is
// left and up, but neither horizontal nor vertical.
bool Bearings::isHorizontal(D d) { return d == D::West || d == D::East; }
bool Bearings::isVertical(D d) { return d == D::North || d == D::South; }
bool Bearings::isDiagonal(D d) {
    return d == D::NorthEast || d == D::SouthEast || d == D::SouthWest || d == D::NorthWest;
}

// Each sector spans 45 degrees, leaving out its lower bound and including its upper one: 68 is
// NorthEast, 68.1 is East.
DirectionTypes Bearings::SectorOf(double t) {
    if (t > 293 && t <= 338) return D::NorthWest;
    if (t > 248 && t <= 293) return D::West;
    if (t > 203 && t <= 248) return D::SouthWest;
    if (t > 158 && t <= 203) return D::South;
    if (t > 113 && t <= 158) return D::SouthEast;
    if (t > 68 && t <= 113) return D::East;
    if (t > 23 && t <= 68) return D::NorthEast;
    // North wraps round zero, from 338 up to 360 and on to 23, so its two halves are joined by
    // "or" where the others use "and".
    if (t > 338 || t <= 23) return D::North;
    return D::None; // not a number
}

// Only x and y count. Two equal points are no special case: atan2(0, 0) is 0, which ends up as
// East.
Direction Bearings::DirectionToTarget(engine::Vector3 centerPt, engine::Vector3 targetPt) {
    // The differences in single precision, then the angle in double precision with the single-
    // precision degree factor, so that the sector bounds fall where the game has always put them.
    const float dxf = targetPt.x - centerPt.x;
    const float dyf = targetPt.y - centerPt.y;
    const double dx = dxf, dy = dyf;
    // Subtracting a quarter turn puts zero at north, still counting anticlockwise.
    double a = (std::atan2(dy, dx) - 1.5707963267948966) * static_cast<double>(57.29578f);
    if (a < 0) a += 360;
    // Mirrors the angle to run clockwise. For a target due east, atan2 gives 0, the line above
    // about -90, the wrap 270, and this 90, which is East. Due north comes out as 360, not 0, and
    // is still North.
    const double theta = std::fabs(a - 360);
    const D sector = SectorOf(theta);
    return Direction{ToInt(sector), theta, sector};
}

std::vector<DirectionTypes> Bearings::CalculateDirections(const engine::GameObject& source,
                                                          const engine::GameObject& target,
                                                          float movementstep, D currentdirection, D& cd) {
    D list[6];
    const int n = CalculateDirections(source, target, movementstep, currentdirection, cd, list);
    return std::vector<D>(list, list + n);
}

// Ranks the directions towards the target: the sector itself, its two neighbours, then the two at
// right angles to it. The three that lead away are left out. `cd` receives the sector.
int Bearings::CalculateDirections(const engine::GameObject& source, const engine::GameObject& target,
                                  float /*movementstep*/, D currentdirection, D& cd, std::span<D, 6> out) {
    const Direction d = DirectionToTarget(source.transform().position(), target.transform().position());
    cd = d.DirectionType;
    auto five = [&out](D a, D b, D c, D e, D f) {
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = e;
        out[4] = f;
        return 5;
    };
    int n = 0;
    switch (d.DirectionType) {
    case D::North:
        n = five(D::North, D::NorthWest, D::NorthEast, D::West, D::East);
        break;
    case D::NorthEast:
        n = five(D::NorthEast, D::East, D::North, D::NorthWest, D::SouthEast);
        break;
    case D::East:
        n = five(D::East, D::NorthEast, D::SouthEast, D::North, D::South);
        break;
    case D::SouthEast:
        n = five(D::SouthEast, D::East, D::South, D::SouthWest, D::NorthEast);
        break;
    case D::South:
        n = five(D::South, D::SouthWest, D::SouthEast, D::West, D::East);
        break;
    case D::SouthWest:
        n = five(D::SouthWest, D::West, D::South, D::NorthWest, D::SouthEast);
        break;
    case D::West:
        n = five(D::West, D::NorthWest, D::SouthWest, D::North, D::South);
        break;
    case D::NorthWest:
        n = five(D::NorthWest, D::West, D::North, D::NorthEast, D::SouthWest);
        break;
    default:
        break;
    }
    // The current direction goes last as a fallback and may repeat one of the five. Without a
    // sector n is 0 and it is the only entry; otherwise it fills the sixth and last slot.
    out[static_cast<std::size_t>(n)] = currentdirection;
    return n + 1;
}

// Takes the object's edge or corner on that side and moves it out by the step. Straight directions
// keep the centre's other coordinate: centre (10, 5), top at 5.5 and a step of (0, 0.1) give (10,
// 5.6) for North. A value that is no direction gives the world origin.
Vector2 Bearings::DirectionToLocationVector(D direction, const LocationComponent& location, float speed,
                                            float timestep) {
    const Vector2 v = DirectionVector(direction, speed, timestep);
    switch (direction) {
    case D::North:
        return {location.Centre().x, location.TopCentre().y + v.y};
    case D::NorthEast:
        return location.TopRight() + v;
    case D::East:
        return {location.RightCentre().x + v.x, location.Centre().y};
    case D::SouthEast:
        return location.BottomRight() + v;
    case D::South:
        return {location.Centre().x, location.BottomCentre().y + v.y};
    case D::SouthWest:
        return location.BottomLeft() + v;
    case D::West:
        return {location.LeftCentre().x + v.x, location.Centre().y};
    case D::NorthWest:
        return location.TopLeft() + v;
    default:
        return Vector2::zero();
    }
}

std::vector<Linecast> Bearings::DirectionToLinecasts(D direction, const LocationComponent& location,
                                                     float speed, float time) {
    Linecast three[3];
    const int n = DirectionToLinecasts(direction, location, speed, time, three);
    return std::vector<Linecast>(three, three + n);
}

int Bearings::DirectionToLinecasts(D direction, const LocationComponent& location, float speed, float time,
                                   std::span<Linecast, 3> out) {
    if (!IsOneOfEight(direction)) return 0;
    // The direction itself and its two neighbours, anticlockwise neighbour first.
    const int d = ToInt(direction);
    // Steps round the circle within 1 to 8: for 1 the neighbours are 8 and 2, for 8 they are 7 and
    // 1.
    const D around[3] = {FromInt<D>((d + 6) % 8 + 1), direction, FromInt<D>(d % 8 + 1)};
    // All three lines start at the object's centre, so its own collider can be among the hits;
    // IsValidDirection takes `self` for that reason.
    const Vector2 centre = location.Centre();
    for (int i = 0; i < 3; ++i)
        out[static_cast<std::size_t>(i)] = {centre,
                                            DirectionToLocationVector(around[i], location, speed, time)};
    return 3;
}

// The way is free when nothing but `self` is hit; with a null `self` any hit blocks it. The buffer
// needs room for at least two hits when `self` is given, as a single slot could be taken up by
// `self`.
bool Bearings::IsValidDirection(Vector2 start, Vector2 finish, ModeType mode,
                                std::span<engine::RaycastHit2D> hits, unsigned mask,
                                const engine::Collider2D* self) {
    if (mode == ModeType::Debug) engine::Debug::DrawLine(start, finish, engine::Color::green(), 0.25f);
    const int n =
        engine::Physics2D::Linecast(start, finish, mask, hits.data(), static_cast<int>(hits.size()));
    for (int i = 0; i < n; ++i)
        if (!self || hits[static_cast<std::size_t>(i)].collider != self) return false;
    return true;
}

bool Bearings::CollisionLine2D(float degrees, Vector2 start, float length, ModeType mode, float duration,
                               std::span<const std::string> collisiontags) {
    const double r = static_cast<double>(degrees * 0.017453292f);
    // Sine goes with x and cosine with y because 0 degrees points up: 90 degrees from (2, 3) with
    // length 4 ends at (6, 3).
    const Vector2 end{static_cast<float>(start.x + std::sin(r) * length),
                      static_cast<float>(start.y + std::cos(r) * length)};
    if (mode == ModeType::Debug) engine::Debug::DrawLine(start, end, engine::Color::blue(), duration);
    const engine::RaycastHit2D hit = engine::Physics2D::Linecast(start, end);
    if (!hit) return false;
    // Without a tag list any hit counts.
    if (collisiontags.empty()) return true;
    const std::string& tag = hit.gameObject->tag();
    // The object's tag is looked for inside each entry, not the other way round, so one entry may
    // hold several tags: "Wall,Door" matches an object tagged "Door".
    for (const std::string& entry : collisiontags)
        if (entry.find(tag) != std::string::npos) return !entry.empty();
    return false;
}

// An offset from the centre, not a position: width 4 and height 2 give (2, 1) for NorthEast and
// (0, -1) for South. A value that is no direction gives the centre itself.
Vector2 Bearings::CalculateEdgePosition(D direction, float width, float height) {
    const float w = width / 2, h = height / 2;
    switch (direction) {
    case D::North:
        return {0, h};
    case D::NorthEast:
        return {w, h};
    case D::East:
        return {w, 0};
    case D::SouthEast:
        return {w, -h};
    case D::South:
        return {0, -h};
    case D::SouthWest:
        return {-w, -h};
    case D::West:
        return {-w, 0};
    case D::NorthWest:
        return {-w, h};
    default:
        return Vector2::zero();
    }
}

} // namespace murkhold
