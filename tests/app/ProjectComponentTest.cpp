// The application root: one per run, surviving every scene change, holding the run's state.
#include <cctype>
#include <string>
#include <utility>

#include "FlowTestSupport.h"
#include "app/MenuScene/MenuSceneController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "persistence/ArcadeState.h"
#include "persistence/SettingsState.h"

namespace {

// Checks the long-lived root object: which instance wins when a scene brings its own, what it
// carries from scene to scene, and what happens when no scene has made one. The tests put state on
// Root(), open further scenes and read that state back, so the order of setting and opening
// matters. The last two follow the root's music source, which plays on through scene changes and
// takes the tune of the scene that was opened.
TEST_F(FlowTest, TheFirstRootSurvivesAndLaterOnesDestroyThemselves) {
    Open("MainMenuScene");
    engine::GameObject* first = engine::GameObject::Find("Project");
    ASSERT_NE(first, nullptr);
    Root().GameType(murkhold::GameTypes::Continue);
    Root().Device(std::make_shared<murkhold::ArcadeState>("Arcade.dat"));
    Root().items().push_back(2);

    Open("DeviceScene"); // a scene with its own "Project" object
    Frames();
    int roots = 0;
    // Counted by hand, because Find gives back a single object and would not show a second root.
    for (const auto& o : engine::Engine::Current().Objects())
        if (o->name() == "Project") ++roots;
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(engine::GameObject::Find("Project"), first);
    EXPECT_TRUE(first->dontDestroyOnLoad());
    EXPECT_EQ(Scenes::ProjectComponent::GetInstance(), first->GetComponent<Scenes::ProjectComponent>());
    EXPECT_EQ(Root().GameType(), murkhold::GameTypes::Continue);
    EXPECT_EQ(Root().Device()->MapType(), murkhold::MapTypes::Arcade);
    ASSERT_EQ(Root().items().size(), 1u);
}

// No scene is opened first, so GetInstance() has no object to find and makes one itself.
TEST_F(FlowTest, WithoutARootObjectAnInstanceIsMadeAndTheSettingsAreNotRead) {
    // A settings file is present, yet the values checked below are those of a state that read
    // nothing from it.
    Put("Settings.dat", {3, 0, 0, 0, 0, 0x80, 0x3f, 2, 2});
    Scenes::ProjectComponent* root = Scenes::ProjectComponent::GetInstance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Scenes::ProjectComponent::GetInstance(), root);
    EXPECT_EQ(root->MusicSource.get(), nullptr);
    root->ApplyMusicSetting(); // nothing to play on, nothing fails
    murkhold::SettingsState& s = root->Settings();
    EXPECT_EQ(&root->Settings(), &s);
    EXPECT_EQ(s.Version(), 1);
    EXPECT_EQ(s.FileName(), "Settings.dat");
    EXPECT_EQ(s.SoundOnOff(), 1);
    EXPECT_EQ(s.Transparency(), 0.5f);
    EXPECT_TRUE(root->items().empty());
    EXPECT_EQ(root->Device(), nullptr);
}

TEST_F(FlowTest, AControllerWithoutARootLogsItAndItsHandlersFail) {
    auto* obj = engine::GameObject::Create("SceneManager");
    auto* scene = obj->AddComponent<Scenes::MenuScene::MenuSceneController>();
    EXPECT_TRUE(mLog.Contains("Cannot find Project GameObject"));
    EXPECT_EQ(scene->getProject(), nullptr);
    EXPECT_THROW(scene->Project(), std::runtime_error);
    // AddComponent still returned the controller, so the exception from its hook was caught on the
    // way.
    EXPECT_TRUE(mLog.Contains("exception in SceneManager")) << "the enable hook failed and was logged";
}

TEST_F(FlowTest, TheMenuTuneLoopsOnTheRootsMusicSource) {
    Open("MainMenuScene");
    engine::AudioSource* music = Root().MusicSource.get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name().find("menu") != std::string::npos, true);
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->music());
    EXPECT_GT(music->fadeIn(), 0.0f);
    EXPECT_TRUE(music->isPlaying());
    // The pointer taken before this change stays usable because the source belongs to the
    // surviving root.
    Open("DeviceScene");
    Frames(30);
    EXPECT_TRUE(music->isPlaying()) << "the tune goes on across scenes";
}

// Each level set plays its own tune in the game scene, and the menu brings the menu tune back.
TEST_F(FlowTest, TheGameScenePlaysItsLevelSetsTuneAndTheMenuItsOwn) {
    // True when the clip's name holds the word, which must be given in lower case. Without a
    // source or a clip the name is empty, so the words used here are not found.
    auto named = [](engine::AudioSource* music, std::string word) {
        std::string name = music && music->clip() ? music->clip()->name() : std::string();
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return name.find(word) != std::string::npos;
    };
    for (const auto& [panel, tune] : {std::pair{"PnlArcade", "arcade"}, std::pair{"PnlCustom", "custom"},
                                      std::pair{"PnlZxSpectrum", "zxspectrum"}}) {
        // From the second pass on, the menu is reached from the previous set's game, so the check
        // below also proves that the menu tune replaced that set's tune.
        Open("MainMenuScene");
        engine::AudioSource* music = Root().MusicSource.get();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(named(music, "menu")) << panel;
        Root().GameType(murkhold::GameTypes::New);
        Open("DeviceScene");
        Click(panel);
        Click("BtnElf");
        ASSERT_EQ(Scene(), "GameScene") << panel;
        Frames(3);
        EXPECT_TRUE(named(music, tune)) << panel;
        EXPECT_TRUE(music->isPlaying()) << panel;
        EXPECT_TRUE(music->loop());
    }
    Open("MainMenuScene");
    EXPECT_TRUE(named(Root().MusicSource.get(), "menu")) << "back in the menu";
}

} // namespace
