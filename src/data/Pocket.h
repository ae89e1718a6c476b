#pragma once
// The hero's pocket, as the pickup rules and the level checker count it.
namespace murkhold {

// Keys and potions share one pocket.
struct Pocket {
    static constexpr int Capacity = 12;
    // Whether one more key or potion fits beside `carried` items.
    static constexpr bool HasRoom(int carried) { return carried < Capacity; }
};

} // namespace murkhold
