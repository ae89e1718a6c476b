/*
 * Works out a blast in tile units: Box turns a camera size into a tile rectangle, Contains and
 * Reach measure it, and HealthAfter scales damage by distance.
 */
#include "rules/Blast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using engine::Rect;
using engine::Vector3;

namespace murkhold {

Rect Blast::Box(Vector3 position, float tilesize, float pixelWidth, float pixelHeight) {
    const float hw = pixelWidth * 0.5f / tilesize, hh = pixelHeight * 0.5f / tilesize;
    const float fx = std::floor(position.x), fy = std::floor(position.y);
    auto whole = [](float v) { return static_cast<std::int32_t>(std::trunc(static_cast<double>(v))); };
    // Edges are cut toward zero. Position (10.5, 7.2) with 1280x704 pixels and 64-pixel tiles
    // gives (0, 12, 20, -11).
    const std::int32_t left = whole(fx - hw), top = whole(fy + hh), right = whole(fx + hw),
                       bottom = whole(fy - hh);
    return Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                static_cast<float>(bottom - top));
}

bool Blast::Contains(const Rect& box, Vector3 point) {
    auto along = [](float start, float size, float v) {
        if (size >= 0) return start <= v && v < start + size;
        return start + size < v && v <= start;
    };
    return along(box.x, box.width, point.x) && along(box.y, box.height, point.y);
}

float Blast::Reach(const Rect& box) { return std::max(box.xMax() - box.xMin(), box.yMax() - box.yMin()); }

float Blast::HealthAfter(float health, float reach, float distance, float magic) {
    // The test also keeps a zero reach out of the division. Health 100, reach 20, distance 5 and
    // magic 40 leave 70.
    if (!(distance < reach)) return health;
    return health + (100 - (100 / reach) * distance) * (magic / -100);
}

} // namespace murkhold
