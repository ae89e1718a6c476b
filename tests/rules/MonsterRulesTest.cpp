// The monster rules in the real game scene: generators releasing, monsters on enemy cells, the
// blows between monsters and the hero, what shots do to monsters, deaths, and potions.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "actors/GeneratorComponent.h"
#include "actors/MonsterComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TreasureComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/Counters.h"
#include "rules/MonsterCombat.h"
#include "rules/MonsterFixture.h"
#include "rules/Spawning.h"
#include "ui/FlashComponent.h"
#include "world/DetailComponent.h"

using namespace gametest;
using murkhold::DirectionTypes;
using murkhold::GeneratorComponent;
using murkhold::MonsterComponent;
using murkhold::MonsterTypes;
using murkhold::ParentTypes;
using Scenes::GameScene::MonsterCombat;

namespace {

// Rules tests on the open hall of the monster fixture. Most tests here hand a shot or a blow
// straight to the combat code instead of waiting for flight and contact. With no frames between
// the reading before and the reading after, each difference in health or score comes from that one
// call.
class MonsterRulesTest : public MonsterSceneTest {
public:
    // Builds a projectile by hand rather than by firing: right name, tag and parent kind, placed
    // on the hero. The caller passes it to Projectile_Collision itself, so where it lies does not
    // decide what it hits. `shooter` is the object name of whoever fired it; it is what lets a
    // monster's own shot be told from another's. Damage is set last, so the test's figure is the
    // one that stands.
    murkhold::ProjectileComponent* Shot(ParentTypes parent, int damage, const std::string& shooter = "") {
        auto* obj =
            engine::GameObject::Create(parent == ParentTypes::Hero ? "Hero Projectile" : "Enemy Projectile");
        obj->tag("Bullet");
        obj->transform().position(HeroAt());
        auto* shot = obj->AddComponent<murkhold::ProjectileComponent>();
        shot->ParentType(parent);
        shot->ParentName(shooter);
        shot->Initialise(controller);
        shot->Damage(damage);
        return shot;
    }
    // Counts the live score markers that show one sprite, matched by its name: 67 looks for
    // "Cell67". Markers already destroyed, or without a renderer or sprite, do not count.
    static int Markers(int cell) {
        int n = 0;
        for (auto* marker : engine::GameObject::FindObjectsOfType<murkhold::ScoreComponent>()) {
            const auto* renderer = marker->GetComponent<engine::SpriteRenderer>();
            n += !marker->gameObject().destroyed() && renderer && renderer->sprite() &&
                 renderer->sprite()->name() == "Cell" + std::to_string(cell);
        }
        return n;
    }
};

// A level with a generator (of grunts, level 1: at most 3, every 5 s) in the open, one walled in on
// all eight sides, and a grunt and a Death standing on enemy cells. The generators stand beyond the
// hero's view, so their monsters wait beside them.
const std::vector<std::string> kGenerators = {
    "########################################", "#@.....................................#",
    "#......................................#", "#..................................G...#",
    "#...........................###........#", "#..u........................#G#........#",
    "#.........x.................###........#", "########################################",
};

// Runs the generator level from a fixed seed, so that releases are repeatable. SetUp writes the
// level before starting the game on it; the accessors below depend on the exact columns of the map
// above.
class SpawningTest : public GameSceneTest {
public:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::Random::Seed(3);
        WriteLevel(1, "Generators", kGenerators);
        StartGame(1);
        Play();
    }
    // Row 3, column 35 of the map. The result is dereferenced at once, so the cell must hold a
    // generator; moving a G in the map means changing these numbers too.
    GeneratorComponent& Open() const { return *CellComponent<GeneratorComponent>(6, 3, 35); }
    GeneratorComponent& WalledIn() const { return *CellComponent<GeneratorComponent>(6, 5, 29); }
    // Finds a generator's monsters by the generator name each of them carries, the only link used
    // here. Destroyed monsters are left out, so the size of the list can be compared with the
    // generator's maximum.
    static std::vector<MonsterComponent*> From(const GeneratorComponent& generator) {
        std::vector<MonsterComponent*> out;
        for (auto* monster : MonsterComponent::Instances())
            if (!monster->gameObject().destroyed() &&
                monster->GeneratorName() == generator.gameObject().name())
                out.push_back(monster);
        return out;
    }
};

} // namespace

// Follows one generator from empty to full and back to one free place. The period is 5 s, so 4.9 s
// must pass with no release at all.
TEST_F(SpawningTest, AGeneratorReleasesUpToItsMaximumAndAgainWhenOneOfItsMonstersDies) {
    GeneratorComponent& generator = Open();
    Run(4.9f);
    EXPECT_TRUE(From(generator).empty());
    // Three releases at one every 5 s take about 15 s; the limit of 20 leaves room for a try that
    // finds its place taken.
    ASSERT_TRUE(RunUntil([&] { return From(generator).size() == 3; }, 20));
    EXPECT_EQ(generator.Count(), 3);
    MonsterComponent* first = From(generator).front();
    // A generator's monster: its level and its generator's rates.
    EXPECT_EQ(first->MonsterType(), MonsterTypes::Grunt);
    EXPECT_EQ(first->Level(), 1);
    EXPECT_FLOAT_EQ(first->ThinkingRate(), generator.ThinkingRate());
    EXPECT_FLOAT_EQ(first->TravelingRate(), generator.TravelingRate());
    EXPECT_TRUE(first->gameObject().CompareTag("Enemy"));
    EXPECT_EQ(first->gameObject().parent(), &controller->gameObject());
    // Full: the countdown waits.
    const float waiting = generator.RegenerationSeconds();
    // Longer than a whole period: a countdown that still ran while the generator was full would
    // have changed or begun again by now.
    Run(6);
    EXPECT_EQ(generator.Count(), 3);
    EXPECT_FLOAT_EQ(generator.RegenerationSeconds(), waiting);
    // One dies: room for one more.
    first->Health(0);
    // The count falls inside the call that sets the health to 0, with no frame in between. The
    // countdown then goes on from where it waited, so one period and a little slack are enough for
    // the replacement.
    EXPECT_EQ(generator.Count(), 2);
    EXPECT_TRUE(RunUntil([&] { return generator.Count() == 3; }, 6));
}

// Two ways of releasing nothing. The walled generator has room in its count but no free cell
// around it; the open one has free cells, but its maximum is set to 0 before the first period
// ends.
TEST_F(SpawningTest, AWalledInGeneratorPaysAPeriodForEveryBlockedTryAndANoRoomGeneratorNeverReleases) {
    GeneratorComponent& walled = WalledIn();
    Open().Max(0);
    // Each round starts just after the countdown was refilled, because RunUntil stops on the frame
    // that sees it. So 4.9 s later about 0.1 s is left, and the refill must follow within 0.3 s. A
    // blocked try that was repeated on the next frame, without paying a new period, would never
    // climb back above 4.5.
    for (int period = 0; period < 4; ++period) {
        Run(4.9f);
        EXPECT_GT(walled.RegenerationSeconds(), 0);
        ASSERT_TRUE(RunUntil([&] { return walled.RegenerationSeconds() > 4.5f; },
                             0.3f)); // tried: a full period again
        EXPECT_EQ(walled.Count(), 0);
    }
    EXPECT_TRUE(From(walled).empty());
    EXPECT_TRUE(From(Open()).empty());
}

TEST_F(SpawningTest, EnemyCellsHoldLevelOneMonstersOfTheirCellWithTheirOwnRates) {
    // Monsters placed by the map carry no generator name. No period has run out yet, so the two
    // found are the grunt of row 5 and the Death of row 6.
    std::vector<MonsterComponent*> placed;
    for (auto* monster : MonsterComponent::Instances())
        if (monster->GeneratorName().empty()) placed.push_back(monster);
    ASSERT_EQ(placed.size(), 2u);
    const murkhold::Project& project = *controller->Game().Definitions;
    for (MonsterComponent* monster : placed) {
        // The definition is looked up by kind and by the cell the monster came from, which is why
        // its rates may differ from those a generator hands to its own monsters.
        const auto* definition = project.FindMonsterNode(monster->MonsterType(), 0, monster->CellID());
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(monster->Level(), 1);
        EXPECT_FLOAT_EQ(monster->ThinkingRate(), definition->ThinkingRate);
        EXPECT_FLOAT_EQ(monster->TravelingRate(), definition->TravelingRate);
        // rfind with position 0 matches at the start of the name or nowhere, so this checks a
        // prefix: the kind, the level, then " - ".
        EXPECT_EQ(monster->gameObject().name().rfind(
                      std::string(murkhold::NameOf(monster->MonsterType())) + "(L1) - ", 0),
                  0u);
    }
    // A death changes no generator's count.
    const int count = Open().Count();
    placed.front()->Health(0);
    EXPECT_EQ(Open().Count(), count);
}

// One monster of each sort of blow, struck by direct calls. No frame runs in the whole test, so
// neither the health drain nor a monster's own attack can slip into the differences.
TEST_F(MonsterRulesTest, BlowsBetweenMonstersAndTheHero) {
    hero()->Armour(0.05f);
    MonsterComponent* ghost = Spawn(MonsterTypes::Ghost, 1, 0);
    MonsterComponent* grunt = Spawn(MonsterTypes::Grunt, -1, 0);
    MonsterComponent* death = Spawn(MonsterTypes::Death, 0, 1);
    // The same strength for both, so the ghost and the grunt differ only in what becomes of them
    // after the blow.
    ghost->Melee(30);
    grunt->Melee(30);
    // A ghost strikes once (ceil(30 x 0.05) = 2) and is gone, with its points.
    std::int32_t health = hud().Health(), score = hud().Score();
    controller->MonsterCombat().MonsterMelee(*ghost);
    EXPECT_EQ(health - hud().Health(), 2);
    // The points are read after the ghost is gone: destruction marks the object, and it can still
    // be read until a frame has run.
    EXPECT_EQ(hud().Score() - score, ghost->Points());
    EXPECT_TRUE(ghost->gameObject().destroyed());
    // A grunt strikes and stays.
    health = hud().Health();
    controller->MonsterCombat().MonsterMelee(*grunt);
    EXPECT_EQ(health - hud().Health(), 2);
    EXPECT_FALSE(grunt->gameObject().destroyed());
    // Death takes 1 and gives 1, whatever the armour.
    health = hud().Health();
    const float deathHealth = death->Health();
    controller->MonsterCombat().MonsterMelee(*death);
    EXPECT_EQ(health - hud().Health(), 1);
    EXPECT_FLOAT_EQ(death->Health(), deathHealth - 1);
    // Armour 0.1 turns every blow but Death's into nothing.
    hero()->Armour(0.1f);
    // The blow shrinks as the armour rises. The same strength of 30 took 2 at armour 0.05 and
    // takes 0 here, while a plain product of 30 and 0.1 would give 3.
    health = hud().Health();
    controller->MonsterCombat().MonsterMelee(*grunt);
    EXPECT_EQ(hud().Health(), health);
    // The hero's melee: the monster loses the hero's strength.
    const float gruntHealth = grunt->Health();
    controller->Hero_Melee(grunt);
    EXPECT_FLOAT_EQ(grunt->Health(), gruntHealth - hero()->Melee());
}

// Each case gives a fresh monster 10 health and 10 points and lets one shot meet it. For the
// hero's shots a hit pays the points once and a kill pays them again: damage 4 gives 10, damage 10
// gives 10 + 10 = 20. Shots of other monsters never score.
TEST_F(MonsterRulesTest, WhatAShotDoesToAMonster) {
    struct Case {
        const char* name;
        ParentTypes shooter;
        MonsterTypes target;
        bool ownShot;  // fired by the target itself
        bool unseen;   // the target is an invisible sorcerer
        bool survives; // the shot flies on
        float lost;    // the target's health
        int points;    // the score
    } cases[] = {
        {"hero on a grunt of 10, damage 10, points 10: dies, +20", ParentTypes::Hero, MonsterTypes::Grunt,
         false, false, false, 10, 20},
        {"hero on a grunt: damage and points", ParentTypes::Hero, MonsterTypes::Grunt, false, false, false, 4,
         10},
        {"hero on an unseen sorcerer: flies on", ParentTypes::Hero, MonsterTypes::Sorcerer, false, true, true,
         0, 0},
        {"hero on Death: +1, no damage", ParentTypes::Hero, MonsterTypes::Death, false, false, false, 0, 1},
        {"demon on itself: flies on", ParentTypes::Demon, MonsterTypes::Demon, true, false, true, 0, 0},
        {"demon on another demon: damage", ParentTypes::Demon, MonsterTypes::Demon, false, false, false, 4,
         0},
        {"demon on a ghost: gone, no damage", ParentTypes::Demon, MonsterTypes::Ghost, false, false, false, 0,
         0},
        {"sorcerer on a demon: gone, no damage", ParentTypes::Sorcerer, MonsterTypes::Demon, false, false,
         false, 0, 0},
        {"sorcerer on itself: flies on", ParentTypes::Sorcerer, MonsterTypes::Sorcerer, true, false, true, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterComponent* monster = Spawn(c.target, 0, 3);
        monster->Health(10);
        monster->Points(10);
        monster->ThinkingRate(100000);
        // A sorcerer's invisibility is not set by the test but waited for: it comes and goes by
        // itself, and within a second it must have vanished once. The shot follows with no frame
        // between, so the sorcerer is still unseen when it is hit.
        if (c.unseen) {
            ASSERT_TRUE(RunUntil([&] { return !monster->Visible(); }, 1));
        }
        // Cases that expect no loss still fire a shot of damage 4, so a loss of 0 means the damage
        // was ignored and not that there was none.
        const int damage = c.lost == 10 ? 10 : 4;
        // A shot counts as the target's own when its shooter name equals the target's object name.
        // The other name belongs to nobody in the scene.
        auto* shot =
            Shot(c.shooter, damage, c.ownShot ? monster->gameObject().name() : "Somebody(L1) - else");
        const std::int32_t score = hud().Score();
        controller->Combat().Projectile_Collision(shot, &monster->gameObject());
        EXPECT_EQ(shot->gameObject().destroyed(), !c.survives);
        EXPECT_FLOAT_EQ(10 - monster->Health(), c.lost);
        EXPECT_EQ(hud().Score() - score, c.points);
        // The monster had exactly 10 health, so it is destroyed just when it has lost all of it,
        // even if the shot that hit it flies on or scores nothing.
        EXPECT_EQ(monster->gameObject().destroyed(), c.lost >= 10);
        // Clears the monster before the next one is put on the same spot. For the grunt already
        // killed this is a second Destroy of the same object, still ahead of the frame that
        // follows.
        engine::GameObject::Destroy(&monster->gameObject());
        Frame();
    }
}

// A shot does Death no harm: it pays 1 point and moves a step counter on. The counter runs from 1
// to 5 and returns to 1, so six shots pay 6 and leave it on 2, and a seventh leaves it on 3.
TEST_F(MonsterRulesTest, DeathWalksItsBonusStepsAndPaysTheStepItDiesOn) {
    MonsterComponent* death = Spawn(MonsterTypes::Death, 0, 3);
    ASSERT_EQ(death->HtPoints(), 1);
    std::vector<int> steps;
    const std::int32_t score = hud().Score();
    for (int shot = 0; shot < 6; ++shot) {
        controller->Combat().Projectile_Collision(Shot(ParentTypes::Hero, 30), &death->gameObject());
        steps.push_back(death->HtPoints());
    }
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 4, 5, 1, 2}));
    EXPECT_EQ(hud().Score() - score, 6);
    controller->Combat().Projectile_Collision(Shot(ParentTypes::Hero, 30), &death->gameObject()); // step 3
    const std::int32_t before = hud().Score();
    // Dying on step 3 pays Death's own points and the 4000 of that step, and shows the marker 64 +
    // 3 = 67.
    death->Health(0);
    EXPECT_EQ(hud().Score() - before, death->Points() + 4000);
    EXPECT_EQ(Markers(67), 1);
    // The marker lives for 3 s: still there at 2.9, gone at 3.1.
    Run(2.9f);
    EXPECT_EQ(Markers(67), 1);
    Run(0.2f);
    EXPECT_EQ(Markers(67), 0);

    // The bonus table.
    const int bonus[] = {0, 1000, 2000, 4000, 6000, 8000, 0};
    // Steps 0 and 6 lie just outside the range the counter can take. They pay nothing and have no
    // marker; steps 1 to 5 use the markers 65 to 69.
    for (int step = 0; step <= 6; ++step) {
        EXPECT_EQ(MonsterCombat::DeathBonus(step), bonus[step]);
        EXPECT_EQ(MonsterCombat::DeathMarker(step), bonus[step] ? 64 + step : 0);
    }
}

TEST_F(MonsterRulesTest, ScoreAndHealthStayInTheirRange) {
    // Near the top of the range Death's bonus does not wrap the score round to a negative number.
    hud().Score(std::numeric_limits<std::int32_t>::max() - 10);
    // The shot brings the score to 9 below the maximum and Death to step 2. Its death would then
    // add its points and 2000, far past the top, so the score must stop at the maximum exactly.
    MonsterComponent* death = Spawn(MonsterTypes::Death, 0, 3);
    controller->Combat().Projectile_Collision(Shot(ParentTypes::Hero, 30), &death->gameObject());
    death->Health(0);
    EXPECT_EQ(hud().Score(), std::numeric_limits<std::int32_t>::max());
    using Scenes::GameScene::AddClamped;
    // The lower end: the true sum would lie 4 below the smallest value. The last check shows that
    // a sum inside the range is left as it is.
    EXPECT_EQ(AddClamped(std::numeric_limits<std::int32_t>::min() + 1, -5),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(AddClamped(7, -3), 4);
}

// The blast weakens in a straight line with the distance from the potion, from full at its centre
// to nothing at `reach`.
TEST_F(MonsterRulesTest, AShotBluePotionBlastsTheMonstersAroundIt) {
    const engine::Vector3 potion = HeroAt() + engine::Vector3{0, 4, 0};
    const engine::Rect area = controller->Combat().BlastRadius(potion, 64);
    const float reach = area.xMax() - area.xMin(); // 30 tiles on a 1920-pixel screen
    MonsterComponent* onIt = Spawn(MonsterTypes::Grunt, 0, 4);
    MonsterComponent* halfway = Spawn(MonsterTypes::Grunt, 10, 4);
    // Exactly one reach away, where the factor is 1 - 30 / 30 = 0. That is outside the walls of
    // the hall, which does not matter, since only the distance counts.
    MonsterComponent* beyond = Spawn(MonsterTypes::Grunt, -reach, 4);
    // Enough health that the blast kills none of them and each loss can be read off directly.
    for (MonsterComponent* m : {onIt, halfway, beyond})
        m->Health(100);
    controller->ShotPotion_Blast(potion, area, reach);
    EXPECT_NEAR(onIt->Health(), 100 - 10.666667f, 1e-3f);
    // Ten tiles out of 30 leave two thirds of the blast: 10.666667 x 2/3 is about 7.11, so about
    // 92.89 remains.
    EXPECT_NEAR(halfway->Health(), 100 - 10.666667f * (1 - 10 / reach), 1e-3f);
    EXPECT_FLOAT_EQ(beyond->Health(), 100);

    // Through the hero's shot: the flash, the blast, the potion gone.
    auto* obj = engine::GameObject::Create("Potion");
    obj->tag("Potion");
    obj->transform().position(potion);
    // The treasure type and the tag together make this bare object a blue potion to the collision
    // code; it needs no cell in the map.
    obj->AddComponent<murkhold::TreasureComponent>()->TreasureType(murkhold::TreasureTypes::BLUEPOTION);
    const float health = onIt->Health();
    controller->Combat().Projectile_Collision(Shot(ParentTypes::Hero, 10), obj);
    EXPECT_GT(engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()
                  ->PnlFlash->FlashTimer(),
              0);
    EXPECT_LT(onIt->Health(), health);
}

// Drinking differs from shooting in three ways: the blast starts at the hero, its strength is the
// hero's magic, and Death dies at any distance, here at 30 tiles with a reach of 20.
TEST_F(MonsterRulesTest, ADrunkPotionKillsEveryDeathAndHurtsByMagicAndDistance) {
    // A 1280 x 720 view: the blast reaches R = 20 tiles.
    engine::Screen::SetSize(1280, 720);
    Frame();
    hero()->Magic(50);
    MonsterComponent* near = Spawn(MonsterTypes::Grunt, 10, 0);
    MonsterComponent* atReach = Spawn(MonsterTypes::Grunt, 0, -20);
    MonsterComponent* death = Spawn(MonsterTypes::Death, 30, 0);
    for (MonsterComponent* m : {near, atReach})
        m->Health(100);
    // First with an empty pocket: the click must neither hurt a monster nor start the flash, whose
    // timer reads -1 while idle.
    hud().BluePotions(0);
    hud().BtnBluePotion_Click();
    EXPECT_FLOAT_EQ(near->Health(), 100); // no potion: nothing at all
    EXPECT_EQ(engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()
                  ->PnlFlash->FlashTimer(),
              -1);
    // Both colours do the same and differ only in the counter they take from. The clicks follow
    // each other without a frame, so the monsters keep their distances. Only `near` gets its
    // health back for the second round, as the one at the reach loses nothing.
    for (bool blue : {true, false}) {
        SCOPED_TRACE(blue ? "blue" : "orange");
        near->Health(100);
        if (blue) {
            hud().BluePotions(1);
            hud().BtnBluePotion_Click();
            EXPECT_EQ(hud().BluePotions(), 0);
        } else {
            // Two in the pocket, so that the click is seen to take one and not empty it.
            hud().OrangePotions(2);
            hud().BtnOrangePotion_Click();
            EXPECT_EQ(hud().OrangePotions(), 1);
        }
        EXPECT_FLOAT_EQ(near->Health(), 75); // 50 x (1 - 10 / 20)
        EXPECT_FLOAT_EQ(atReach->Health(), 100);
        EXPECT_TRUE(death->gameObject().destroyed()); // wherever it stands
    }
}

// Played as a player plays it, with the virtual stick and fire button: the generator in the corner
// releases a grunt, the hero shoots it as it comes (the score rises), then holds fire and the next
// grunt's blows lower the hero's health faster than the drain alone does.
using MonsterEndToEndTest = GameSceneTest;

TEST_F(MonsterEndToEndTest, AGeneratorReleasesTheHeroShootsAndAMonsterStrikes) {
    engine::Random::Seed(5);
    WriteLevel(1, "Corner",
               {
                   "############",
                   "#.........G#",
                   "#@.........#",
                   "#..........#",
                   "############",
               });
    StartGame(1);
    Play();
    GeneratorComponent& generator = *CellComponent<GeneratorComponent>(6, 1, 10);
    // Waits for the release itself, so the score is read while the first grunt is alive and any
    // rise after it comes from the shooting.
    ASSERT_TRUE(RunUntil([&] { return generator.Count() == 1; }, 60));
    const std::int32_t score = hud().Score();
    engine::VirtualStick::Fire(true); // the hero faces east, along its row
    ASSERT_TRUE(RunUntil([&] { return hud().Score() > score; }, 30));
    engine::VirtualStick::Fire(false);
    Run(0.5f);
    // The next grunt comes and strikes.
    const std::int32_t health = hud().Health();
    float waited = 0;
    // The drain takes 1 health every half second, so a lower health alone proves no blow. The
    // condition allows for the drain so far and 2 more: after 10 s the hero must have lost more
    // than 20 + 2 = 22. `waited` grows by a sixtieth for each call, which matches game time as
    // long as RunUntil asks once a frame.
    const bool struck = RunUntil(
        [&] {
            waited += 1.0f / 60;
            return hud().Health() < health - static_cast<std::int32_t>(waited / 0.5f) - 2;
        },
        60);
    EXPECT_TRUE(struck);
}
