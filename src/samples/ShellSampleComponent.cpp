/*
 * Runs two small scenes that try out pointer, keyboard, gamepad, sound, video and scene changes.
 * The scene builders create one ShellSampleComponent and some named boxes; the component finds the
 * boxes afresh when it needs them. Update places the buttons, works through the pointer events and
 * moves the Mover, and Click acts on the name of the button hit. Drawing comes through a Drawer
 * that Awake adds to the engine and OnDestroy takes out again, and it shows the state Update and
 * Click leave behind.
 */
#include "samples/ShellSampleComponent.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/VirtualStick.h"
#include "engine/render/DebugText.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/run/Advertisement.h"
#include "samples/ShellSampleBox.h"

using namespace engine;

namespace murkhold {

// Passes the engine's render step on to Draw. It refers to its owner, so it must leave the engine
// before the component goes.
class ShellSampleComponent::Drawer final : public EngineSystem {
public:
    explicit Drawer(ShellSampleComponent& owner) : mOwner(owner) {}
    void Render() override { mOwner.Draw(); }

private:
    ShellSampleComponent& mOwner;
};

namespace {

ShellSampleBox* AddBox(const std::string& name, const std::string& label, Color color, Vector2 size,
                       std::optional<Vector2> anchor) {
    GameObject* obj = GameObject::Create(name);
    auto* box = obj->AddComponent<ShellSampleBox>();
    box->label = label;
    box->color = color;
    box->size = size;
    // With an anchor the box is a button, placed now and again in each Update. Without one it
    // stays where it is put, and BoxAt passes over it.
    if (anchor) {
        box->anchored = true;
        box->anchor = *anchor;
        box->PlaceAtAnchor();
    }
    return box;
}

std::shared_ptr<AudioClip> Blip() {
    // A short falling square-wave blip, made here so the sample needs no asset files.
    const int rate = 22050;
    // 22050 * 0.25 is 5512.5, cut to 5512 samples.
    std::vector<float> s(static_cast<std::size_t>(rate * 0.25));
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float freq = 880.0f - 1400.0f * t;
        // The phase is t * freq, so the pitch heard is its slope, 880 - 2800 t: it falls from 880
        // Hz to about 180 Hz at the end.
        float phase = std::fmod(t * freq, 1.0f);
        // The level fades in a straight line from 0.3 to nearly nothing, so the sound does not
        // break off sharply.
        s[i] = (phase < 0.5f ? 0.3f : -0.3f) * (1.0f - t / 0.25f);
    }
    return AudioClip::FromSamples("ShellSample/blip", s, rate);
}

void BuildMain() {
    GameObject::Create("ShellSample")->AddComponent<ShellSampleComponent>();
    AddBox("Follower", "", Color(0.3f, 0.7f, 1.0f), {60, 60}, std::nullopt)
        ->transform()
        .position(Vector3(640, 360, 0));
    AddBox("Mover", "", Color(0.3f, 0.9f, 0.4f), {80, 80}, std::nullopt)
        ->transform()
        .position(Vector3(320, 360, 0));
    // Click chooses its action by the object name, the first argument; the label is only drawn.
    // Renaming the object cuts the button off from its action.
    auto* sound = AddBox("SoundButton", "Sound", Color(0.9f, 0.6f, 0.2f), {220, 90}, Vector2{0.2f, 0.15f});
    auto* source = sound->gameObject().AddComponent<AudioSource>();
    source->playOnAwake(false);
    source->clip(Blip());
    AddBox("VideoButton", "Video", Color(0.7f, 0.4f, 0.9f), {220, 90}, Vector2{0.5f, 0.15f});
    AddBox("BtnNext", "Next", Color(0.85f, 0.85f, 0.85f), {220, 90}, Vector2{0.8f, 0.15f});
}

// There is no Follower or Mover here, so Update finds neither and leaves out their movement.
void BuildEnd() {
    GameObject::Create("ShellSample")->AddComponent<ShellSampleComponent>();
    AddBox("BtnBack", "Back", Color(0.85f, 0.85f, 0.85f), {220, 90}, Vector2{0.5f, 0.3f});
}

} // namespace

void ShellSampleComponent::RegisterScenes() {
    SceneManager::Register("ShellSample", BuildMain);
    SceneManager::Register("ShellSampleEnd", BuildEnd);
}

void ShellSampleComponent::Awake() {
    mDrawer = std::make_unique<Drawer>(*this);
    // The engine gets a bare pointer while mDrawer keeps ownership, which is why OnDestroy removes
    // the system before the Drawer is freed.
    gameObject().engine().AddSystem(mDrawer.get());
    // Lets scripts click the sample's boxes by name; whoever located controls before still does for
    // everything else.
    mPreviousLocator = PointerInput::GetLocator();
    // The earlier locator is captured by value, so the function does not reach back into this
    // component.
    PointerInput::SetLocator([previous = mPreviousLocator](GameObject& obj) -> std::optional<Vector2> {
        if (auto* box = obj.GetComponent<ShellSampleBox>()) return box->ScreenRect().center();
        return previous ? previous(obj) : std::nullopt;
    });
    mStatus = "click, tap, drag; arrows / WASD / gamepad move; Space fires; Escape quits";
}

void ShellSampleComponent::OnDestroy() {
    if (mDrawer) gameObject().engine().RemoveSystem(mDrawer.get());
    PointerInput::SetLocator(mPreviousLocator);
}

std::vector<ShellSampleBox*> ShellSampleComponent::Boxes() const {
    return GameObject::FindObjectsOfType<ShellSampleBox>();
}

// Only anchored boxes count. The Follower sits right under the pointer and would otherwise catch
// the clicks meant for a button. Where buttons overlap, the first one found wins.
ShellSampleBox* ShellSampleComponent::BoxAt(Vector2 point) const {
    for (auto* box : Boxes())
        if (box->anchored && box->ScreenRect().Contains(point)) return box;
    return nullptr;
}

void ShellSampleComponent::Update() {
    for (auto* box : Boxes()) {
        // Placing the buttons before the events are read means hits are tested against the current
        // screen size.
        if (box->anchored) box->PlaceAtAnchor();
        // Unscaled time lets the highlight fade even when game time is slowed or stopped.
        box->flash = std::max(0.0f, box->flash - Time::unscaledDeltaTime());
    }
    GameObject* follower = GameObject::Find("Follower");
    for (const PointerEvent& e : PointerInput::TakeAll()) {
        switch (e.type) {
        case PointerEvent::Type::Down:
            mHeld[e.pointerId] = e.position;
            // Remembers what the press began on, or null for empty ground, so that the release can
            // be compared with it.
            mPressed[e.pointerId] = BoxAt(e.position) ? &BoxAt(e.position)->gameObject() : nullptr;
            break;
        case PointerEvent::Type::Drag:
            mHeld[e.pointerId] = e.position;
            break;
        case PointerEvent::Type::Up: {
            mHeld.erase(e.pointerId);
            // A release without a known press creates an empty entry here, which matches no box
            // and is erased at once. A click therefore needs press and release on the same button,
            // by the same pointer.
            Ref<GameObject> pressed = mPressed[e.pointerId];
            mPressed.erase(e.pointerId);
            ShellSampleBox* box = BoxAt(e.position);
            if (box && pressed.get() == &box->gameObject()) Click(*box);
            break;
        }
        case PointerEvent::Type::Move:
            break;
        }
        if (follower && e.type != PointerEvent::Type::Up) follower->transform().position(Vector3(e.position));
    }

    if (GameObject* mover = GameObject::Find("Mover")) {
        Vector2 dir;
        if (Keyboard::GetKey(Key::Left) || Keyboard::GetKey(Key::A)) dir.x -= 1;
        if (Keyboard::GetKey(Key::Right) || Keyboard::GetKey(Key::D)) dir.x += 1;
        if (Keyboard::GetKey(Key::Up) || Keyboard::GetKey(Key::W)) dir.y += 1;
        if (Keyboard::GetKey(Key::Down) || Keyboard::GetKey(Key::S)) dir.y -= 1;
        dir += Gamepad::leftStick() + Gamepad::dpad() + VirtualStick::direction();
        // Shortens only what is longer than 1: right and up together give (1, 1), cut to about
        // (0.71, 0.71), so diagonals are no faster, while a half-tilted stick keeps its slower
        // pace.
        if (dir.magnitude() > 1) dir = dir.normalized();
        // 300 at a height of 720 becomes 450 at 1080, so crossing the screen's height takes
        // equally long.
        float speed = 300.0f * static_cast<float>(Screen::height()) / 720.0f;
        Vector3 p = mover->transform().position() + Vector3(dir * (speed * Time::deltaTime()));
        // The centre is what is kept on the screen; half of the box may hang over the edge.
        p.x = std::clamp(p.x, 0.0f, static_cast<float>(Screen::width()));
        p.y = std::clamp(p.y, 0.0f, static_cast<float>(Screen::height()));
        mover->transform().position(p);
        bool fire =
            Keyboard::GetKey(Key::Space) || Gamepad::GetButton(GamepadButton::A) || VirtualStick::firing();
        if (auto* box = mover->GetComponent<ShellSampleBox>())
            box->color = fire ? Color(0.95f, 0.25f, 0.25f) : Color(0.3f, 0.9f, 0.4f);
    }
    if (Keyboard::GetKeyDown(Key::Escape)) gameObject().engine().RequestQuit();
}

void ShellSampleComponent::Click(ShellSampleBox& box) {
    ++mClicks;
    box.flash = 0.3f;
    const std::string& name = box.gameObject().name();
    Debug::Log("ShellSample: clicked " + name);
    if (name == "SoundButton") {
        if (auto* source = box.gameObject().GetComponent<AudioSource>()) {
            source->Play();
            Debug::Log(std::string("ShellSample: sound ") +
                       (source->isPlaying() ? "playing" : "not playing"));
        }
    } else if (name == "VideoButton") {
        Advertisement::Initialize("1234567", true);
        mStatus = "preparing the video...";
        // The wait and the video can outlast this component, for instance when the scene changes,
        // so the result goes through a Ref that is tested before the status is written.
        Ref<ShellSampleComponent> self(this);
        StartRoutine([self] {
            // True asks to be called again, so the routine keeps waiting until the video is ready;
            // false ends it once the video has been handed over.
            if (!Advertisement::IsReady()) return true;
            Advertisement::Show("rewardedVideo", [self](Advertisement::ShowResult r) {
                const char* text = r == Advertisement::ShowResult::Finished  ? "finished"
                                   : r == Advertisement::ShowResult::Skipped ? "skipped"
                                                                             : "failed";
                Debug::Log(std::string("ShellSample: video ") + text);
                if (self) self->mStatus = std::string("video ") + text;
            });
            return false;
        });
    } else if (name == "BtnNext") {
        SceneManager::LoadScene("ShellSampleEnd");
    } else if (name == "BtnBack") {
        SceneManager::LoadScene("ShellSample");
    }
}

void ShellSampleComponent::Draw() {
    Renderer* r = Renderer::Current();
    if (!r) return;
    const float s = static_cast<float>(Screen::height()) / 720.0f;
    // The background covers the whole target first, since what is drawn later lies on top.
    r->FillRect(Rect(0, 0, static_cast<float>(r->width()), static_cast<float>(r->height())),
                Color(0.1f, 0.1f, 0.14f));
    DebugText::Draw(*r, SceneManager::ActiveSceneName(), {20 * s, 20 * s}, 4 * s, Color::white());
    DebugText::Draw(*r, mStatus, {20 * s, 60 * s}, 2 * s, Color(0.7f, 0.7f, 0.8f));
    std::string info =
        "clicks " + std::to_string(mClicks) + "   pointers held " + std::to_string(mHeld.size());
    if (Gamepad::connected()) info += "   gamepad: " + Gamepad::name();
    DebugText::Draw(*r, info, {20 * s, 90 * s}, 2 * s, Color(0.7f, 0.7f, 0.8f));
    for (auto* box : Boxes()) {
        Rect rect = box->ScreenRect();
        // Screen points count up from the bottom and the renderer's pixels down from the top, so
        // the corner converted is the upper left one, at yMax.
        Vector2 topLeft = Screen::ToPixels({rect.x, rect.yMax()});
        Color c = box->flash > 0 ? Color::white() : box->color;
        r->FillRect(Rect(topLeft.x, topLeft.y, rect.width, rect.height), c);
        if (!box->label.empty())
            DebugText::DrawCentred(*r, box->label, {topLeft.x + rect.width / 2, topLeft.y + rect.height / 2},
                                   4 * s, Color(0.1f, 0.1f, 0.14f));
    }
    // One square per pointer held down, centred on its last position with its id beside it;
    // negative ids are yellow, the others pink.
    for (auto& [id, where] : mHeld) {
        Vector2 p = Screen::ToPixels(where);
        float m = 24 * s;
        Color c = id < 0 ? Color(1, 1, 0.4f, 0.8f) : Color(1, 0.4f, 0.8f, 0.8f);
        r->FillRect(Rect(p.x - m / 2, p.y - m / 2, m, m), c);
        DebugText::Draw(*r, std::to_string(id), {p.x + m / 2 + 4 * s, p.y - m / 2}, 2 * s, Color::white());
    }
}

} // namespace murkhold
