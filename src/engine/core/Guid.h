#pragma once
#include <string>

namespace engine {

// Globally unique identifiers as text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"). They come from their
// own generator so that making one never shifts the game's random sequence.
class Guid {
public:
    static std::string NewGuid();
};

} // namespace engine
