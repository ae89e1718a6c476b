// The main menu: the settings file it reads and writes, its switches, its dialogs and its links.
#include <cstring>

#include "FlowTestSupport.h"
#include "app/MenuScene/MenuSettingsDialogComponent.h"
#include "app/NoticeComponent.h"
#include "app/UIToggle_OnOff.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "persistence/SettingsState.h"
#include "rules/PlayerNotice.h"

namespace {

// Null when the object or the toggle is absent. On these two switches, on means muted: isOn() is
// true when the stored sound or music byte is 0.
engine::Toggle* ToggleNamed(const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj ? obj->GetComponent<engine::Toggle>() : nullptr;
}

engine::CanvasGroup* GroupNamed(const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj ? obj->GetComponent<engine::CanvasGroup>() : nullptr;
}

// The music source hangs on the one project component, not on the menu. Having no source counts as
// not playing.
bool MusicPlaying() {
    engine::AudioSource* music = Scenes::ProjectComponent::GetInstance()->MusicSource.get();
    return music && music->isPlaying();
}

// The defaults as a version-3 file.
const Bytes kDefaults3 = {3, 1, 1, 0, 0, 0, 0x3f, 1, 1};

// Both layouts start with the version, the sound byte, the music byte and a four-byte float, low
// byte first: 0, 0, 0, 0x3f is 0x3f000000, or 0.5. Version 3 adds one byte each for control type
// and device type, which makes nine.
TEST_F(FlowTest, TheFirstRunWritesTheSevenByteLayoutAndLaterRunsTheNineByteOne) {
    Open("MainMenuScene");
    EXPECT_EQ(*Get("Settings.dat"), (Bytes{1, 1, 1, 0, 0, 0, 0x3f}));
    EXPECT_FALSE(ToggleNamed("SoundToggle")->isOn());
    EXPECT_FALSE(ToggleNamed("MusicToggle")->isOn());
    EXPECT_TRUE(MusicPlaying());
    Click("SoundToggle");
    EXPECT_EQ(*Get("Settings.dat"), (Bytes{1, 0, 1, 0, 0, 0, 0x3f}))
        << "the whole first run writes version 1";

    // The file outlives the restart, so this run finds settings already there. It reads the
    // seven-byte file and writes version 3 at the next change, with 1 and 1 for the two values the
    // old layout lacks.
    Restart();
    Open("MainMenuScene");
    EXPECT_TRUE(ToggleNamed("SoundToggle")->isOn()) << "sound is off";
    EXPECT_FALSE(ToggleNamed("MusicToggle")->isOn());
    Click("MusicToggle");
    EXPECT_EQ(*Get("Settings.dat"), (Bytes{3, 0, 0, 0, 0, 0, 0x3f, 1, 1}));
    EXPECT_FALSE(MusicPlaying());
}

// The seven-byte layout has no room for the two choices. Accepting the dialog must therefore write
// the nine-byte one even on a first run, or the choice would be lost at the restart.
TEST_F(FlowTest, AControlTypeChosenOnTheFirstRunSurvivesARestart) {
    Open("MainMenuScene");
    ASSERT_EQ(Get("Settings.dat")->size(), 7u) << "the fresh file before any choice";
    Click("BtnSettings");
    auto* dialog = Find<Scenes::MenuScene::MenuSettingsDialogComponent>();
    // List positions count from 0 and the stored values from 1, so position 1 is saved as 2 in
    // both bytes at the end of the file.
    dialog->CboControl->value(1);
    dialog->CboDevice->value(1);
    Click("BtnAccept");
    EXPECT_EQ(*Get("Settings.dat"), (Bytes{3, 1, 1, 0, 0, 0, 0x3f, 2, 2}));
    Restart();
    Open("MainMenuScene");
    EXPECT_EQ(Root().Settings().ControlType(), murkhold::ControlTypes::Modern);
    EXPECT_EQ(Root().Settings().DeviceType(), murkhold::DeviceTypes::Touchpad);
}

TEST_F(FlowTest, ASwitchThatIsOnTurnsItsSoundOff) {
    struct Switch {
        const char* name;
        size_t byte;
    };
    // The byte is the switch's place in the file, after the version. Each switch starts from the
    // default file, so one switch's change does not carry over to the other.
    for (const Switch& s : {Switch{"SoundToggle", 1}, Switch{"MusicToggle", 2}}) {
        Restart();
        Put("Settings.dat", kDefaults3);
        Open("MainMenuScene");
        Click(s.name);
        EXPECT_TRUE(ToggleNamed(s.name)->isOn());
        EXPECT_EQ((*Get("Settings.dat"))[s.byte], 0) << s.name;
        // Turning sound off must leave the music running; only the music switch, byte 2, stops it.
        EXPECT_EQ(MusicPlaying(), s.byte != 2);
        Click(s.name);
        EXPECT_FALSE(ToggleNamed(s.name)->isOn());
        EXPECT_EQ((*Get("Settings.dat"))[s.byte], 1) << s.name;
        EXPECT_TRUE(MusicPlaying());
    }
}

TEST_F(FlowTest, ADamagedSettingsFileKeepsTheDefaultsAndTheMenuStarts) {
    struct Damage {
        const char* what;
        Bytes file;
    };
    // Too short, out of range or not a number: the float bytes read 0x7fc00000, a NaN, and
    // 0x40a00000, which is 5. The version 3 case has eight bytes where nine are needed.
    const Damage cases[] = {
        {"empty", {}},
        {"three bytes", {1, 0, 0}},
        {"version 3 cut short", {3, 0, 0, 0, 0, 0, 0x3f, 2}},
        {"a sound byte of 7", {1, 7, 0, 0, 0, 0, 0x3f}},
        {"a transparency of NaN", {3, 0, 0, 0, 0, 0xc0, 0x7f, 1, 1}},
        {"a transparency of 5", {3, 0, 0, 0, 0, 0xa0, 0x40, 1, 1}},
        {"a control type of 9", {3, 0, 0, 0, 0, 0, 0x3f, 9, 1}},
    };
    for (const Damage& d : cases) {
        Restart();
        // Cleared for each case, so the message about the file must come from this start.
        mLog.Clear();
        Put("Settings.dat", d.file);
        Open("MainMenuScene");
        EXPECT_EQ(Scene(), "MainMenuScene") << d.what;
        EXPECT_TRUE(mLog.Contains("Settings.dat")) << d.what;
        const murkhold::SettingsState& s = Root().Settings();
        // Every case but the empty one holds 0 for music, and most hold 0 for sound. Finding 1 in
        // both shows that a damaged file is dropped as a whole, not used up to the bad byte.
        EXPECT_EQ(s.SoundOnOff(), 1) << d.what;
        EXPECT_EQ(s.MusicOnOff(), 1) << d.what;
        EXPECT_EQ(s.Transparency(), 0.5f) << d.what;
        EXPECT_EQ(s.ControlType(), murkhold::ControlTypes::Classic) << d.what;
        EXPECT_FALSE(ToggleNamed("SoundToggle")->isOn()) << d.what;
        EXPECT_FALSE(ToggleNamed("MusicToggle")->isOn()) << d.what;
        EXPECT_TRUE(MusicPlaying()) << d.what;
        // The next change writes a good file over the damaged one.
        Click("SoundToggle");
        ASSERT_TRUE(Get("Settings.dat").has_value());
        EXPECT_EQ((*Get("Settings.dat"))[1], 0) << d.what;
        // Either layout will do here: seven bytes or nine.
        EXPECT_GE(Get("Settings.dat")->size(), 7u) << d.what;
    }
}

TEST_F(FlowTest, TheSettingsDialogShowsTheSettingsAndAcceptSavesThem) {
    Put("Settings.dat", {3, 1, 1, 0xcd, 0xcc, 0x4c, 0x3f, 2, 1}); // transparency 0.8, Modern, Joystick
    Open("MainMenuScene");
    Click("BtnSettings");
    auto* dialog = Find<Scenes::MenuScene::MenuSettingsDialogComponent>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(GroupNamed("CanvasBackground")->IsShown());
    // The slider, the pad's preview and the two lists must all show the file's values. 0x3f4ccccd
    // is the float nearest 0.8, hence the comparison with a tolerance.
    EXPECT_FLOAT_EQ(dialog->JoyPadSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(dialog->JoyPadCanvasGroup->alpha(), 0.8f);
    EXPECT_EQ(dialog->CboControl->value(), 1);
    EXPECT_EQ(dialog->CboDevice->value(), 0);

    // The slider can only hold the values the record takes.
    struct Slide {
        float to, saved;
    };
    // The slider holds 0.1 to 1.0. Values inside are kept, 0.05 is raised to 0.1 and 1.5 lowered
    // to 1.0, and the preview shows the held value before anything is saved.
    for (const Slide& s :
         {Slide{0.05f, 0.1f}, Slide{0.1f, 0.1f}, Slide{0.55f, 0.55f}, Slide{1.0f, 1.0f}, Slide{1.5f, 1.0f}}) {
        // The dialog is already open for the first value; Accept closes it, so later rounds have
        // to open it again.
        if (!dialog->IsShown()) Click("BtnSettings");
        dialog->JoyPadSlider->value(s.to);
        EXPECT_FLOAT_EQ(dialog->JoyPadCanvasGroup->alpha(), s.saved) << "preview";
        dialog->CboControl->value(0);
        dialog->CboDevice->value(1);
        Click("BtnAccept");
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_FALSE(GroupNamed("CanvasBackground")->IsShown());
        Bytes file = *Get("Settings.dat");
        ASSERT_EQ(file.size(), 9u);
        float stored;
        // Copied rather than read through a cast pointer, since offset 3 is not aligned for a
        // float. The result is right on a machine that stores the low byte first, like the file.
        std::memcpy(&stored, &file[3], 4);
        EXPECT_FLOAT_EQ(stored, s.saved) << s.to;
        EXPECT_EQ(file[7], 1) << "Classic";
        EXPECT_EQ(file[8], 2) << "Touchpad";
    }
}

TEST_F(FlowTest, CloseLeavesTheSettingsAsTheyWere) {
    Put("Settings.dat", kDefaults3);
    Open("MainMenuScene");
    Click("BtnSettings");
    auto* dialog = Find<Scenes::MenuScene::MenuSettingsDialogComponent>();
    // Changes one value of each kind and then closes. The file and the settings in memory are both
    // compared, because a preview that wrote into the live settings would leave the file
    // untouched.
    dialog->JoyPadSlider->value(0.9f);
    dialog->CboControl->value(1);
    Click("BtnClose");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(*Get("Settings.dat"), kDefaults3);
    EXPECT_EQ(Root().Settings().Transparency(), 0.5f);
    EXPECT_EQ(Root().Settings().ControlType(), murkhold::ControlTypes::Classic);
}

TEST_F(FlowTest, EscapeClosesTheOpenDialog) {
    Open("MainMenuScene");
    // All three groups are checked each time, so closing one dialog may not leave the other, or
    // the shared dark background, on the screen.
    for (const char* open : {"BtnSettings", "BtnMapMaker"}) {
        Click(open);
        Key(engine::Key::Escape);
        EXPECT_FALSE(GroupNamed("SettingsDialog")->IsShown()) << open;
        EXPECT_FALSE(GroupNamed("MapMakerDialog")->IsShown()) << open;
        EXPECT_FALSE(GroupNamed("CanvasBackground")->IsShown()) << open;
    }
    // With nothing open, Escape must not leave the menu.
    Key(engine::Key::Escape);
    EXPECT_EQ(Scene(), "MainMenuScene");
}

TEST_F(FlowTest, TheLinksOpenTheMakersPages) {
    struct Link {
        const char* dialog; // opened first, or null
        const char* button;
        const char* url;
    };
    const Link links[] = {
        {nullptr, "BtnWebsite", "https://murkhold.example.org"},
        {"BtnSettings", "BtnHelp", "https://murkhold.example.org/website-games/php/murkhold.php"},
        {"BtnSettings", "BtnSettingsWebsite", "https://murkhold.example.org"},
        {"BtnSettings", "BtnForum", "https://murkhold.example.org/website-forum/php/forum.php"},
        {"BtnMapMaker", "BtnDownload", "https://murkhold.example.org/website-games/php/murkhold.php"},
    };
    for (const Link& l : links) {
        // Opening the scene again closes the dialog of the link before, and clearing the list
        // makes the comparison below mean exactly one address per click.
        Open("MainMenuScene");
        mOpened.clear();
        if (l.dialog) Click(l.dialog);
        Click(l.button);
        EXPECT_EQ(mOpened, std::vector<std::string>{l.url}) << l.button;
    }
}

TEST_F(FlowTest, ALinkNoBrowserOpensSaysSoOnTheScreenAndInTheLog) {
    // An opener that returns false plays the part of a system where no browser starts.
    engine::Application::SetUrlOpener([](const std::string&) { return false; });
    for (const char* button : {"BtnWebsite", "BtnMapMaker"}) {
        Open("MainMenuScene");
        // A new capture for each button, so the second button cannot pass on the first one's
        // message.
        engine::LogCapture log;
        Click(button);
        if (std::string(button) == "BtnMapMaker") Click("BtnDownload");
        auto* notice = Find<Scenes::NoticeComponent>();
        ASSERT_NE(notice, nullptr) << button;
        EXPECT_NE(notice->text().find("https://murkhold.example.org"), std::string::npos) << notice->text();
        EXPECT_GT(engine::CanvasGroup::EffectiveAlpha(*engine::GameObject::Find("LblToast")), 0.99f);
        EXPECT_TRUE(log.Contains("could not open https://murkhold.example.org")) << button;
        // It goes after a few seconds, paused or not.
        engine::Time::timeScale(0);
        Frames(static_cast<int>((Scenes::NoticeComponent::ShowFor + Scenes::NoticeComponent::FadeFor) * 60) +
               2);
        // The time scale is shared by the whole process and has to be put back before the next
        // round.
        engine::Time::timeScale(1);
        EXPECT_EQ(Find<Scenes::NoticeComponent>(), nullptr) << button;
    }
    // A second message while the first shows takes its place rather than stacking a second notice.
    Open("MainMenuScene");
    // The website address has no page name, while the download address ends in murkhold.php.
    // Finding that name in the single notice shows that the second message replaced the first.
    Click("BtnWebsite");
    Click("BtnMapMaker");
    Click("BtnDownload");
    ASSERT_EQ(engine::GameObject::FindObjectsOfType<Scenes::NoticeComponent>().size(), 1u);
    EXPECT_NE(Find<Scenes::NoticeComponent>()->text().find("murkhold.php"), std::string::npos);
    // The menu's lasting notice line is a label of its own: a reason posted while the link message
    // shows lands on it, not on the fading message.
    ASSERT_TRUE(murkhold::PlayerNotice::Show("saved game damaged"));
    EXPECT_NE(Find<Scenes::NoticeComponent>()->text().find("murkhold.php"), std::string::npos);
    EXPECT_EQ(
        engine::GameObject::Find(murkhold::PlayerNotice::LabelName)->GetComponent<engine::Text>()->text(),
        "saved game damaged");
}

TEST_F(FlowTest, TheSwitchDecorationLightsOnlyForThePrimaryButton) {
    Open("MainMenuScene");
    engine::GameObject* sound = engine::GameObject::Find("SoundToggle");
    auto* look = sound->GetComponent<murkhold::UIToggle_OnOff>();
    engine::Image* press = look->m_InactivePress.get();
    ASSERT_NE(press, nullptr);
    // The place is taken once and used for every press, so the pointer stays on the switch
    // throughout.
    auto at = *engine::PointerInput::Locate(*sound);

    engine::PointerInput::Push({engine::PointerEvent::Type::Down, -2, at}); // right button
    // Ten frames would be enough for the light to come on, as the left button shows below, so a
    // value still at 0 means that no fade began.
    Frames(10);
    EXPECT_EQ(press->GetAlpha(), 0.0f);
    engine::PointerInput::Push({engine::PointerEvent::Type::Up, -2, at});
    Frames();

    engine::PointerInput::Push({engine::PointerEvent::Type::Down, -1, at});
    Frames();
    // Checked after a short run of frames, while the light is still on its way, and again after
    // ten more, when it must have arrived.
    EXPECT_TRUE(press->IsFading());
    Frames(10);
    EXPECT_EQ(press->GetAlpha(), 1.0f);
    engine::PointerInput::Push({engine::PointerEvent::Type::Up, -1, at});
    Frames();
    EXPECT_EQ(press->GetAlpha(), 0.0f) << "m_InstaOut puts it out at once";
    EXPECT_TRUE(ToggleNamed("SoundToggle")->isOn());
    // The full press and release also switched the toggle on, so the picture on show has to be the
    // active one.
    EXPECT_TRUE(look->m_Target->overrideSprite() == look->m_ActiveSprite);

    look->m_InstaOut = false;
    // Driven directly instead of by the pointer. The toggle is on by now, so it is m_ActivePress
    // that fades, not the m_InactivePress watched above.
    look->DoTransition(true, true);
    look->DoTransition(false, false);
    EXPECT_TRUE(look->m_ActivePress->IsFading()) << "without m_InstaOut the release fades";
}

TEST(GameConfiguration, TakesOnlyWebAddressesAndAppendsThePagePaths) {
    struct Case {
        const char* website;
        const char* address; // as used, "" when refused
    };
    // Only http and https with something after the slashes are accepted. Spaces around the address
    // and slashes at its end are cut off, so the page paths, which begin with a slash, join
    // without doubling it.
    const Case cases[] = {
        {"https://murkhold.example.org", "https://murkhold.example.org"},
        {"http://example.net/", "http://example.net"},
        {"  https://example.net//  ", "https://example.net"},
        {"ftp://example.net", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"", ""},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        auto config =
            murkhold::GameConfiguration::Parse(std::string("<configuration><maker website=\"") + c.website +
                                               "\"/><advertising gameId=\"abc\"/></configuration>");
        EXPECT_EQ(config.MakerWebAddress(), c.address) << c.website;
        // A refused address must not cost the other settings: the advertising id is read in every
        // case.
        EXPECT_EQ(config.AdvertisingGameId(), "abc");
        if (*c.address) {
            EXPECT_EQ(config.GamePageUrl(), std::string(c.address) + "/website-games/php/murkhold.php");
            EXPECT_EQ(config.ForumUrl(), std::string(c.address) + "/website-forum/php/forum.php");
        } else {
            // Without an address the page link is empty too, not a path with no host in front.
            EXPECT_EQ(config.GamePageUrl(), "");
        }
    }
    // XML that breaks off gives a configuration with empty values, so the caller has no special
    // case to handle.
    auto broken = murkhold::GameConfiguration::Parse("<configuration><maker");
    EXPECT_EQ(broken.WebsiteUrl(), "");
    EXPECT_EQ(broken.AdvertisingGameId(), "");
}

} // namespace
