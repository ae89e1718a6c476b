#pragma once
// The autopilot: plays the real game on shipped levels, as a player would, through the game's own
// input (the virtual stick held towards a direction, the fire button, clicks on the level dialog's
// Play). For each level it starts a new game on that level, presses Play in the level dialog and
// steers the hero to an exit, then tells whether the level was finished, in how many seconds of game
// time, and with what health and score.
//
// It plans with the level checker, fed the field as it stands (what every layer holds now, where the
// hero is, the keys in its pocket): the checker's way out names the keys to fetch, the doors to
// open, the traps to fire and the teleporters to take (with the side to walk in from). The
// autopilot follows the first step, then plans again from what the game made of it. Between steps
// it walks shortest paths over the grid, shoots breakable walls and generators that stand in its
// way and monsters ahead of it, and fetches food when health runs low.
//
// With several heroes it plays every level with each of them and can print the figures side by
// side (PrintTable): how long each hero takes, the health it has left and how much of its loss was
// not the drain, and its score. A hero that dies is reported as dead, without figures.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "engine/run/FrameDriver.h"

namespace murkhold {

enum class AutopilotOutcome {
    Finished, // the hero walked into an exit
    Died,     // its health ran out
    GaveUp,   // the time for a level ran out
    Failed,   // anything else that ended the level (no way out, the game would not start)
};

struct AutopilotResult {
    MapTypes set = MapTypes::None;
    std::int16_t level = 0;
    HeroTypes hero = HeroTypes::None;
    AutopilotOutcome outcome = AutopilotOutcome::Failed;
    float seconds = 0; // game time from Play to the exit (or to the end)
    std::int32_t healthStart = 0;
    std::int32_t health = 0;       // left at the end
    std::int32_t healthLowest = 0; // the lowest it fell to
    std::int32_t hurt = 0;         // health lost to anything but the drain (monsters, shots, poison)
    std::int32_t score = 0;
    std::string note; // why a level was not finished
    bool finished() const { return outcome == AutopilotOutcome::Finished; }
};

class Autopilot final : public engine::FrameDriver {
public:
    struct Level {
        MapTypes set = MapTypes::None;
        std::int16_t number = 0;
    };
    struct Options {
        std::vector<Level> levels;
        std::vector<HeroTypes> heroes{HeroTypes::Elf}; // every level is played with each, in turn
        // When set, the random generator starts from it at every level, so a level plays the same
        // whichever levels were played before it.
        std::optional<std::uint32_t> seed;
        float secondsPerLevel = 480; // game time before it gives a level up (the drain alone takes 1000 s)
        // When set: PNG pictures of the moments worth seeing (teleports, traps firing, the exit).
        std::filesystem::path pictures;
    };

    explicit Autopilot(Options options);
    ~Autopilot() override;

    bool Begin() override;
    bool AfterFrame(float deltaTime) override;

    const std::vector<AutopilotResult>& Results() const;
    bool AllFinished() const;
    // "Arcade level 2 (Elf): finished in 41.3 s, health 1917 (lowest 1890, hurt 10), score 100";
    // "Arcade level 2 (Warrior): died after 80.2 s"
    static std::string Describe(const AutopilotResult& result);
    // The results as a table: a row per level, a column per hero, a last row per hero with the
    // levels finished and the time they took.
    static void PrintTable(const std::vector<AutopilotResult>& results, std::ostream& out);

    // The levels of a set ("Arcade", "ZXSpectrum", "Custom" or "all"), 1 to each set's count;
    // empty when the name is none of them.
    static std::vector<Level> LevelsOf(const std::string& set);

private:
    struct Run;
    std::unique_ptr<Run> mRun;
};

} // namespace murkhold
