#pragma once
// Where a teleporter sends the hero, over any grid: the game draws the chances with its random
// generator, the level checker walks every way the draws can fall (PossibleLandings), so both follow
// one rule.
//
// The target is the nearest other teleporter (one of the equally near ones at random). The hero
// lands on a free cell beside it, in one of the four main directions: with several other
// teleporters the hero's own direction (diagonals folded onto east and west) is tried first, and
// the other sides are drawn at random, east most often; with a single other teleporter every side
// is drawn. Each side is tried once: a target with no free side gives way to the next nearest
// teleporter, and when no teleporter has a free side the hero stays where it is.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/Vocabulary.h"

namespace murkhold {

// A teleporter on the grid: its world position (x = column, y = -row) and its cell.
struct TeleporterSpot {
    float x = 0;
    float y = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
};

struct TeleportLanding {
    std::size_t target = 0; // index into the list of other teleporters
    DirectionTypes side = DirectionTypes::None;
    std::int32_t row = 0; // the cell the hero lands on
    std::int32_t column = 0;
    bool operator==(const TeleportLanding&) const = default;
};

class TeleportRule {
public:
    // The four sides in the order of their weights below.
    static constexpr std::array<DirectionTypes, 4> Sides{DirectionTypes::North, DirectionTypes::East,
                                                         DirectionTypes::South, DirectionTypes::West};
    // How often each side comes up in a draw: with one other teleporter a direction 1..8 is drawn and
    // folded (north 1, east 3, south 1, west 3 in 8); after a failed first try with several, 1..7.
    static constexpr std::array<int, 4> SingleTargetWeights{1, 3, 1, 3};
    static constexpr std::array<int, 4> RedrawWeights{1, 3, 1, 2};

    // The eight directions folded onto four; diagonals onto east and west, anything else None.
    static constexpr DirectionTypes Fold(DirectionTypes d) {
        switch (d) {
        case DirectionTypes::North:
            return DirectionTypes::North;
        case DirectionTypes::NorthEast:
        case DirectionTypes::East:
        case DirectionTypes::SouthEast:
            return DirectionTypes::East;
        case DirectionTypes::South:
            return DirectionTypes::South;
        case DirectionTypes::SouthWest:
        case DirectionTypes::West:
        case DirectionTypes::NorthWest:
            return DirectionTypes::West;
        default:
            return DirectionTypes::None;
        }
    }

    // The grid step (rows grow southwards) of a main direction.
    static constexpr std::int32_t RowStep(DirectionTypes d) {
        return d == DirectionTypes::North ? -1 : d == DirectionTypes::South ? 1 : 0;
    }
    static constexpr std::int32_t ColumnStep(DirectionTypes d) {
        return d == DirectionTypes::East ? 1 : d == DirectionTypes::West ? -1 : 0;
    }

    // Every teleporter at the smallest distance from (x, y), in list order; equal means exactly
    // equal. `only` (when given) limits the look to those indexes.
    static std::vector<std::size_t> FindClosest(const std::vector<TeleporterSpot>& teleporters, float x,
                                                float y, const std::vector<std::size_t>* only = nullptr) {
        std::vector<std::size_t> result;
        bool any = false;
        float best = 0;
        auto consider = [&](std::size_t i) {
            const float dx = teleporters[i].x - x, dy = teleporters[i].y - y;
            const float d = Length(dx, dy);
            if (!any || d < best) {
                any = true;
                best = d;
                result.clear();
                result.push_back(i);
            } else if (d == best) {
                result.push_back(i);
            }
        };
        if (only)
            for (std::size_t i : *only)
                consider(i);
        else
            for (std::size_t i = 0; i < teleporters.size(); ++i)
                consider(i);
        return result;
    }

    // CanLand: bool(target index, side), whether the hero can land beside that teleporter on that
    // side (the cell must be on the map and free). Chooser: int(const std::vector<int>& weights)
    // gives an index whose weight is above 0, each with a chance in proportion to its weight.
    template <class CanLand, class Chooser>
    static std::optional<TeleportLanding> Land(const std::vector<TeleporterSpot>& others,
                                               const TeleporterSpot& from, DirectionTypes heroDirection,
                                               CanLand&& canLand, Chooser&& choose) {
        std::vector<std::size_t> remaining(others.size());
        for (std::size_t i = 0; i < others.size(); ++i)
            remaining[i] = i;
        const bool single = others.size() == 1;
        while (!remaining.empty()) {
            std::vector<std::size_t> closest = FindClosest(others, from.x, from.y, &remaining);
            while (!closest.empty()) {
                std::size_t pick = 0;
                if (closest.size() > 1)
                    pick = static_cast<std::size_t>(choose(std::vector<int>(closest.size(), 1)));
                const std::size_t target = closest[pick];
                const TeleporterSpot& t = others[target];
                std::array<int, 4> weights = single ? SingleTargetWeights : RedrawWeights;
                auto tryFree = [&](DirectionTypes side) -> std::optional<TeleportLanding> {
                    if (!canLand(target, side)) return std::nullopt;
                    return TeleportLanding{target, side, t.row + RowStep(side), t.column + ColumnStep(side)};
                };
                if (!single) {
                    const DirectionTypes first = Fold(heroDirection);
                    for (std::size_t s = 0; s < Sides.size(); ++s)
                        if (Sides[s] == first) {
                            if (auto landing = tryFree(first)) return landing;
                            weights[s] = 0;
                        }
                }
                for (;;) {
                    std::vector<int> w(weights.begin(), weights.end());
                    if (std::all_of(w.begin(), w.end(), [](int v) { return v <= 0; })) break;
                    const auto s = static_cast<std::size_t>(choose(w));
                    if (auto landing = tryFree(Sides[s])) return landing;
                    weights[s] = 0;
                }
                closest.erase(closest.begin() + static_cast<std::ptrdiff_t>(pick));
                remaining.erase(std::find(remaining.begin(), remaining.end(), target));
            }
        }
        return std::nullopt;
    }

    // Every landing the draws of Land can give (each once, in the order first found); empty when the
    // hero stays where it is.
    template <class CanLand>
    static std::vector<TeleportLanding> PossibleLandings(const std::vector<TeleporterSpot>& others,
                                                         const TeleporterSpot& from,
                                                         DirectionTypes heroDirection, CanLand&& canLand) {
        std::vector<TeleportLanding> found;
        // The draws of one run, as (chosen index, the indexes it could have been), replayed and then
        // moved on like an odometer until every sequence of draws has been walked.
        std::vector<std::pair<std::size_t, std::vector<std::size_t>>> draws;
        for (;;) {
            std::size_t depth = 0;
            auto choose = [&](const std::vector<int>& weights) {
                if (depth == draws.size()) {
                    std::vector<std::size_t> options;
                    for (std::size_t i = 0; i < weights.size(); ++i)
                        if (weights[i] > 0) options.push_back(i);
                    draws.push_back({0, std::move(options)});
                }
                const auto& d = draws[depth++];
                return static_cast<int>(d.second[d.first]);
            };
            const std::optional<TeleportLanding> landing = Land(others, from, heroDirection, canLand, choose);
            draws.resize(depth);
            if (landing && std::find(found.begin(), found.end(), *landing) == found.end())
                found.push_back(*landing);
            while (!draws.empty() && draws.back().first + 1 >= draws.back().second.size())
                draws.pop_back();
            if (draws.empty()) return found;
            ++draws.back().first;
        }
    }

private:
    // As the game measures the distance between two positions (in single precision).
    static float Length(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }
};

} // namespace murkhold
