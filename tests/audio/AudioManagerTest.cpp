/*
 * Tests the pool of sound players that an AudioManagerComponent keeps as child objects. A request
 * takes a free player, the engine's frames let its clip run out, and the player then reports that
 * it has finished and becomes free again. The tests watch this from both sides, through
 * FreePlayers() and through the children that say they are playing. They run on a silent device
 * with silent clips, so only the clip lengths and the number of frames matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManagerComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "persistence/SettingsState.h"

using namespace engine;
using Scenes::GameScene::AudioManagerComponent;
using Scenes::GameScene::AudioPlayerComponent;

namespace {

// The engine is one shared object, so TearDown resets it to keep one test's managers and players
// out of the next.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Current().audio().OpenSilent(); }
    void TearDown() override {
        Engine::Current().Reset();
        Engine::Current().audio().OpenSilent();
    }
    static AudioManagerComponent* Manager(int players) {
        return GameObject::Create("AudioManager")->AddComponent<AudioManagerComponent>(players);
    }
    // A silent clip of that many seconds.
    static std::shared_ptr<AudioClip> Clip(float seconds) {
        // Length times 8000 samples a second: 0.1 s makes 800 samples.
        return AudioClip::FromSamples("clip", std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f),
                                      8000);
    }
    // The names come in the order of the children, not in the order the sounds were started, so
    // expected lists must be written from the lowest number up.
    static std::vector<std::string> Busy(const AudioManagerComponent& m) {
        std::vector<std::string> out;
        for (GameObject* child : m.gameObject().children())
            if (child->GetComponent<AudioPlayerComponent>()->StartedPlaying()) out.push_back(child->name());
        return out;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Current().Frame(1.0f / 60.0f);
    }
};

} // namespace

TEST_F(AudioManagerTest, PoolIsAStackOfNamedPlayers) {
    AudioManagerComponent* m = Manager(3);
    ASSERT_EQ(m->gameObject().children().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject* child = m->gameObject().children()[static_cast<size_t>(i)];
        EXPECT_EQ(child->name(), "Audio Object " + std::to_string(i));
        AudioSource* source = child->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->playOnAwake());
        EXPECT_FALSE(source->loop());
        EXPECT_EQ(child->GetComponent<AudioPlayerComponent>()->Priority(), 128);
    }
    m->PlaySound(Clip(1), 1);
    // Free players are handed out from the end: with three, the order is 2, 1, 0.
    EXPECT_EQ(Busy(*m), std::vector<std::string>{"Audio Object 2"}); // the last made goes first
    EXPECT_EQ(m->gameObject().children()[2]->GetComponent<AudioSource>()->priority(), 128);
}

TEST_F(AudioManagerTest, BusyPoolDropsRequestsAndReusesThePlayerThatEnded) {
    AudioManagerComponent* m = Manager(3);
    m->PlaySound(Clip(1), 1);    // on 2
    m->PlaySound(Clip(0.1f), 1); // on 1
    m->PlaySound(Clip(1), 1);    // on 0
    m->PlaySound(Clip(1), 1);    // dropped
    EXPECT_EQ(Busy(*m).size(), 3u);
    EXPECT_TRUE(m->FreePlayers().empty());
    // 12 frames of 1/60 s are 0.2 s, past the end of the 0.1 s clip but well within the clips of 1
    // s.
    Frames(12); // the short clip has ended
    EXPECT_EQ(Busy(*m), (std::vector<std::string>{"Audio Object 0", "Audio Object 2"}));
    ASSERT_EQ(m->FreePlayers().size(), 1u);
    m->PlaySound(Clip(1), 1);
    EXPECT_EQ(Busy(*m).size(), 3u);
    // Player 1 was the only free one, so the new sound must be on it.
    EXPECT_TRUE(m->gameObject().children()[1]->GetComponent<AudioPlayerComponent>()->StartedPlaying());
}

TEST_F(AudioManagerTest, EmptyPoolIgnoresEveryRequest) {
    // A negative count is treated like zero and makes no children.
    for (int count : {0, -2}) {
        AudioManagerComponent* m = Manager(count);
        EXPECT_TRUE(m->gameObject().children().empty());
        m->PlaySound(Clip(1), 1);
        EXPECT_TRUE(m->FreePlayers().empty());
    }
}

TEST_F(AudioManagerTest, PlayerReturnsOncePerClip) {
    AudioManagerComponent* m = Manager(1);
    auto* player = m->gameObject().children()[0]->GetComponent<AudioPlayerComponent>();
    int finished = 0;
    // Counts the reports directly, because the size of the free list alone would not show how
    // often the player reported.
    player->SoundFinished.Subscribe([&](AudioPlayerComponent*, const auto&) { ++finished; });
    m->PlaySound(Clip(0.05f), 1);
    // One second in all, while the clip ends after about 3 frames. A player that reported on each
    // stopped frame would be counted dozens of times here.
    Frames(60); // its source stays stopped for many frames
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m->FreePlayers().size(), 1u);
    // An explicit priority is given to the source and leaves the player's own alone.
    player->PlaySound(Clip(1), 0.5f, 20);
    // 20 reaches only the source for this sound; the player's own 128 stays for requests that name
    // no priority, as the first test shows.
    EXPECT_EQ(player->Source()->priority(), 20);
    EXPECT_FLOAT_EQ(player->Source()->volume(), 0.5f);
    EXPECT_EQ(player->Priority(), 128);
}

TEST_F(AudioManagerTest, GameSoundsPlayOnlyWithSoundOn) {
    // PlayClip looks the clip up by name, so the resource root must be set before it; it is
    // cleared again at the end.
    Resources::SetRoot(MURKHOLD_TEST_ASSETS);
    AudioManagerComponent* m = Manager(2);
    murkhold::SettingsState settings;
    settings.SoundOnOff(0);
    AudioManagerComponent::PlayClip(m, &settings, "dooropen");
    // With the sound off the request takes no player, so the pool stays whole.
    EXPECT_TRUE(Busy(*m).empty());
    settings.SoundOnOff(1);
    AudioManagerComponent::PlayClip(m, &settings, "dooropen");
    ASSERT_EQ(Busy(*m).size(), 1u);
    // Of two players the last made, index 1, is taken first.
    auto* source = m->gameObject().children()[1]->GetComponent<AudioSource>();
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1);
    AudioManagerComponent::PlayClip(nullptr, &settings, "dooropen"); // no manager: nothing
    Resources::SetRoot({});
}
