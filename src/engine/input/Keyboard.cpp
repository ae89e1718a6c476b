/*
 * Tracks the keys of the current engine and answers queries by key or by name. Press and Release
 * update the held set at once and mark the change in pending sets, which NewFrame turns into the
 * pressed and released sets of the frame. Blocking acts only on the queries: reports are still
 * recorded while it is on. The queries by name resolve the name first and then use the ones by
 * key.
 */
#include "engine/input/Keyboard.h"

#include "engine/core/Engine.h"

#include <array>
#include <bitset>
#include <cctype>
#include <string>

#include "engine/input/InputDevices.h"

namespace engine {
namespace {

constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);

// `held` is live, the pending sets collect changes between frames, and `down` and `up` stay fixed
// from one NewFrame to the next unless consumed.
struct State {
    std::bitset<kCount> held, downPending, upPending, down, up;
    bool blocked = false;
};
// Each engine has input of its own (the shell feeds the current one).
State& S() { return Engine::Current().Service<State>(); }
std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

// clang-format off
constexpr std::array<std::string_view, kCount> kNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Up", "Down", "Left", "Right",
    "Space", "Escape", "Enter", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "Delete", "Home", "End"};
// clang-format on

bool EqualNoCase(std::string_view a, std::string_view b) {
    // The length check also keeps the loop inside `b`.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::optional<Key> Keyboard::FromName(std::string_view name) {
    // Starts at 1 so that the text "Unknown" does not resolve to a key.
    for (std::size_t i = 1; i < kCount; ++i)
        if (EqualNoCase(name, kNames[i])) return static_cast<Key>(i);
    struct Alias {
        std::string_view name;
        Key key;
    };
    // Tried only after the main names: "esc" matches none of those and gives Key::Escape here. A
    // name without a side, such as "Shift", means the left key.
    static constexpr Alias kAliases[] = {
        {"Esc", Key::Escape},       {"Return", Key::Enter},     {"Shift", Key::LeftShift},
        {"Ctrl", Key::LeftCtrl},    {"Control", Key::LeftCtrl}, {"Alt", Key::LeftAlt},
        {"UpArrow", Key::Up},       {"DownArrow", Key::Down},   {"LeftArrow", Key::Left},
        {"RightArrow", Key::Right}, {"Del", Key::Delete}};
    for (const auto& a : kAliases)
        if (EqualNoCase(name, a.name)) return a.key;
    return std::nullopt;
}

// A value out of range reads as "Unknown".
std::string_view Keyboard::Name(Key key) {
    std::size_t i = Index(key);
    return i < kCount ? kNames[i] : kNames[0];
}

bool Keyboard::GetKey(Key key) {
    const State& s = S();
    return !s.blocked && key < Key::Count && s.held[Index(key)];
}
bool Keyboard::GetKeyDown(Key key) {
    const State& s = S();
    return !s.blocked && key < Key::Count && s.down[Index(key)];
}
bool Keyboard::GetKeyUp(Key key) {
    const State& s = S();
    return !s.blocked && key < Key::Count && s.up[Index(key)];
}
bool Keyboard::GetKey(std::string_view name) {
    auto k = FromName(name);
    return k && GetKey(*k);
}
bool Keyboard::GetKeyDown(std::string_view name) {
    auto k = FromName(name);
    return k && GetKeyDown(*k);
}
bool Keyboard::GetKeyUp(std::string_view name) {
    auto k = FromName(name);
    return k && GetKeyUp(*k);
}

// A key still held when the block ends reads as held again.
void Keyboard::SetBlocked(bool blocked) { S().blocked = blocked; }
bool Keyboard::blocked() { return S().blocked; }
// Ignores the block but reads the same `down` set, so a consumed press is gone here too.
bool Keyboard::RawKeyDown(Key key) { return key < Key::Count && S().down[Index(key)]; }

void Keyboard::Press(Key key) {
    if (key == Key::Unknown || key >= Key::Count) return;
    State& s = S();
    // Without this, each repeat from a key kept down would read as a new press.
    if (s.held[Index(key)]) return; // auto-repeat
    InputDevices::Used(InputDevices::Kind::Keyboard);
    s.held.set(Index(key));
    s.downPending.set(Index(key));
}

void Keyboard::Release(Key key) {
    if (key == Key::Unknown || key >= Key::Count) return;
    State& s = S();
    // A release without a recorded press is ignored, so it makes no stray key-up.
    if (!s.held[Index(key)]) return;
    s.held.reset(Index(key));
    // The pending press is left alone, so a quick tap shows both its press and its release in the
    // next frame.
    s.upPending.set(Index(key));
}

// Uses Release, so only keys that were held produce a key-up.
void Keyboard::ReleaseAll() {
    for (std::size_t i = 1; i < kCount; ++i)
        Release(static_cast<Key>(i));
}

void Keyboard::NewFrame() {
    State& s = S();
    // Replaces the old sets rather than adding to them, so a press lasts one frame.
    s.down = s.downPending;
    s.up = s.upPending;
    s.downPending.reset();
    s.upPending.reset();
}

// The pending sets are untouched: reports that came after NewFrame still show in the next frame.
void Keyboard::ConsumeFrame() {
    S().down.reset();
    S().up.reset();
}

void Keyboard::ConsumeKeyDown(Key key) {
    if (key < Key::Count) S().down.reset(Index(key));
}

// Held keys are dropped without a key-up, and the block is lifted.
void Keyboard::Reset() { S() = State{}; }

} // namespace engine
