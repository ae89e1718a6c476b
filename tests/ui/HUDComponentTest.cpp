/*
 * Checks the HUD component against the fake controller: counters written through it must reach
 * their labels and the progress record, potion buttons must use up what is carried, and the blast
 * arithmetic must hold. The fixture ties these together, giving the hero's stats the progress
 * record as their source and adding "Hero_Alive" to the controller's calls on each health change
 * they announce. The record is examined in memory, and it has no file unless something saves it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "ui/GameCanvasFixture.h"

using namespace engine;
using Scenes::GameScene::HUDComponent;

namespace {

class HUDTest : public GameCanvasTest {
protected:
    HUDComponent& hud() { return *ui.hud; }
    murkhold::ArcadeState& record() { return controller->progress; }
};

} // namespace

// Held, shown and stored values are listed separately because they can differ. A score of -5 is
// held as -5, drawn as a minus and ten digits, and stored as 0, whereas health of -30 is already
// held as 0.
TEST_F(HUDTest, CountersReachLabelAndRecordAtOnce) {
    struct Case {
        const char* name;
        void (*write)(HUDComponent&);
        // A lambda converts to this pointer type only if it returns exactly std::int32_t, which is
        // why some rows spell out their return type.
        std::int32_t (*held)(HUDComponent&);
        std::int32_t expectHeld;
        const char* label; // which label
        std::string text;
        std::int32_t (*stored)(const murkhold::ProgressState&);
        std::int32_t expectStored;
    } cases[] = {
        {"score", [](HUDComponent& h) { h.Score(42); }, [](HUDComponent& h) { return h.Score(); }, 42,
         "LblScore", "0000000042", [](const murkhold::ProgressState& r) { return r.Score(); }, 42},
        {"negative score", [](HUDComponent& h) { h.Score(-5); }, [](HUDComponent& h) { return h.Score(); },
         -5, "LblScore", "-0000000005", [](const murkhold::ProgressState& r) { return r.Score(); }, 0},
        {"health", [](HUDComponent& h) { h.Health(1873); }, [](HUDComponent& h) { return h.Health(); }, 1873,
         "LblHealth", "0000001873", [](const murkhold::ProgressState& r) { return r.Health(); }, 1873},
        {"health below zero", [](HUDComponent& h) { h.Health(-30); },
         [](HUDComponent& h) { return h.Health(); }, 0, "LblHealth", "0000000000",
         [](const murkhold::ProgressState& r) { return r.Health(); }, 0},
        {"keys", [](HUDComponent& h) { h.Keys(3); }, [](HUDComponent& h) -> std::int32_t { return h.Keys(); },
         3, "LblKeys", "3", [](const murkhold::ProgressState& r) -> std::int32_t { return r.Keys(); }, 3},
        {"blue potions", [](HUDComponent& h) { h.BluePotions(11); },
         [](HUDComponent& h) -> std::int32_t { return h.BluePotions(); }, 11, "LblBluePotion", "11",
         [](const murkhold::ProgressState& r) -> std::int32_t { return r.BluePotions(); }, 11},
        {"orange potions", [](HUDComponent& h) { h.OrangePotions(2); },
         [](HUDComponent& h) -> std::int32_t { return h.OrangePotions(); }, 2, "LblOrangePotion", "2",
         [](const murkhold::ProgressState& r) -> std::int32_t { return r.OrangePotions(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs between the write and the checks, so the setter itself has to update the
        // label and the record.
        c.write(hud());
        EXPECT_EQ(c.held(hud()), c.expectHeld);
        EXPECT_EQ(GameObject::Find(c.label)->GetComponent<Text>()->text(), c.text);
        EXPECT_EQ(c.stored(record()), c.expectStored);
    }
    // The record file is not touched: it is written when a level is completed.
    EXPECT_FALSE(record().CallFileExists());
}

// Score and keys make no such call. The write of -30 is raised to 0 and still announced, exactly
// once, so two health writes give two entries.
TEST_F(HUDTest, EveryHealthChangeAsksWhetherTheHeroLives) {
    hud().Score(10);
    hud().Keys(1);
    EXPECT_TRUE(controller->calls.empty());
    hud().Health(5);
    hud().Health(-30);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"Hero_Alive", "Hero_Alive"}));
    EXPECT_EQ(hud().Health(), 0);
}

TEST_F(HUDTest, PowerUpsReachTheRecordWithoutLabels) {
    hud().ExtraShotSpeed(1);
    hud().FightPower(2);
    hud().ExtraSpeed(3);
    hud().MagicPower(4);
    hud().ExtraShotPower(5);
    EXPECT_EQ(record().ExtraShotSpeed(), 1);
    EXPECT_EQ(record().FightPower(), 2);
    EXPECT_EQ(record().ExtraSpeed(), 3);
    EXPECT_EQ(record().MagicPower(), 4);
    EXPECT_EQ(record().ExtraShotPower(), 5);
    // The labels must still show their starting text, ten digits for score and health and a single
    // one for the pocket counters.
    for (const char* label : {"LblScore", "LblHealth"})
        EXPECT_EQ(GameObject::Find(label)->GetComponent<Text>()->text(), "0000000000") << label;
    for (const char* label : {"LblKeys", "LblBluePotion", "LblOrangePotion"})
        EXPECT_EQ(GameObject::Find(label)->GetComponent<Text>()->text(), "0") << label;
    hud().Keys(4);
    hud().BluePotions(5);
    hud().OrangePotions(3);
    // Keys and both potions count, 4 + 5 + 3 = 12; the power-ups set above, which add up to 15, do
    // not.
    EXPECT_EQ(hud().PocketTotal(), 12);
}

TEST_F(HUDTest, PotionButtonsFlashBlastAndUseOnePotion) {
    // None carried: nothing happens.
    Click("BtnBluePotion");
    EXPECT_TRUE(controller->calls.empty());
    EXPECT_FALSE(ui.flash->Group->IsShown());

    hud().BluePotions(1);
    hud().OrangePotions(2);
    Frame(); // the button looks usable again
    Click("BtnBluePotion");
    EXPECT_EQ(controller->calls, std::vector<std::string>{"Potion_Blast"});
    EXPECT_EQ(hud().BluePotions(), 0);
    EXPECT_EQ(record().BluePotions(), 0);
    EXPECT_EQ(GameObject::Find("LblBluePotion")->GetComponent<Text>()->text(), "0");
    EXPECT_EQ(hud().OrangePotions(), 2);
    EXPECT_TRUE(ui.flash->Group->IsShown());
    EXPECT_GT(ui.flash->FlashTimer(), 0); // 0.05 s, less the frame that delivered the click

    // Hidden by hand so that the later IsShown check proves the orange button raised the flash
    // anew.
    ui.flash->Hide();
    hud().BtnOrangePotion_Click();
    EXPECT_EQ(hud().OrangePotions(), 1);
    EXPECT_EQ(record().OrangePotions(), 1);
    EXPECT_TRUE(ui.flash->Group->IsShown());
    // One call for each potion used; the first click, with none carried, added nothing.
    EXPECT_EQ(controller->calls.size(), 2u);
}

TEST_F(HUDTest, BlastBoxAndDamage) {
    // The view's box around a monster on a 1920 x 1080 screen with 64-pixel tiles.
    Rect box = HUDComponent::BlastBox({10.4f, -5.6f, 0}, 64, 1920, 1080);
    // The width is 1920 / 64 = 30 tiles and the height 1080 / 64 = 16.875, cut to 16. The height
    // is negative because the box runs downwards: x from -5 to 25, y from 2 to -14.
    EXPECT_EQ(box, Rect(-5, 2, 30, -16));
    EXPECT_FLOAT_EQ(HUDComponent::BlastReach(box), 30);
    // The camera on the screen gives the same box.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    // No screen size is passed here, so the 1920 x 1080 set by the fixture has to lead to the same
    // box.
    EXPECT_EQ(hud().BlastRadius({10.4f, -5.6f, 0}, 64), box);

    // The edge at the rectangle's origin is inside and the opposite edge outside, whatever the
    // sign of the size. With x 5 and width -3 the span runs down to 2, so 3 is in and 2 is out. A
    // box of zero height contains nothing.
    struct Contains {
        Rect box;
        Vector3 p;
        bool inside;
    } contains[] = {
        {box, {10.4f, -5.6f, 0}, true},
        {box, {-5, 0, 0}, true},
        {box, {25, 0, 0}, false},
        {box, {0, 2, 0}, true},
        {box, {0, -14, 0}, false},
        {Rect(5, 0, -3, 2), {3, 1, 0}, true},
        {Rect(5, 0, -3, 2), {2, 1, 0}, false},
        {Rect(0, 0, 4, 0), {1, 0, 0}, false},
    };
    for (const Contains& c : contains)
        EXPECT_EQ(HUDComponent::BlastBoxContains(c.box, c.p), c.inside);

    // Magic 50, reach 20: full magic at the hero, half at 10, nothing from 20 on.
    EXPECT_FLOAT_EQ(HUDComponent::HealthAfterBlast(100, 20, 0, 50), 50);
    // Damage falls off in a straight line: 100 - 50 * (1 - 10 / 20) = 75.
    EXPECT_FLOAT_EQ(HUDComponent::HealthAfterBlast(100, 20, 10, 50), 75);
    EXPECT_FLOAT_EQ(HUDComponent::HealthAfterBlast(100, 20, 20, 50), 100);
    // Beyond the reach the same line would turn negative and heal, 100 - 50 * (1 - 35 / 20) =
    // 137.5, so the result has to stay at 100.
    EXPECT_FLOAT_EQ(HUDComponent::HealthAfterBlast(100, 20, 35, 50), 100);
}
