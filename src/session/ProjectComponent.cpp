/*
 * Keeps the session's shared values in one RootState per engine and reaches them through State(),
 * so a registered and a detached instance read and write the same data. Awake decides which scene
 * object becomes the registered instance. Only MusicSource belongs to the single instance, and the
 * two music methods do nothing without it.
 */
#include "session/ProjectComponent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "persistence/DeviceState.h"
#include "persistence/SettingsState.h"

namespace Scenes {
namespace {

// The state every instance in one engine shares (a level preview or a test has its own).
struct RootState {
    murkhold::GameTypes gameType = murkhold::GameTypes::None;
    std::shared_ptr<murkhold::DeviceState> device;
    std::unique_ptr<murkhold::SettingsState> settings;
    std::unique_ptr<std::vector<std::any>> items;
    engine::Ref<ProjectComponent> instance;
    // An instance made by GetInstance when no scene object carried one.
    std::shared_ptr<ProjectComponent> detached;
};

RootState& State() { return engine::Engine::Current().Service<RootState>(); }

} // namespace

engine::GameObject* ProjectComponent::CreateSceneObject() {
    auto* obj = engine::GameObject::Create(ObjectName);
    // The music source first, so that the root finds it when it is created.
    auto* music = obj->AddComponent<engine::AudioSource>();
    music->music(true);
    music->loop(true);
    // Starting is left to ApplyMusicSetting, so that music switched off stays silent.
    music->playOnAwake(false);
    music->priority(0);
    music->fadeIn(MusicFadeIn);
    obj->AddComponent<ProjectComponent>();
    return obj;
}

void ProjectComponent::Awake() {
    RootState& s = State();
    // A later instance leaves before it touches the shared state or the music.
    if (s.instance && s.instance.get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    s.instance = this;
    // The scene object takes over from the detached instance, which is destroyed here; a pointer
    // to it from GetInstance must not be kept.
    s.detached.reset();
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    if (auto* music = GetComponent<engine::AudioSource>()) {
        // A clip already set on the source is kept.
        if (!music->clip()) music->clip(engine::AudioClip::Load(MusicClip));
        MusicSource = music;
    }
}

ProjectComponent* ProjectComponent::GetInstance() {
    RootState& s = State();
    if (auto* registered = s.instance.get()) return registered;
    // The detached instance is not stored as the registered one, so a scene object created later
    // can still register.
    if (!s.detached) s.detached = std::make_shared<ProjectComponent>();
    return s.detached.get();
}

// The returned reference holds until ResetState.
murkhold::SettingsState& ProjectComponent::Settings() {
    RootState& s = State();
    if (!s.settings) s.settings = std::make_unique<murkhold::SettingsState>(mSettingsFileName);
    return *s.settings;
}

murkhold::GameTypes ProjectComponent::GameType() const { return State().gameType; }

void ProjectComponent::GameType(murkhold::GameTypes type) { State().gameType = type; }

std::shared_ptr<murkhold::DeviceState> ProjectComponent::Device() const { return State().device; }

void ProjectComponent::Device(std::shared_ptr<murkhold::DeviceState> record) {
    State().device = std::move(record);
}

std::vector<std::any>& ProjectComponent::items() {
    RootState& s = State();
    if (!s.items) s.items = std::make_unique<std::vector<std::any>>();
    return *s.items;
}

void ProjectComponent::ApplyMusicSetting() {
    engine::AudioSource* music = MusicSource.get();
    if (!music) return;
    // Only 1 means on. Music already playing is left alone, so calling this again does not restart
    // the tune.
    if (Settings().MusicOnOff() != 1) {
        music->Stop();
    } else if (!music->isPlaying()) {
        music->Play();
    }
}

void ProjectComponent::PlayMusic(std::string_view clipName) {
    engine::AudioSource* music = MusicSource.get();
    if (!music) return;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(clipName);
    // Compares clip pointers, so a tune counts as the same one only when Load returns the same
    // object.
    if (clip && clip != music->clip()) {
        // Stopped first so that ApplyMusicSetting finds the source idle and starts the new clip.
        music->Stop();
        music->clip(std::move(clip));
    }
    ApplyMusicSetting();
}

void ProjectComponent::ResetState() {
    RootState& s = State();
    // Destroys the settings and the items, so references to them end here.
    s = RootState();
}

} // namespace Scenes
