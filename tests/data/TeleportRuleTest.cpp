#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "data/TeleportRule.h"

using namespace murkhold;
using D = DirectionTypes;

namespace {

TeleporterSpot At(int row, int column) {
    return {static_cast<float>(column), static_cast<float>(-row), row, column};
}

// Free cells of a small map: every cell but the listed ones.
struct Blocked {
    std::set<std::pair<int, int>> cells;
    int rows = 20, columns = 20;
    bool Free(int r, int c) const {
        return r >= 0 && r < rows && c >= 0 && c < columns && !cells.count({r, c});
    }
};

// A chooser from a seeded generator, drawing as the game does.
struct Seeded {
    std::mt19937 rng;
    int operator()(const std::vector<int>& weights) {
        std::discrete_distribution<int> pick(weights.begin(), weights.end());
        return pick(rng);
    }
};

} // namespace

TEST(TeleportRule, TheNearestTeleportersAndTheFirstSideTried) {
    // Two at the same distance: both are the nearest, in list order.
    const std::vector<TeleporterSpot> others{At(5, 10), At(5, 0), At(14, 14)};
    EXPECT_EQ(TeleportRule::FindClosest(others, 5, -5), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(TeleportRule::FindClosest({}, 0, 0).empty());

    // Either of the two is picked, at random; facing north-east, east is tried first and free.
    std::set<std::size_t> targets;
    Blocked open;
    auto canLand = [&](std::size_t t, D side) {
        return open.Free(others[t].row + TeleportRule::RowStep(side),
                         others[t].column + TeleportRule::ColumnStep(side));
    };
    for (unsigned seed = 0; seed < 40; ++seed) {
        Seeded rng{std::mt19937(seed)};
        auto landing = TeleportRule::Land(others, At(5, 5), D::NorthEast, canLand, rng);
        ASSERT_TRUE(landing);
        EXPECT_EQ(landing->side, D::East);
        targets.insert(landing->target);
    }
    EXPECT_EQ(targets, (std::set<std::size_t>{0, 1}));
}

TEST(TeleportRule, DrawsSidesUntilOneIsFreeAndEachSideOnce) {
    // One other teleporter with a wall to its north and floor to its east.
    const std::vector<TeleporterSpot> one{At(5, 5)};
    Blocked north{{{4, 5}}};
    auto canLand = [&](const Blocked& b) {
        return [&b, &one](std::size_t t, D side) {
            return b.Free(one[t].row + TeleportRule::RowStep(side),
                          one[t].column + TeleportRule::ColumnStep(side));
        };
    };
    std::map<D, int> sides;
    for (unsigned seed = 0; seed < 400; ++seed) {
        Seeded rng{std::mt19937(seed)};
        auto landing = TeleportRule::Land(one, At(1, 1), D::North, canLand(north), rng);
        ASSERT_TRUE(landing);
        ++sides[landing->side];
        // One unit from the target, that way.
        EXPECT_EQ(std::abs(landing->row - 5) + std::abs(landing->column - 5), 1);
    }
    EXPECT_EQ(sides.count(D::North), 0u);
    // East comes up three times as often as south (weights 3 and 1).
    EXPECT_GT(sides[D::East], 2 * sides[D::South]);
    EXPECT_EQ(TeleportRule::PossibleLandings(one, At(1, 1), D::North, canLand(north)).size(), 3u);

    // Walled in on all four sides: the next nearest takes over; with none free the hero stays.
    const std::vector<TeleporterSpot> two{At(5, 5), At(15, 15)};
    Blocked boxed{{{4, 5}, {6, 5}, {5, 4}, {5, 6}}};
    auto canLandTwo = [&](std::size_t t, D side) {
        return boxed.Free(two[t].row + TeleportRule::RowStep(side),
                          two[t].column + TeleportRule::ColumnStep(side));
    };
    Seeded rng{std::mt19937(3)};
    auto landing = TeleportRule::Land(two, At(1, 1), D::South, canLandTwo, rng);
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->target, 1u);
    EXPECT_EQ(landing->side, D::South);
    auto never = [](std::size_t, D) { return false; };
    EXPECT_FALSE(TeleportRule::Land(two, At(1, 1), D::South, never, rng));
    EXPECT_TRUE(TeleportRule::PossibleLandings(two, At(1, 1), D::South, never).empty());
}

TEST(TeleportRule, PossibleLandingsAreExactlyWhatTheDrawsGive) {
    // Two equally near targets, each walled on some sides; the checker's list must hold every
    // landing the game can draw and no other.
    const std::vector<TeleporterSpot> others{At(3, 8), At(3, 2), At(10, 5)};
    Blocked b{{{2, 8}, {3, 9}, {4, 2}, {3, 3}, {3, 1}}};
    auto canLand = [&](std::size_t t, D side) {
        return b.Free(others[t].row + TeleportRule::RowStep(side),
                      others[t].column + TeleportRule::ColumnStep(side));
    };
    for (D heading : {D::North, D::East, D::SouthWest, D::None}) {
        const auto possible = TeleportRule::PossibleLandings(others, At(3, 5), heading, canLand);
        std::set<std::pair<int, int>> expected, drawn;
        for (const TeleportLanding& l : possible)
            expected.insert({l.row, l.column});
        for (unsigned seed = 0; seed < 300; ++seed) {
            Seeded rng{std::mt19937(seed)};
            auto landing = TeleportRule::Land(others, At(3, 5), heading, canLand, rng);
            ASSERT_TRUE(landing);
            drawn.insert({landing->row, landing->column});
        }
        EXPECT_EQ(drawn, expected) << static_cast<int>(heading);
    }
}
