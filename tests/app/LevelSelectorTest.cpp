// The test level selector: the record it writes and what it does with fields it cannot store.
#include "FlowTestSupport.h"
#include "app/LevelSelectorComponent.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "persistence/DeviceState.h"

namespace {

using Scenes::LevelSelectorComponent;

// Gives null when the object or its component is absent. The tests use the result unchecked, so a
// wrong name crashes rather than fails. They look the field up at each use, since opening the
// scene again replaces its objects.
engine::InputField* Field(const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj ? obj->GetComponent<engine::InputField>() : nullptr;
}

engine::Dropdown* List(const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj ? obj->GetComponent<engine::Dropdown>() : nullptr;
}

// The four numbers are kept as typed text, so a case can hold input that is no number at all. The
// two indexes count from 0: hero index 0 is saved as character 1, and map indexes 0, 1 and 2 save
// to the Arcade, Custom and ZXSpectrum files.
struct Entry {
    int mapIndex, heroIndex;
    const char* level;
    const char* keys;
    const char* blue;
    const char* orange;
};

class LevelSelector : public FlowTest {
protected:
    // Opens the scene anew before filling it, so no text or message of an earlier case remains.
    void Fill(const Entry& e) {
        Open("TestLevelSelectorScene");
        List("CboDevice")->value(e.mapIndex);
        List("CboCharacter")->value(e.heroIndex);
        Field(LevelSelectorComponent::LevelFieldName)->text(e.level);
        Field(LevelSelectorComponent::KeyFieldName)->text(e.keys);
        Field(LevelSelectorComponent::BluePotionFieldName)->text(e.blue);
        Field(LevelSelectorComponent::OrangePotionFieldName)->text(e.orange);
    }
};

// The values of Progress run character, level, keys, blue potions, orange potions, health. Health
// has no field on the screen and is 1000 in the records this scene saves.
TEST_F(LevelSelector, StartsWithOneOfEverythingAndSavesItAsAnArcadeWarriorGame) {
    Open("TestLevelSelectorScene");
    for (const char* f :
         {LevelSelectorComponent::LevelFieldName, LevelSelectorComponent::KeyFieldName,
          LevelSelectorComponent::BluePotionFieldName, LevelSelectorComponent::OrangePotionFieldName})
        EXPECT_EQ(Field(f)->text(), "1") << f;
    Click("BtnSave");
    EXPECT_EQ(Scene(), "GameScene");
    EXPECT_EQ(*Get("Arcade.dat"), Progress(1, 1, 1, 1, 1, 1000));
    ASSERT_NE(Root().Device(), nullptr);
    EXPECT_EQ(Root().Device()->MapType(), murkhold::MapTypes::Arcade);
}

TEST_F(LevelSelector, WritesTheChosenRecordReplacingOnlyThatSetsSave) {
    struct Case {
        Entry entry;
        const char* file;
        Bytes saved;
        // The game scene ends the game at once (all levels done) on a level past the set's last.
        const char* scene;
    };
    // Levels below 1 are accepted and saved as 1, as 0 and -3 show. Spaces around a number and a
    // leading plus are accepted too. 32767 and 13 lie past the last ZXSpectrum level, yet the
    // record is still saved with the level as entered.
    const Case cases[] = {
        {{0, 0, "0", "0", "0", "0"}, "Arcade.dat", Progress(1, 1, 0, 0, 0, 1000), "GameScene"},
        {{1, 1, "-3", "255", "2", "3"}, "Custom.dat", Progress(2, 1, 255, 2, 3, 1000), "GameScene"},
        {{2, 3, " 32767 ", "+4", "0", "255"},
         "ZXSpectrum.dat",
         Progress(4, 32767, 4, 0, 255, 1000),
         "GameOverScene"},
        {{2, 2, "13", "9", "8", "7"}, "ZXSpectrum.dat", Progress(3, 13, 9, 8, 7, 1000), "GameOverScene"},
    };
    // Differs from each record the cases save, so a write to the wrong file, or no write to the
    // right one, shows up.
    const Bytes other = Progress(3, 5, 0, 0, 0, 700);
    for (const Case& c : cases) {
        for (const char* f : {"Arcade.dat", "Custom.dat", "ZXSpectrum.dat"})
            Put(f, other);
        Fill(c.entry);
        Click("BtnSave");
        EXPECT_EQ(Scene(), c.scene) << c.file;
        for (const char* f : {"Arcade.dat", "Custom.dat", "ZXSpectrum.dat"})
            EXPECT_EQ(*Get(f), std::string(f) == c.file ? c.saved : other) << f << " after saving " << c.file;
        EXPECT_EQ(Root().Device()->FileName(), c.file);
    }
}

TEST_F(LevelSelector, AFieldItCannotStoreIsNamedOnTheScreenAndNothingIsSaved) {
    struct Case {
        Entry entry;
        const char* message;
    };
    // One field is bad in each case, so the message can only be about that one. Levels take the
    // signed 16-bit range and the other three fields one byte, 0 to 255. A lone minus sign counts
    // as no number, and a lone space as empty.
    const Case cases[] = {
        {{0, 0, "", "1", "1", "1"}, "Level is empty: enter a whole number from -32768 to 32767."},
        {{0, 0, "abc", "1", "1", "1"},
         "Level \"abc\" is not a whole number: enter one from -32768 to 32767."},
        {{0, 0, "32768", "1", "1", "1"},
         "Level 32768 is out of range: enter a whole number from -32768 to 32767."},
        {{0, 0, "-40000", "1", "1", "1"}, "Level -40000 is out of range"},
        {{0, 0, "99999999999999999999", "1", "1", "1"}, "Level 9999999 is out of range"}, // the field keeps 7
        {{0, 0, "1", "256", "1", "1"}, "Keys 256 is out of range: enter a whole number from 0 to 255."},
        {{0, 0, "1", "-1", "1", "1"}, "Keys -1 is out of range"},
        {{0, 0, "1", "1", "1.5", "1"}, "Blue potions \"1.5\" is not a whole number"},
        {{0, 0, "1", "1", "1", " "}, "Orange potions is empty"},
        {{0, 0, "1", "1", "1", "-"}, "Orange potions \"-\" is not a whole number"},
    };
    const Bytes saved = Progress(2, 4, 0, 0, 0, 800);
    for (const Case& c : cases) {
        // Puts a good record in place first, so that deleting it before the check would fail the
        // test as surely as overwriting it.
        Put("Arcade.dat", saved);
        Fill(c.entry);
        Click("BtnSave");
        EXPECT_EQ(Scene(), "TestLevelSelectorScene") << c.message;
        auto* label = engine::GameObject::Find("LblError")->GetComponent<engine::Text>();
        // Looks for a part of the text, which lets some cases give only the beginning of the
        // message.
        EXPECT_NE(label->text().find(c.message), std::string::npos) << label->text();
        EXPECT_EQ(*Get("Arcade.dat"), saved) << "nothing deleted, nothing written";
        // No device has been chosen yet: a refused form must leave that unset as well as the file.
        EXPECT_EQ(Root().Device(), nullptr);
        // Editing a field takes the message away.
        Field(LevelSelectorComponent::LevelFieldName)->text("2");
        EXPECT_EQ(label->text(), "");
    }
}

// The field starts with 1, and typing adds at the end, so pushing 5 gives 15. Two backspaces then
// empty it, and the press on Save both ends the edit and runs the check that finds the keys empty.
TEST_F(LevelSelector, TypedTextReachesTheFieldBeingEdited) {
    Open("TestLevelSelectorScene");
    EXPECT_FALSE(engine::TextInput::active());
    Click(LevelSelectorComponent::KeyFieldName);
    ASSERT_TRUE(engine::TextInput::active()) << "editing a field starts the text input";
    engine::TextInput::PushText("5");
    // Pushed text is only queued; the field takes it up when a frame runs.
    Frames();
    EXPECT_EQ(Field(LevelSelectorComponent::KeyFieldName)->text(), "15");
    engine::TextInput::PushBackspace();
    engine::TextInput::PushBackspace();
    Frames();
    EXPECT_EQ(Field(LevelSelectorComponent::KeyFieldName)->text(), "");
    Click("BtnSave");
    EXPECT_FALSE(engine::TextInput::active()) << "a press elsewhere ends the edit";
    EXPECT_EQ(Scene(), "TestLevelSelectorScene");
    EXPECT_NE(
        engine::GameObject::Find("LblError")->GetComponent<engine::Text>()->text().find("Keys is empty"),
        std::string::npos);
}

// Both limits are inclusive: 255 passes and 256 does not. A value comes back only when the problem
// is None. Twenty nines are more than a long can hold, and must still be reported as out of range
// rather than as no number.
TEST(LevelSelectorNumbers, ReadAsTheRecordStoresThem) {
    using P = LevelSelectorComponent::Problem;
    struct Case {
        const char* text;
        long min, max;
        std::optional<long> value;
        P problem;
    };
    const Case cases[] = {
        {"0", 0, 255, 0, P::None},
        {"255", 0, 255, 255, P::None},
        {"256", 0, 255, {}, P::OutOfRange},
        {"-0", 0, 255, 0, P::None},
        {"\t7\n", 0, 255, 7, P::None},
        {"+", 0, 255, {}, P::NotANumber},
        {"1 2", 0, 255, {}, P::NotANumber},
        {"0x10", 0, 255, {}, P::NotANumber},
        {"", 0, 255, {}, P::Empty},
        {"-32768", -32768, 32767, -32768, P::None},
        {"-32769", -32768, 32767, {}, P::OutOfRange},
        {"99999999999999999999", -32768, 32767, {}, P::OutOfRange},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a problem left by the case before cannot pass as this one's
        // answer.
        P problem = P::None;
        EXPECT_EQ(LevelSelectorComponent::ReadNumber(c.text, c.min, c.max, &problem), c.value) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

} // namespace
