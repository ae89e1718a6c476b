/*
 * Keeps the controller state of the current engine and answers the game's queries about it. A
 * button report changes the held set at once and marks the change in a pending set; NewFrame then
 * moves the pending sets into the ones that the pressed and released queries read. A second
 * NewFrame with no reports in between therefore clears those presses. The stick is stored raw and
 * the dead zone applied at each read, so a new radius takes effect immediately.
 */
#include "engine/input/Gamepad.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>

#include "engine/input/InputDevices.h"

namespace engine {
namespace {

constexpr std::size_t kCount = static_cast<std::size_t>(GamepadButton::Count);

struct State {
    bool connected = false;
    std::string name;
    Vector2 raw; // y up
    float deadZone = 0.25f;
    std::bitset<kCount> held, downPending, upPending, down, up;
};
// Each engine has input of its own (the shell feeds the current one).
State& S() { return Engine::Current().Service<State>(); }
std::size_t Index(GamepadButton b) { return static_cast<std::size_t>(b); }

// Indexed by the enum value in both directions, so the order must match GamepadButton.
constexpr std::array<std::string_view, kCount> kNames = {
    "A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right", "LeftShoulder", "RightShoulder"};

} // namespace

bool Gamepad::connected() { return S().connected; }
const std::string& Gamepad::name() { return S().name; }

Vector2 Gamepad::leftStick() {
    const State& s = S();
    float len = s.raw.magnitude();
    if (len <= s.deadZone || len == 0) return {};
    // With a dead zone of 0.25, a length of 0.625 gives 0.375 / 0.75 = 0.5. The cap is for
    // diagonals: raw (1, 1) is about 1.41 long.
    float scaled = std::min(1.0f, (len - s.deadZone) / (1.0f - s.deadZone));
    return s.raw / len * scaled;
}

// Opposite directions held together cancel to 0.
Vector2 Gamepad::dpad() {
    const State& s = S();
    float x = (s.held[Index(GamepadButton::DPadRight)] ? 1.0f : 0.0f) -
              (s.held[Index(GamepadButton::DPadLeft)] ? 1.0f : 0.0f);
    float y = (s.held[Index(GamepadButton::DPadUp)] ? 1.0f : 0.0f) -
              (s.held[Index(GamepadButton::DPadDown)] ? 1.0f : 0.0f);
    return {x, y};
}

float Gamepad::deadZone() { return S().deadZone; }
// The upper limit keeps 1 - deadZone, the divisor in leftStick, above zero.
void Gamepad::deadZone(float radius) { S().deadZone = std::clamp(radius, 0.0f, 0.95f); }

bool Gamepad::GetButton(GamepadButton b) { return b < GamepadButton::Count && S().held[Index(b)]; }
bool Gamepad::GetButtonDown(GamepadButton b) { return b < GamepadButton::Count && S().down[Index(b)]; }
bool Gamepad::GetButtonUp(GamepadButton b) { return b < GamepadButton::Count && S().up[Index(b)]; }

// The button stays held, so GetButton still reports it.
void Gamepad::ConsumeButtonDown(GamepadButton b) {
    if (b < GamepadButton::Count) S().down.reset(Index(b));
}

std::optional<GamepadButton> Gamepad::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string_view n = kNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < n.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(n[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        if (same) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

std::string_view Gamepad::Name(GamepadButton b) {
    return b < GamepadButton::Count ? kNames[Index(b)] : std::string_view();
}

void Gamepad::Connect(std::string name) {
    S().connected = true;
    S().name = std::move(name);
}

// Goes through SetButton so that each held button leaves a pending release, which the game sees
// after the next NewFrame.
void Gamepad::Disconnect() {
    for (std::size_t i = 0; i < kCount; ++i)
        SetButton(static_cast<GamepadButton>(i), false);
    S().raw = {};
    S().connected = false;
    S().name.clear();
}

void Gamepad::SetButton(GamepadButton b, bool down) {
    if (b >= GamepadButton::Count) return;
    State& s = S();
    // A repeated report of the same state must not count as a new press or release.
    if (s.held[Index(b)] == down) return;
    // Only a press counts as use, so the releases made by Disconnect do not name the game pad as
    // the last device.
    if (down) InputDevices::Used(InputDevices::Kind::Gamepad);
    s.held.set(Index(b), down);
    (down ? s.downPending : s.upPending).set(Index(b));
}

void Gamepad::SetLeftStickRaw(float x, float yDown) {
    S().raw = {std::clamp(x, -1.0f, 1.0f), std::clamp(-yDown, -1.0f, 1.0f)};
    // Tested after the dead zone, so a slightly drifting stick does not count as use.
    if (leftStick() != Vector2::zero()) InputDevices::Used(InputDevices::Kind::Gamepad);
}

void Gamepad::NewFrame() {
    State& s = S();
    s.down = s.downPending;
    s.up = s.upPending;
    s.downPending.reset();
    s.upPending.reset();
}

// Keeps the dead zone, a setting rather than input; everything else is dropped without release
// events.
void Gamepad::Reset() {
    float dz = S().deadZone;
    S() = State{};
    S().deadZone = dz;
}

} // namespace engine
