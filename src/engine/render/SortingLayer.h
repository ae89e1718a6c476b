#pragma once
// The drawing order of sprite renderers, back to front. The list is fixed for the game:
//
//   0 "Floor"       floor tiles
//   1 "Background"  walls of the wall layer (level layer 1)
//   2 "Shadows"     drop shadows of walls: over floors and over the wall's own cell
//   3 "Breakable"   breakable walls (level layer 2)
//   4 "Default"     anything that does not choose
//   5 "Items"       pickups, doors, traps, teleporters, exits, generators
//   6 "Characters"  the hero and the monsters
//   7 "Foreground"  walls of the other level layers, drawn over the characters
//   8 "Effects"     shots, rocks, explosions, score markers, the star field
//
// An unknown name is logged once and treated as "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    static const std::vector<std::string>& Names();
    // The position of a layer in the list; the position of "Default" (logged once) when unknown.
    static int IndexOf(std::string_view name);
    // -1 when the name is not a sorting layer (no log line).
    static int Find(std::string_view name);
    static int DefaultIndex();
};

} // namespace engine
