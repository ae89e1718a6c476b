#pragma once
// The parts of the game vocabulary the record files store. These mirror the game's enumerations
// (same names, same numbers) so that the records build on their own; they are meant to give way to
// the game's shared vocabulary header.
#include <cstdint>

namespace murkhold {

enum class ControlTypes : std::int32_t { Classic = 1, Modern = 2 };

enum class DeviceTypes : std::int32_t { Joystick = 1, Touchpad = 2 };

enum class HeroTypes : std::int32_t { None = 0, Warrior = 1, Valkyrie = 2, Wizard = 3, Elf = 4 };

enum class MapTypes : std::int32_t { None = 0, Arcade = 1, Custom = 2, ZXSpectrum = 3 };

} // namespace murkhold
