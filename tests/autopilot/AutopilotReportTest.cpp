// What the autopilot reports: a hero that dies is reported as dead, never with the counters the
// game leaves behind; the table puts the heroes side by side and sums up each.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"

using murkhold::Autopilot;
using murkhold::AutopilotOutcome;
using murkhold::AutopilotResult;
using murkhold::HeroTypes;
using murkhold::MapTypes;

namespace {

// Feeds made-up results to the autopilot's report and checks its text, without playing a level.
// Result() fills in a run at Arcade level 3 and sets the lowest health 10 below the final one, so
// a health of 1917 must show up with 1907. The first test checks the one-line description of each
// outcome, the second the table built from several runs.
AutopilotResult Result(HeroTypes hero, AutopilotOutcome outcome, float seconds, int health, int score) {
    AutopilotResult r;
    r.set = MapTypes::Arcade;
    r.level = 3;
    r.hero = hero;
    r.outcome = outcome;
    r.seconds = seconds;
    r.healthStart = 2000;
    r.health = health;
    r.healthLowest = health - 10;
    r.hurt = 40;
    r.score = score;
    return r;
}

} // namespace

TEST(AutopilotReport, EachOutcomeSaysWhatHappened) {
    // 41.25 is a tie at one decimal and comes out as 41.2, not 41.3.
    EXPECT_EQ(Autopilot::Describe(Result(HeroTypes::Elf, AutopilotOutcome::Finished, 41.25f, 1917, 100)),
              "Arcade level 3 (Elf): finished in 41.2 s, health 1917 (lowest 1907, hurt 40), score 100");
    // Health 0 and score 730 are set but must not appear in the text.
    EXPECT_EQ(Autopilot::Describe(Result(HeroTypes::Warrior, AutopilotOutcome::Died, 80.2f, 0, 730)),
              "Arcade level 3 (Warrior): died after 80.2 s");
    AutopilotResult gaveUp = Result(HeroTypes::Wizard, AutopilotOutcome::GaveUp, 600, 800, 90);
    // The note is added in brackets at the end of the line.
    gaveUp.note = "gave up after 600 s";
    EXPECT_EQ(Autopilot::Describe(gaveUp), "Arcade level 3 (Wizard): not finished in 600.0 s, health 800 "
                                           "(lowest 790, hurt 40), score 90 (gave up after 600 s)");
}

TEST(AutopilotReport, TheTableShowsADeathAsADeathAndSumsUpEachHero) {
    std::vector<AutopilotResult> results = {
        Result(HeroTypes::Warrior, AutopilotOutcome::Died, 80.2f, 0, 730),
        Result(HeroTypes::Elf, AutopilotOutcome::Finished, 41.25f, 1917, 100),
    };
    // A copy of the Elf's run moved to level 4, which gives the table a row without a Warrior.
    AutopilotResult second = results[1];
    second.level = 4;
    second.seconds = 20;
    results.push_back(second);
    std::ostringstream out;
    Autopilot::PrintTable(results, out);
    const std::string table = out.str();
    // The lines are read in a fixed order: a legend, the heroes' names, one row for each level,
    // then the totals.
    std::istringstream lines(table);
    std::string legend, header, level3, level4, total;
    std::getline(lines, legend);
    std::getline(lines, header);
    std::getline(lines, level3);
    std::getline(lines, level4);
    std::getline(lines, total);
    EXPECT_NE(header.find("Warrior"), std::string::npos);
    EXPECT_LT(header.find("Warrior"), header.find("Elf"));
    // rfind with position 0 matches only at the start of the line.
    EXPECT_EQ(level3.rfind("Arcade 3", 0), 0u) << table;
    EXPECT_NE(level3.find("died after 80.2 s"), std::string::npos) << table;
    EXPECT_EQ(level3.find("730"), std::string::npos) << table; // no score for the dead hero
    EXPECT_NE(level3.find("1917/1907"), std::string::npos) << table;
    EXPECT_NE(level4.find("-"), std::string::npos) << table; // the Warrior did not play level 4
    EXPECT_NE(total.find("0 of 1, 80 s"), std::string::npos) << table;
    // The Elf's two times add up to 41.25 + 20 = 61.25, shown as whole seconds; the Warrior's 80.2
    // becomes 80, with 0 of 1 levels finished.
    EXPECT_NE(total.find("2 of 2, 61 s"), std::string::npos) << table;
}
