// A level's sound effects are in memory from the moment it starts: the first blow, pickup or door
// of the level plays a clip already loaded, so nothing is read from disk (or allocated) in the
// middle of play, where most of them are played from the contact handlers of the physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManagerComponent.h"
#include "engine/audio/AudioClip.h"
#include "rules/GameSceneFixture.h"
#include "rules/LevelSounds.h"

using namespace gametest;
using Scenes::GameScene::LevelSounds;

namespace {

using LevelSoundsTest = GameSceneTest;

bool Loaded(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, const std::string& name) {
    for (const auto& clip : clips)
        if (clip && clip->name() == "SoundFX/" + name) return true;
    return false;
}

} // namespace

TEST_F(LevelSoundsTest, ALevelLoadsItsClipsWhenItStartsAndPlayingThemLoadsNothing) {
    // A grunt on an enemy cell below the hero comes to strike; a key lies two steps east.
    WriteLevel(1, "Sounds",
               {
                   "#######",
                   "#@.k..#",
                   "#.....#",
                   "#u....#",
                   "#######",
               });
    StartGame(1);
    Play();
    const std::vector<std::string> clips =
        LevelSounds::Clips(controller->Game().Definitions.get(), controller->Game().HeroType);
    for (const char* name : {"dooropen", "monsterdie", "traprumble", "hit", "key", "food", "warriorshot"})
        EXPECT_NE(std::find(clips.begin(), clips.end(), name), clips.end()) << name;
    const auto& preloaded = controller->Game().Audio->Preloaded();
    for (const std::string& name : clips)
        EXPECT_TRUE(Loaded(preloaded, name)) << name << " is not loaded at the level's start";

    const std::uint64_t atStart = engine::AudioClip::FileLookups();
    EXPECT_TRUE(RunUntil([] { return IsPlaying("hit"); }, 10)) << "the grunt's blow";
    engine::VirtualStick::Hold({1, 0});
    EXPECT_TRUE(RunUntil([] { return IsPlaying("key"); }, 3)) << "the key picked up";
    engine::VirtualStick::Reset();
    EXPECT_EQ(engine::AudioClip::FileLookups(), atStart) << "a clip was loaded in play";
}
