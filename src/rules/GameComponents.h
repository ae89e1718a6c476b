#pragma once
// Registers the game's behaviours with the engine's component registry, so that object templates
// can name them. Called once at start-up, after the engine's own components.
//
// The factories only attach the behaviour: their fields are filled by the code that makes the
// object (the level builder, the game rules), after the behaviour's creation hook has run.
namespace murkhold {

class GameComponents {
public:
    // Safe to call more than once.
    static void Register();
};

} // namespace murkhold
