// A damaged saved game in the menus: listed as damaged, never continued, kept on disk until a new
// game of its level set replaces it.
#include "FlowTestSupport.h"
#include "engine/ui/Text.h"
#include "persistence/RecordCheck.h"
#include "rules/PlayerNotice.h"

namespace {

using murkhold::GameTypes;

std::string LabelText(const std::string& name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no label " + name + ">";
}

const std::string kDamaged = murkhold::RecordCheck::DamagedMessage;

TEST_F(FlowTest, ADamagedSavedGameIsShownAndNeverContinued) {
    const Bytes sound = Progress(3, 2, 0, 0, 0, 1500);
    auto withHero = [&](std::uint8_t hero) {
        Bytes b = sound;
        b[1] = hero;
        return b;
    };
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {{"empty", {}},
                 {"short", Bytes(sound.begin(), sound.begin() + 10)},
                 {"hero 0", withHero(0)},
                 {"hero 9", withHero(9)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::filesystem::remove(PathOf("Custom.dat"));
        Put("Arcade.dat", c.file);

        // Only the damaged one: listed as damaged, and Continue stays where it is with the reason.
        Open("MainMenuScene");
        Click("BtnPlay");
        ASSERT_EQ(Scene(), "PlayScene");
        EXPECT_EQ(LabelText("LblSavedGames"), "Arcade: " + kDamaged);
        Click("BtnContinueGame");
        EXPECT_EQ(Scene(), "PlayScene");
        EXPECT_EQ(LabelText(murkhold::PlayerNotice::LabelName), kDamaged);

        // With a sound Custom game beside it, Continue goes on to the level sets, which show the
        // damaged one and refuse it; Custom goes straight into its game.
        Put("Custom.dat", sound);
        Open("PlayScene");
        EXPECT_EQ(LabelText("LblSavedGames"), "Arcade: " + kDamaged + "\nCustom: level 2, Wizard");
        Click("BtnContinueGame");
        ASSERT_EQ(Scene(), "DeviceScene");
        EXPECT_EQ(LabelText(murkhold::PlayerNotice::LabelName), "Arcade: " + kDamaged);
        Click("PnlArcade");
        EXPECT_EQ(Scene(), "DeviceScene");
        EXPECT_EQ(Root().GameType(), GameTypes::Continue);
        EXPECT_EQ(Get("Arcade.dat"), c.file); // untouched
        Click("PnlCustom");
        EXPECT_EQ(Scene(), "GameScene");
        EXPECT_EQ(Get("Arcade.dat"), c.file);

        // A new game of the set is what replaces it, once its hero is chosen.
        Open("PlayScene");
        Click("BtnNewGame");
        Click("PnlArcade");
        EXPECT_EQ(Scene(), "CharacterScene");
        EXPECT_EQ(Get("Arcade.dat"), c.file);
        Click("BtnElf");
        EXPECT_EQ(Scene(), "GameScene");
        EXPECT_EQ(murkhold::RecordCheck::Inspect(murkhold::MapTypes::Arcade), murkhold::RecordHealth::Sound);
    }
}

} // namespace
