#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "TestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A PCM WAV of silence: `frames` sample frames at `rate` Hz.
void WriteWav(const fs::path& file, int rate, int channels, int bits, int frames) {
    auto put32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, static_cast<std::uint16_t>(channels));
    put32(o, static_cast<std::uint32_t>(rate));
    put32(o, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(o, static_cast<std::uint16_t>(channels * bits / 8));
    put16(o, static_cast<std::uint16_t>(bits));
    o.write("data", 4);
    put32(o, bytes);
    std::vector<char> silence(bytes, bits == 8 ? static_cast<char>(0x80) : 0);
    o.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Current().audio().OpenSilent(4);
        fs::create_directories(dir.path() / "SoundFX");
        WriteWav(dir.path() / "SoundFX" / "Half.wav", 22050, 1, 16, 11025);  // 0.5 s
        WriteWav(dir.path() / "SoundFX" / "Second.wav", 44100, 2, 8, 44100); // 1 s, stereo 8-bit
        // A 0.75 s OGG Vorbis tone (22050 Hz mono).
        fs::copy_file(FixturePath("audio/Tone.ogg"), dir.path() / "SoundFX" / "tone.ogg");
        std::ofstream(dir.path() / "SoundFX" / "Broken.wav") << "not a wav file";
        Resources::SetRoot(dir.path());
        AudioClip::ClearCache();
    }
    void TearDown() override {
        Engine::Current().Reset();
        Engine::Current().audio().OpenSilent();
        AudioClip::ClearCache();
        Resources::SetRoot({});
    }
    // Frames of 1/60 s until the source stops (at most `limit`).
    static int FramesPlaying(const AudioSource& s, int limit = 1000) {
        int frames = 0;
        while (s.isPlaying() && frames < limit) {
            Engine::Current().Frame(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }
    TempDir dir;
};

} // namespace

TEST_F(AudioTest, ClipsKnowTheirLengthAndAreLoadedOnce) {
    auto half = AudioClip::Load("soundfx/HALF");
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->length(), 0.5f, 1e-4f);
    EXPECT_EQ(half->frequency(), 22050);
    EXPECT_EQ(AudioClip::Load("SoundFX/Half"), half);
    auto second = AudioClip::Load("SoundFX/Second");
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->length(), 1.0f, 1e-4f);
    EXPECT_EQ(second->channels(), 2);

    auto tone = AudioClip::Load("SoundFX/Tone");
    ASSERT_TRUE(tone);
    EXPECT_NEAR(tone->length(), 0.75f, 1e-3f);

    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("SoundFX/missing"));
    EXPECT_FALSE(AudioClip::Load("SoundFX/Broken"));
    EXPECT_EQ(log.Lines().size(), 2u);
}

// A WAV is known by its header; the samples are read only when a sound output asks for them, so a
// silent run never reads the long music track. A header that promises more than the file holds is
// left to the full reader, which refuses it.
TEST_F(AudioTest, WavSamplesAreReadOnlyWhenAskedFor) {
    const fs::path file = dir.path() / "SoundFX" / "Long.wav";
    WriteWav(file, 22050, 1, 16, 22050 * 3);
    auto clip = AudioClip::Load("SoundFX/Long");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 3.0f, 1e-4f);
    EXPECT_FALSE(clip->loaded());
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->clip(clip);
    source->Play();
    EXPECT_EQ(FramesPlaying(*source), 180);
    EXPECT_FALSE(clip->loaded()) << "the silent device plays it by its length";
    EXPECT_EQ(clip->data().size(), fs::file_size(file));
    EXPECT_TRUE(clip->loaded());

    std::string bytes(44 + 100, '\0');
    {
        std::ifstream in(file, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::ofstream(dir.path() / "SoundFX" / "Cut.wav", std::ios::binary) << bytes;
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("SoundFX/Cut"));
}

TEST_F(AudioTest, HeadlessSoundsPlayForTheirRealLengthOnTheUnscaledClock) {
    auto* obj = GameObject::Create("Speaker");
    auto* source = obj->AddComponent<AudioSource>();
    source->clip(AudioClip::Load("SoundFX/Half"));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesPlaying(*source), 30); // 0.5 s at 60 frames a second

    Time::timeScale(0); // paused game: the sound goes on
    source->Play();
    EXPECT_EQ(FramesPlaying(*source), 30);
    Time::timeScale(1);

    source->loop(true);
    source->Play();
    Engine::Current().RunFrames(120);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // A one-shot beside the source's own clip keeps it "playing" until it ends.
    source->loop(false);
    source->PlayOneShot(AudioClip::Load("SoundFX/Second"));
    EXPECT_EQ(FramesPlaying(*source), 60);
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesFallSilentAndFreeTheirChannel) {
    auto clip = AudioClip::Load("SoundFX/Second");
    auto* a = GameObject::Create("A")->AddComponent<AudioSource>();
    a->clip(clip);
    a->Play();
    EXPECT_EQ(Engine::Current().audio().busyChannels(), 1);
    a->enabled(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(Engine::Current().audio().busyChannels(), 0);
    a->enabled(true); // playOnAwake: plays again when enabled
    EXPECT_TRUE(a->isPlaying());
    GameObject::Destroy(&a->gameObject());
    Engine::Current().Frame(1.0f / 60.0f);
    EXPECT_EQ(Engine::Current().audio().busyChannels(), 0);
}

TEST_F(AudioTest, WhenEveryChannelIsBusyTheLessImportantSoundIsDropped) {
    auto clip = AudioClip::Load("SoundFX/Second");
    Engine::Current().audio().OpenSilent(2);
    auto make = [&](const char* name, int priority) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip(clip);
        s->priority(priority);
        return s;
    };
    auto* first = make("first", 128);
    auto* second = make("second", 128);
    auto* minor = make("minor", 200);
    auto* major = make("major", 10);
    auto* equal = make("equal", 128);
    first->Play();
    Engine::Current().Frame(1.0f / 60.0f);
    second->Play();
    minor->Play(); // less important than both: dropped
    EXPECT_FALSE(minor->isPlaying());
    EXPECT_TRUE(first->isPlaying() && second->isPlaying());
    major->Play(); // more important: takes the channel of the oldest of the least important
    EXPECT_TRUE(major->isPlaying());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    equal->Play(); // as important as the least important playing: no one is interrupted
    EXPECT_FALSE(equal->isPlaying());
    EXPECT_TRUE(second->isPlaying() && major->isPlaying());

    // Music has a channel of its own.
    auto* music = make("music", 256);
    music->music(true);
    music->loop(true);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Engine::Current().audio().busyChannels(), 2);
    // Once a sound ends its channel is free again.
    Engine::Current().RunFrames(61);
    EXPECT_FALSE(second->isPlaying());
    minor->Play();
    EXPECT_TRUE(minor->isPlaying());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, TemplatesNameAudioSourcesWithTheirFields) {
    RegisterEngineComponents();
    pugi::xml_document doc;
    doc.load_string(
        R"(<AudioSource clip="SoundFX/Half" volume="0.25" priority="3" loop="true" playOnAwake="true"/>)");
    auto* obj = GameObject::Create("FromTemplate");
    auto* c = ComponentRegistry::Create("AudioSource", *obj, doc.first_child());
    auto* source = dynamic_cast<AudioSource*>(c);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip(), AudioClip::Load("SoundFX/Half"));
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_EQ(source->priority(), 3);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying()); // played on creation with the clip already set

    doc.load_string(R"(<AudioSource clip="SoundFX/Half" playOnAwake="false" volume="7"/>)");
    auto* quiet =
        dynamic_cast<AudioSource*>(ComponentRegistry::Create("AudioSource", *obj, doc.first_child()));
    ASSERT_TRUE(quiet);
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_FLOAT_EQ(quiet->volume(), 1.0f);
    EXPECT_EQ(quiet->priority(), AudioSource::DefaultPriority);
}

// Real mixing through SDL_mixer, on SDL's "dummy" audio driver, which needs no sound card.
static bool OpenDummyAudio() {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool opened = Engine::Current().audio().Open(4);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    return opened;
}

TEST_F(AudioTest, MixerPlaysAndStopsClips) {
    ASSERT_TRUE(OpenDummyAudio());
    EXPECT_FALSE(Engine::Current().audio().silent());
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip(AudioClip::FromSamples("tone", std::vector<float>(44100, 0.1f), 44100));
    source->loop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Engine::Current().RunFrames(3);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(AudioClip::FromFile(FixturePath("audio/Tone.ogg"))); // OGG decodes too
    EXPECT_TRUE(source->isPlaying());
    Engine::Current().audio().Close();
    EXPECT_TRUE(Engine::Current().audio().silent());
}

// Ogg music streams from the clip's bytes: no decoded copy of the whole track is made or kept. Sounds,
// and music that is not compressed, are decoded once and kept on the clip.
TEST_F(AudioTest, MixerStreamsCompressedMusic) {
    ASSERT_TRUE(OpenDummyAudio());
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->music(true);
    music->loop(true);
    auto ogg = AudioClip::FromFile(FixturePath("audio/Tone.ogg"));
    ASSERT_TRUE(ogg);
    music->clip(ogg);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    Engine::Current().RunFrames(3);
    EXPECT_TRUE(music->isPlaying());
    music->volume(0.5f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(ogg->backend, nullptr) << "the Ogg track was decoded whole";

    // The next track replaces it, a plain one decoded; then the Ogg one streams again.
    auto pcm = AudioClip::FromSamples("tone", std::vector<float>(44100, 0.1f), 44100);
    music->Stop();
    music->clip(pcm);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NE(pcm->backend, nullptr);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->clip(ogg);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());

    // As a sound the same clip is decoded.
    auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    speaker->PlayOneShot(ogg);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_NE(ogg->backend, nullptr);
    Engine::Current().audio().Close();
}
