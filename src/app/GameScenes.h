#pragma once
// Every scene of the game, registered by name, and the one the game starts with.
#include <string>

namespace murkhold {

class GameScenes {
public:
    static void Register();
    static std::string First();
};

} // namespace murkhold
