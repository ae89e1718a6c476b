#pragma once
// The sound effects a level can play: the rules' own (doors opening, a new level, the exit, a death,
// a trap's rumble) and those the level set's definitions give its things (doors, pickups,
// teleporters and traps by cell type), the monsters (blows and shots) and the hero being played.
// The game loads them all when a level starts (AudioManagerComponent::Preload): a clip loaded at
// its first play would read its file and allocate in the middle of play, inside the contact
// handlers of the physics step.
#include <string>
#include <string_view>
#include <vector>

#include "data/Vocabulary.h"

namespace murkhold {
class Project;
}

namespace Scenes::GameScene {

struct LevelSounds {
    static constexpr std::string_view DoorOpen = "dooropen";
    static constexpr std::string_view LevelChange = "levelchange";
    static constexpr std::string_view Exit = "exit";
    static constexpr std::string_view NewGame = "newgame";

    // Each name once, without "SoundFX/"; `project` may be null (the rules' own clips only).
    static std::vector<std::string> Clips(const murkhold::Project* project, murkhold::HeroTypes hero);
};

} // namespace Scenes::GameScene
