// The scene graph as the player walks it: every transition and what it does to the saved games.
#include <map>

#include "FlowTestSupport.h"
#include "app/SplashScene/SplashSceneController.h"
#include "persistence/ArcadeState.h"

using murkhold::GameTypes;

namespace {

// Drives the menus by button presses and the Escape key, and checks three things after each walk:
// the scene reached, the root's game type and the bytes of the saved games. A table of cases
// covers the transitions, each run by one parameterized test that writes the records, sets the
// game type, opens a scene and clicks. Separate tests cover what a table row can't show: the
// record a level set gives the root, when choosing a hero writes a file, and the timing of the
// splash scene. Files and game type are set up before Open, since a scene may act on them as soon
// as it starts.
const std::vector<std::string> kRecords = {"Arcade.dat", "Custom.dat", "ZXSpectrum.dat"};

// One walk through the menus: the state before, the buttons in the order they are pressed, and the
// state expected after. The fields are filled by position in the table below, so a new field or a
// changed order affects each row.
struct FlowCase {
    const char* title;
    std::vector<std::string> saved; // record files present before (each a level-3 Wizard game)
    const char* start;
    GameTypes gameType; // before
    std::vector<std::string> presses;
    const char* end;
    GameTypes gameTypeAfter;
    // A record file that is not listed here must be absent at the end, so an empty list also
    // proves that the walk created none.
    std::vector<std::string> savedAfter; // the record files left, each unchanged
};

// GoogleTest finds this overload by argument lookup and prints the title in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.title; }

class SceneFlow : public FlowTest, public ::testing::WithParamInterface<FlowCase> {};

// Runs one row of the table. Each click acts on the scene that the click before it led to, so a
// wrong turn early in the list shows up in the later steps too.
TEST_P(SceneFlow, LeadsWhereItShouldAndKeepsTheSavedGames) {
    const FlowCase& c = GetParam();
    // A level-3 Wizard: the first number is the hero, the second the level and the last the
    // health. A level and health unlike those of a new game (level 1, health 2000) make an
    // overwritten record visible.
    const Bytes saved = Progress(3, 3, 0, 0, 0, 1500);
    for (const auto& file : c.saved)
        Put(file, saved);
    // Set before the scene opens; the root survives the change, so the scene finds this value when
    // it starts.
    Root().GameType(c.gameType);
    Open(c.start);
    for (const auto& name : c.presses)
        Click(name);
    EXPECT_EQ(Scene(), c.end);
    EXPECT_EQ(Root().GameType(), c.gameTypeAfter);
    // Goes through all three record names, not just those in the row, to catch a file that was
    // wrongly created as well as one that was wrongly deleted.
    for (const auto& file : kRecords) {
        bool kept = std::find(c.savedAfter.begin(), c.savedAfter.end(), file) != c.savedAfter.end();
        EXPECT_EQ(Has(file), kept) << file;
        // EXPECT_EQ does not end the test, so the file is looked for again before Get's result is
        // dereferenced.
        if (kept && Has(file)) {
            EXPECT_EQ(*Get(file), saved) << file;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, SceneFlow,
    ::testing::Values(FlowCase{"no saved game: Play goes to the level sets",
                               {},
                               "MainMenuScene",
                               GameTypes::None,
                               {"BtnPlay"},
                               "DeviceScene",
                               GameTypes::None,
                               {}},
                      FlowCase{"only Custom saved: Play goes to the play scene",
                               {"Custom.dat"},
                               "MainMenuScene",
                               GameTypes::None,
                               {"BtnPlay"},
                               "PlayScene",
                               GameTypes::None,
                               {"Custom.dat"}},
                      FlowCase{"no saved game: a level set asks for a hero and makes it a new game",
                               {},
                               "MainMenuScene",
                               GameTypes::None,
                               {"BtnPlay", "PnlArcade"},
                               "CharacterScene",
                               GameTypes::New,
                               {}},
                      FlowCase{"continue a saved game: straight into it",
                               {"Arcade.dat"},
                               "MainMenuScene",
                               GameTypes::None,
                               {"BtnPlay", "BtnContinueGame", "PnlArcade"},
                               "GameScene",
                               GameTypes::Continue,
                               {"Arcade.dat"}},
                      FlowCase{"continue a set that has no save: a new game",
                               {"Arcade.dat"},
                               "PlayScene",
                               GameTypes::None,
                               {"BtnContinueGame", "PnlZxSpectrum"},
                               "CharacterScene",
                               GameTypes::New,
                               {"Arcade.dat"}},
                      FlowCase{"new game keeps every save until a hero is chosen",
                               {"Arcade.dat", "Custom.dat", "ZXSpectrum.dat"},
                               "MainMenuScene",
                               GameTypes::Continue,
                               {"BtnPlay", "BtnNewGame", "PnlCustom"},
                               "CharacterScene",
                               GameTypes::New,
                               {"Arcade.dat", "Custom.dat", "ZXSpectrum.dat"}},
                      FlowCase{"new game, then back from the heroes: the save is still there",
                               {"Custom.dat"},
                               "PlayScene",
                               GameTypes::Continue,
                               {"BtnNewGame", "PnlCustom", "BtnBack"},
                               "DeviceScene",
                               GameTypes::New,
                               {"Custom.dat"}},
                      FlowCase{"play scene back to the menu",
                               {"Arcade.dat"},
                               "PlayScene",
                               GameTypes::Continue,
                               {"BtnMainMenu"},
                               "MainMenuScene",
                               GameTypes::Continue,
                               {"Arcade.dat"}},
                      FlowCase{"level selector and cancel",
                               {"Arcade.dat"},
                               "MainMenuScene",
                               GameTypes::None,
                               {"BtnLevelSelector", "BtnCancel"},
                               "MainMenuScene",
                               GameTypes::None,
                               {"Arcade.dat"}},
                      FlowCase{"back from the heroes and the level sets",
                               {},
                               "CharacterScene",
                               GameTypes::New,
                               {"BtnBack", "BtnBack"},
                               "MainMenuScene",
                               GameTypes::New,
                               {}},
                      FlowCase{"game over to the menu",
                               {"Arcade.dat"},
                               "GameOverScene",
                               GameTypes::Continue,
                               {"BtnMainMenu"},
                               "MainMenuScene",
                               GameTypes::Continue,
                               {"Arcade.dat"}}),
    [](const ::testing::TestParamInfo<FlowCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names and wants them
        // unique, so "game over to the menu" becomes "game_over_to_the_menu". Two titles that
        // differ only in punctuation would clash.
        std::string name;
        // The cast keeps isalnum defined for characters that are negative as plain char.
        for (const char* p = info.param.title; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(FlowTest, PickingALevelSetMakesAFreshRecordOfThatSetTheRoots) {
    struct Pick {
        const char* panel;
        murkhold::MapTypes type;
        const char* file;
    };
    for (const Pick& p : {Pick{"PnlArcade", murkhold::MapTypes::Arcade, "Arcade.dat"},
                          Pick{"PnlCustom", murkhold::MapTypes::Custom, "Custom.dat"},
                          Pick{"PnlZxSpectrum", murkhold::MapTypes::ZXSpectrum, "ZXSpectrum.dat"}}) {
        // Set up again on each pass, because the click on the panel has left DeviceScene.
        Root().GameType(GameTypes::New);
        Open("DeviceScene");
        Click(p.panel);
        auto device = Root().Device();
        ASSERT_NE(device, nullptr) << p.panel;
        EXPECT_EQ(device->MapType(), p.type);
        EXPECT_EQ(device->FileName(), p.file);
        EXPECT_EQ(device->Version(), 1);
        // Level 0 marks a record that has been made but not loaded; a started game is at level 1
        // or higher.
        EXPECT_EQ(device->Level(), 0) << "filled from its file only by the game scene";
    }
}

TEST_F(FlowTest, AHeroStartsANewGameAtLevelOneWithFullHealth) {
    Root().GameType(GameTypes::New);
    Open("DeviceScene");
    Click("PnlZxSpectrum");
    Click("BtnValkyrie");
    EXPECT_EQ(Scene(), "GameScene");
    // The message says Device.dat although the record goes to ZXSpectrum.dat. The test with an
    // existing save looks for the same words to show that nothing was written.
    EXPECT_TRUE(mLog.Contains("Saving Device.dat"));
    // Hero 2 is the Valkyrie, at level 1 with health 2000. The whole file is compared, so the
    // three counters in between must be zero as well.
    EXPECT_EQ(*Get("ZXSpectrum.dat"), Progress(2, 1, 0, 0, 0, 2000));
    EXPECT_EQ(Root().Device()->Health(), 2000);
}

TEST_F(FlowTest, ANewGamesHeroReplacesOnlyTheSaveOfItsSet) {
    // Both sets start from the same advanced game, so afterwards the file with fresh values is the
    // one that was replaced.
    const Bytes saved = Progress(3, 5, 2, 1, 0, 900);
    Put("Custom.dat", saved);
    Put("Arcade.dat", saved);
    Root().GameType(GameTypes::New);
    Open("DeviceScene");
    Click("PnlCustom");
    Click("BtnWizard");
    EXPECT_EQ(Scene(), "GameScene");
    EXPECT_EQ(*Get("Custom.dat"), Progress(3, 1, 0, 0, 0, 2000));
    EXPECT_EQ(*Get("Arcade.dat"), saved);
}

TEST_F(FlowTest, AHeroChosenWhileASaveExistsLeavesTheSaveAsItIs) {
    const Bytes saved = Progress(3, 5, 2, 1, 0, 900);
    Put("Arcade.dat", saved);
    // None here, where the test above used New and saw the hero overwrite the save.
    Root().GameType(GameTypes::None);
    Open("CharacterScene");
    // The menus only lead here once the file is gone; a record made by hand shows the rule.
    Root().Device(std::make_shared<murkhold::ArcadeState>("Arcade.dat"));
    Click("BtnElf");
    EXPECT_EQ(Scene(), "GameScene");
    EXPECT_FALSE(mLog.Contains("Saving Device.dat"));
    EXPECT_EQ(*Get("Arcade.dat"), saved);
}

TEST_F(FlowTest, TheSplashConvertsTheLegacyRecordAndOpensTheMenuAtTwoSeconds) {
    // Has to be there before Open, which already runs the first frame; the old file is gone and
    // the new one written by the time it returns.
    Put("Hero.dat", Progress(4, 6, 1, 0, 0, 1200));
    Open("SplashScene");
    EXPECT_FALSE(Has("Hero.dat"));
    EXPECT_EQ(*Get("ZXSpectrum.dat"), Progress(4, 6, 1, 0, 0, 1200));
    auto* splash = Find<Scenes::SplashScene::SplashSceneController>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->MaximumTime, 2.0f);
    // The frame whose accumulated time reaches 2 s asks for the menu; the change follows at its end.
    int expected = 0;
    // Counts the frames by the same repeated float addition instead of dividing 2 by 1/60, because
    // rounding in the sum can move the frame at which 2 seconds is reached.
    for (float t = 0; t < 2.0f; t += 1.0f / 60.0f)
        ++expected;
    int frames = 1; // Open ran the first
    // The limit ends the loop if the menu does not open; the count then differs from the expected
    // one and the test fails instead of hanging.
    while (Scene() == "SplashScene" && frames < 1000) {
        Frames();
        ++frames;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(Scene(), "MainMenuScene");
}

TEST_F(FlowTest, EscapeGoesBack) {
    // Escape goes back one step, not straight to the menu: from the heroes it leads to the level
    // sets, as BtnBack does.
    const std::map<std::string, std::string> back = {{"DeviceScene", "MainMenuScene"},
                                                     {"CharacterScene", "DeviceScene"},
                                                     {"PlayScene", "MainMenuScene"},
                                                     {"GameOverScene", "MainMenuScene"},
                                                     {"TestLevelSelectorScene", "MainMenuScene"}};
    for (const auto& [from, to] : back) {
        Open(from);
        Key(engine::Key::Escape);
        EXPECT_EQ(Scene(), to) << from;
    }
}

} // namespace
