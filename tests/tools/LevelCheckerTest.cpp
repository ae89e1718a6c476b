#include <gtest/gtest.h>

#include <filesystem>

#include "levelc/LevelChecker.h"
#include "levelc/LevelXmlReader.h"
#include "tools/LevelKit.h"

using namespace levelc;
using levelkit::ArcadeProject;
using levelkit::Compile;

namespace {

// The items these tests use, as the shipped legend names them.
const std::string Items = "> = 3 1 items\n6 = 3 2 items\n$ = 3 5 items\nk = 3 6 items\nf = 3 8 items\n"
                          "* = 3 13 items\nG = 3 22 items\n";

std::string Source(const std::string& map, const std::string& legend = "", const std::string& traps = "") {
    return levelkit::Source(map, Items + legend, traps);
}

CheckReport CheckText(const std::string& text, const CheckOptions& options = {}) {
    return LevelChecker::Check(Compile(text), ArcadeProject(), options);
}

bool PlanMentions(const CheckReport& report, const std::string& words) {
    for (const std::string& step : report.plan)
        if (step.find(words) != std::string::npos) return true;
    return false;
}

bool HasProblem(const CheckReport& report, const std::string& words) {
    for (const std::string& p : report.problems)
        if (p.find(words) != std::string::npos) return true;
    return false;
}

// Doors given by their piece: h horizontal, v vertical, B both.
const std::string DoorLegend = "h = 3 14 doors\nv = 3 15 doors\nB = 3 16 doors\n";

} // namespace

// A key opens the door it touches and the doors joined to it of the same direction or of both,
// and stops at a door of the other direction.
TEST(LevelChecker, AKeyOpensTheJoinedRunOfItsDirectionOnly) {
    const std::string passage = "#######h#\n#######B#\n#######v#\n#>......#\n#########\n";
    const CheckReport oneKey = CheckText(Source("#########\n#@k.....#\n" + passage, DoorLegend));
    EXPECT_FALSE(oneKey.finishable);
    EXPECT_EQ(oneKey.keysOnMap, 1);

    const CheckReport twoKeys = CheckText(Source("#########\n#@k...k.#\n" + passage, DoorLegend));
    EXPECT_TRUE(twoKeys.Passed());
    EXPECT_EQ(twoKeys.planKeys, 2);
    EXPECT_EQ(twoKeys.planDoors, 3);

    // A run drawn with '=' is one direction throughout: one key opens all of it.
    const CheckReport run = CheckText(Source("#######\n#@k...#\n#=====#\n#..>..#\n#######\n"));
    EXPECT_TRUE(run.Passed());
    EXPECT_EQ(run.planKeys, 1);
    EXPECT_EQ(run.planDoors, 5);
    EXPECT_TRUE(PlanMentions(run, "open the door"));

    const CheckReport noKey = CheckText(Source("#######\n#@....#\n#=====#\n#..>..#\n#######\n"));
    EXPECT_FALSE(noKey.finishable);
    ASSERT_EQ(noKey.exits.size(), 1u);
    EXPECT_FALSE(noKey.exits[0].reachable);
}

TEST(LevelChecker, TrapsChangeTheMazeWhenTheyFire) {
    // Deleting a wall opens the way to the exit.
    const CheckReport opens = CheckText(
        Source("#######\n#@.^..#\n#######\n#..>..#\n#######\n", "", "trap ^\n  delete walls (2,3)\n"));
    EXPECT_TRUE(opens.Passed());
    EXPECT_TRUE(PlanMentions(opens, "fire trap 1 at (1,3)"));

    // A trap in the only passage must be fired, and here it walls the passage up again.
    // (The passage runs between thick walls: shooting a breakable wall takes the walls beside it,
    // and it must not open the outer wall.)
    const std::string closing = Source("#########\n#########\n#@.^...>#\n#########\n#########\n", "",
                                       "trap ^\n  update floors (2,5) to breakable vertical\n");
    const CheckReport closes = CheckText(closing);
    EXPECT_FALSE(closes.finishable);
    CheckOptions shooting;
    shooting.breakWalls = true;
    EXPECT_TRUE(CheckText(closing, shooting).Passed()); // the wall it builds can be shot away

    // The hero stays on the side it fired the trap from: here the wall the trap raises behind it
    // does not cut it off from the way the trap opens.
    const CheckReport behind =
        CheckText(Source("##############\n##############\n#@....^...#..#\n#.........#.>#\n"
                         "#.........#..#\n##############\n##############\n",
                         "",
                         "trap ^\n  delete walls (2,10)-(4,10)\n"
                         "  update floors (2,4)-(4,4) to breakable vertical\n"));
    EXPECT_TRUE(behind.Passed());
    EXPECT_TRUE(PlanMentions(behind, "fire trap 1 at (2,6) from (2,7)"));

    // A trap the hero can walk round does not have to be fired.
    const CheckReport avoided =
        CheckText(Source("#########\n#########\n#@.....>#\n#..^....#\n#########\n#########\n", "",
                         "trap ^\n  update floors (2,5)-(3,5) to breakable vertical\n"));
    EXPECT_TRUE(avoided.Passed());
    EXPECT_FALSE(PlanMentions(avoided, "fire trap"));
}

TEST(LevelChecker, TeleportersCountOnlyWhenTheLandingIsCertain) {
    // The west room's only way out is the teleporter.
    const CheckReport across = CheckText(Source("#########\n#@.*#...#\n#...#.*.#\n#...#..>#\n#########\n"));
    EXPECT_TRUE(across.Passed());
    EXPECT_TRUE(PlanMentions(across, "walk into the teleporter at (1,3)"));
    ASSERT_GE(across.steps.size(), 3u);
    EXPECT_EQ(across.steps[1].kind, CheckReport::Step::Kind::Teleport);
    EXPECT_EQ(across.steps[1].cell, 1 * 9 + 3);

    // The other teleporter stands in a wall between two rooms: where the hero lands is chance.
    const CheckReport chance =
        CheckText(Source("###########\n#@.*#..#..#\n#...#..*.>#\n#...#..#..#\n###########\n"));
    EXPECT_FALSE(chance.finishable);
    ASSERT_FALSE(chance.notes.empty());
    EXPECT_NE(chance.notes.front().find("by chance"), std::string::npos);

    // With several others the hero's own direction is tried first: walking east into the
    // teleporter lands it east of the nearest one, in the room of the exit, every time.
    const CheckReport heading = CheckText(Source("###############\n"
                                                 "#@.*.#..#..#.*#\n"
                                                 "#....#..*.>#..#\n"
                                                 "#....#..#..#..#\n"
                                                 "###############\n"));
    EXPECT_TRUE(heading.Passed());
    EXPECT_TRUE(PlanMentions(heading, "walk into the teleporter at (1,3) from (1,2) and land at (2,9)"));

    // A teleporter whose target has no free side leaves the hero where it is.
    const CheckReport walled = CheckText(Source("#########\n#@.*#####\n#...##*##\n#...#####\n#########\n"));
    EXPECT_FALSE(walled.finishable);
    bool stays = false;
    for (const std::string& note : walled.notes)
        stays = stays || note.find("the hero stays") != std::string::npos;
    EXPECT_TRUE(stays);

    // With several others, the nearest one is the target.
    const CheckReport nearest = CheckText(Source("#############\n"
                                                 "#@.*#...#...#\n"
                                                 "#...#.*.#.*.#\n"
                                                 "#...#...#..>#\n"
                                                 "#############\n"));
    EXPECT_FALSE(nearest.finishable); // (1,3) leads to (2,6), and (2,6) back to (1,3)
}

TEST(LevelChecker, BreakableWallsAndGeneratorsStopTheHeroUnlessItMayShoot) {
    CheckOptions shooting;
    shooting.breakWalls = true;
    shooting.shootGenerators = true;
    const std::string wall = Source("#######\n#@....#\n###%###\n#.....#\n#..>..#\n#######\n");
    EXPECT_FALSE(CheckText(wall).finishable);
    EXPECT_TRUE(CheckText(wall, shooting).Passed());

    const std::string generator = Source("#######\n#@.G.>#\n#######\n");
    EXPECT_FALSE(CheckText(generator).finishable);
    EXPECT_TRUE(CheckText(generator, shooting).Passed());

    // A breakable wall in the outer wall takes the outer walls beside it when shot: the hero could
    // then walk off the map, which fails the level even though it can be finished.
    const CheckReport edge = CheckText(Source("#########\n#@..>...#\n#......%#\n#########\n"));
    EXPECT_TRUE(edge.finishable);
    EXPECT_FALSE(edge.Passed());
    EXPECT_TRUE(HasProblem(edge, "off the edge of the map"));
}

TEST(LevelChecker, ReportsWhatItFound) {
    const CheckReport report = CheckText(Source("##########\n"
                                                "#@.k.$#.f#\n"
                                                "#.....#..#\n"
                                                "#=#####..#\n"
                                                "#.>.6.####\n"
                                                "##########\n"));
    EXPECT_TRUE(report.Passed());
    EXPECT_EQ(report.start.row, 1);
    EXPECT_EQ(report.start.col, 1);
    ASSERT_EQ(report.exits.size(), 2u);
    EXPECT_EQ(report.exits[0].target, 2); // the ordinary exit: the next level
    EXPECT_EQ(report.exits[1].target, 6);
    ASSERT_EQ(report.unreachable.size(), 1u);
    EXPECT_EQ(report.unreachable[0].role, CellRole::IsFood);
    EXPECT_EQ(report.unreachable[0].cell.row, 1);
    EXPECT_EQ(report.unreachable[0].cell.col, 8);
    EXPECT_EQ(LevelChecker::ExitTarget(7, 3), 4);
    EXPECT_EQ(LevelChecker::ExitTarget(7, 4), 8);
    EXPECT_EQ(LevelChecker::ExitTarget(7, 1), 8);
}

// Every shipped level can be finished without breaking walls, cannot be left off the map, and
// its exits lead to levels of its set (or, from the last level, out of the game).
TEST(LevelChecker, EveryShippedLevelCanBeFinished) {
    const std::filesystem::path assets = levelkit::Assets();
    int levels = 0;
    for (const char* set : {"Arcade", "ZXSpectrum", "Custom"}) {
        const ProjectInfo project =
            ProjectInfo::Load(assets / ("murkhold" + std::string(set) + ".xml"), assets / "Nodes");
        ASSERT_GE(project.NumberOfLevels(), 1) << set;
        for (int n = 1; n <= project.NumberOfLevels(); ++n) {
            const std::string name = "level" + std::to_string(n) + ".xml";
            SCOPED_TRACE(std::string(set) + " " + name);
            const std::filesystem::path file = assets / "Levels" / set / name;
            ASSERT_TRUE(std::filesystem::exists(file));
            LevelModel level = LevelXmlReader::Load(file, assets / "Traps" / set / name);
            level.mapType = set;
            EXPECT_EQ(level.id, n);
            const CheckReport report = LevelChecker::Check(level, project);
            EXPECT_TRUE(report.Passed()) << report.Summary();
            for (const CheckReport::Exit& e : report.exits) {
                const bool endsTheGame = n == project.NumberOfLevels() && e.tile == 1;
                EXPECT_TRUE(e.target <= project.NumberOfLevels() || endsTheGame)
                    << "exit at " << e.cell.Text();
            }
            ++levels;
        }
    }
    EXPECT_GE(levels, 14);
}
