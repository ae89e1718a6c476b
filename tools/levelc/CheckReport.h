#pragma once
// What the level checker found out about one level.
#include <iosfwd>
#include <string>
#include <vector>

#include "levelc/CellRole.h"

namespace levelc {

struct CheckCell {
    int row = 0;
    int col = 0;
    std::string Text() const {
        std::string out = "(";
        out += std::to_string(row);
        out += ',';
        out += std::to_string(col);
        out += ')';
        return out;
    }
};

struct CheckReport {
    struct Exit {
        CheckCell cell;
        int tile = 0;   // 1 leads to the next level, 2, 3 and 4 to levels 6, 4 and 8
        int target = 0; // the level it leads to
        bool reachable = false;
    };
    struct Item {
        CheckCell cell;
        CellRole role = CellRole::NotApplicable;
        bool byShooting = false; // within reach once breakable walls and generators are shot
    };

    // One step of the way out, for a player (the autopilot) to follow. Cells are row * width + col.
    struct Step {
        enum class Kind { Start, OpenDoor, FireTrap, Teleport, Exit };
        Kind kind = Kind::Start;
        int cell = -1;              // the door, trap cell, teleporter or exit touched; the start cell
        int approach = -1;          // Teleport, FireTrap: the cell the hero walks into it from
        int landing = -1;           // Teleport: where it lands
        std::vector<int> keysTaken; // keys picked up after the step, before the next one
    };

    std::string title; // "Arcade level 1 "The Gatehouse"
    int width = 0;
    int height = 0;
    bool hasStart = false;
    CheckCell start;

    bool finishable = false;       // some exit can be reached
    std::vector<std::string> plan; // the fewest steps to the first exit found
    std::vector<Step> steps;       // the same steps, by cell
    int planKeys = 0;              // keys the plan uses
    int planDoors = 0;             // door cells the plan opens
    int keysOnMap = 0;
    int doorsOnMap = 0;
    std::vector<Exit> exits;
    std::vector<Item> unreachable;     // pickups the hero can never get to
    std::vector<std::string> problems; // faults of the level: each one fails it
    std::vector<std::string> notes;
    int states = 0;

    // Finishable and without faults: what a shipped level must be.
    bool Passed() const { return finishable && problems.empty(); }
    std::string Summary() const;
    void Print(std::ostream& out) const;
};

} // namespace levelc
