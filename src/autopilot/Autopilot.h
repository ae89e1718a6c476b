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
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "engine/run/FrameDriver.h"

namespace murkhold {

struct AutopilotResult {
    MapTypes set = MapTypes::None;
    std::int16_t level = 0;
    bool finished = false;
    float seconds = 0; // game time from Play to the exit (or to giving up)
    std::int32_t health = 0;
    std::int32_t score = 0;
    std::string note; // why a level was not finished
};

class Autopilot final : public engine::FrameDriver {
public:
    struct Level {
        MapTypes set = MapTypes::None;
        std::int16_t number = 0;
    };
    struct Options {
        std::vector<Level> levels;
        HeroTypes hero = HeroTypes::Elf;
        float secondsPerLevel = 240; // game time before it gives a level up
        // When set: PNG pictures of the moments worth seeing (teleports, traps firing, the exit).
        std::filesystem::path pictures;
    };

    explicit Autopilot(Options options);
    ~Autopilot() override;

    bool Begin() override;
    bool AfterFrame(float deltaTime) override;

    const std::vector<AutopilotResult>& Results() const;
    bool AllFinished() const;
    // "Arcade level 2: finished in 41.3 s, health 717, score 100"
    static std::string Describe(const AutopilotResult& result);

    // The levels of a set ("Arcade", "ZXSpectrum", "Custom" or "all"), 1 to each set's count;
    // empty when the name is none of them.
    static std::vector<Level> LevelsOf(const std::string& set);

private:
    struct Run;
    std::unique_ptr<Run> mRun;
};

} // namespace murkhold
