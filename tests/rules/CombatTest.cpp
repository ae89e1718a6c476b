/*
 * Plays out hits in the real game scene, on a small level drawn as a character map. Shots do not
 * wait for physics: a test makes one at its target, passes both to Projectile_Collision itself,
 * then reads health, score, flash and the level cells. After the set-up, frames are run only where
 * time matters, for the flight of a rock and the life of a blast. A destroyed object is marked
 * first and removed later, which is when an engine::Ref to it turns false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/BreakableWallComponent.h"
#include "actors/ExplosionComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/RockComponent.h"
#include "actors/TreasureComponent.h"
#include "app/GameScene/ManagersComponent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/GameSceneFixture.h"
#include "ui/FlashComponent.h"
#include "world/DetailComponent.h"

using namespace gametest;

namespace {

// Targets in row 1; a breakable wall with plain walls left and right of it in row 3 (and a
// breakable one below it); the hero in row 5.
const std::vector<std::string> kYard = {
    "############", "#Gbopc$....#", "#..........#", "###%###....#",
    "#..%.......#", "#@.........#", "############",
};

// Cells are one unit apart and rows run downward, so row 3, column 3 lies at {3, -3, 0}.
class CombatTest : public GameSceneTest {
public:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The level file has to be there before the game starts, as StartGame loads the scene from
        // it and finds the controller that the helpers below use.
        WriteLevel(1, "Yard", kYard);
        StartGame(1);
        Play();
    }
    // A shot of the hero, made as the hero makes them, at a position.
    murkhold::ProjectileComponent* HeroShot(engine::Vector3 at, int damage) {
        auto* obj = engine::GameObject::Create("Hero Projectile");
        obj->tag("Bullet");
        obj->transform().position(at);
        auto* shot = obj->AddComponent<murkhold::ProjectileComponent>();
        shot->ParentType(murkhold::ParentTypes::Hero);
        shot->Initialise(controller);
        shot->Damage(damage);
        return shot;
    }
    int Blasts() const {
        int n = 0;
        for (auto* blast : engine::GameObject::FindObjectsOfType<murkhold::ExplosionComponent>())
            n += !blast->gameObject().destroyed();
        return n;
    }
    // The segment marks are percentages of the whole flight: over 20 units, 85 is passed after 17
    // units and 99 after 19.8.
    murkhold::RockComponent* Rock(engine::Vector3 from, engine::Vector3 to, float speed, int damage) {
        auto* obj = engine::GameObject::Create("Enemy Projectile");
        obj->transform().position(from);
        obj->AddComponent<engine::SpriteRenderer>();
        auto* rock = obj->AddComponent<murkhold::RockComponent>();
        rock->Initialise(controller);
        rock->TargetPosition(to);
        rock->Speed(speed);
        rock->Damage(damage);
        for (float mark : {85.0f, 90.0f, 95.0f, 99.0f})
            rock->Segments().push_back(mark);
        return rock;
    }
};

} // namespace

TEST_F(CombatTest, AHeroShotByWhatItMeets) {
    struct Case {
        const char* name;
        int row, column; // the target's cell: row 0 a plain wall (layer 1), row 1 the items (layer 6)
        bool survives;
        bool targetGone;
        bool flash;
    } cases[] = {
        {"generator", 1, 1, false, false, false},
        {"blue potion: flash and gone", 1, 2, false, true, true},
        {"orange potion: gone", 1, 3, false, true, false},
        {"poison: gone", 1, 4, false, true, false},
        {"cider: gone", 1, 5, false, true, false},
        {"chest: no effect", 1, 6, false, false, false},
        {"plain wall: no effect", 0, 5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, since items vanish and a flash would carry over. The asset
        // folder is kept, so its files are not linked again.
        TearDown();
        SetUp();
        // Firing is blocked first, so that the check at the end of the loop shows the collision
        // allowed it again, even off a plain wall.
        hero()->UpdateFiring(false);
        engine::GameObject* target = CellObject(c.row == 0 ? 1 : 6, c.row, c.column);
        ASSERT_NE(target, nullptr);
        auto* shot = HeroShot(target->transform().position(), 10);
        const int blastsBefore = Blasts();
        controller->Combat().Projectile_Collision(shot, target);
        EXPECT_EQ(shot->gameObject().destroyed(), !c.survives);
        EXPECT_EQ(target->destroyed(), c.targetGone);
        EXPECT_EQ(Blasts(), blastsBefore + 1); // a blast that only shows
        EXPECT_EQ(engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()
                          ->PnlFlash->FlashTimer() > 0,
                  c.flash);
        EXPECT_TRUE(hero()->IsFiringAllowed());
    }
    // The hero and other shots let it fly on, with no blast.
    auto* shot = HeroShot({1, -5, 0}, 10);
    controller->Combat().Projectile_Collision(shot, &hero()->gameObject());
    auto* other = HeroShot({1, -5, 0}, 10);
    controller->Combat().Projectile_Collision(shot, &other->gameObject());
    EXPECT_FALSE(shot->gameObject().destroyed());
}

TEST_F(CombatTest, AMonsterShotByWhatItMeets) {
    // Armour 0.05 against a damage of 50 gives (0.1 - 0.05) x 50 = 2.5, rounded up to the 3 of the
    // first case.
    hero()->Armour(0.05f);
    struct Case {
        const char* name;
        int layer, row, column; // 0: the hero
        int lost;               // the hero's health
        bool targetGone;
    } cases[] = {
        {"the hero: ceil((0.1 - armour) x damage)", 0, 0, 0, 3, false},
        {"cider: gone", 6, 1, 5, 0, true},
        {"blue potion: gone, no blast", 6, 1, 2, 0, true},
        {"orange potion: stays", 6, 1, 3, 0, false},
        {"chest: stays", 6, 1, 6, 0, false},
    };
    // One scene serves all cases, as each has a target of its own; health is therefore compared
    // before and after each hit, not with a fixed number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* target = c.layer ? CellObject(c.layer, c.row, c.column) : &hero()->gameObject();
        ASSERT_NE(target, nullptr);
        auto* shot = HeroShot(target->transform().position(), 50);
        shot->ParentType(murkhold::ParentTypes::Sorcerer);
        shot->ProjectileClip("hit");
        const int health = hud().Health();
        controller->Combat().Projectile_Collision(shot, target);
        EXPECT_TRUE(shot->gameObject().destroyed());
        EXPECT_EQ(health - hud().Health(), c.lost);
        EXPECT_EQ(target->destroyed(), c.targetGone);
        // The timer reads -1 while no flash runs: a blue potion flashes for the hero's shot, not
        // for a monster's.
        EXPECT_EQ(engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()
                      ->PnlFlash->FlashTimer(),
                  -1);
    }
    EXPECT_TRUE(IsPlaying("hit"));
}

// Each shot does 30 damage, exactly the full health. At levels 3 and 2 that lowers the level by
// one and refills the health to 30; at level 1 the generator is destroyed and its cell emptied.
TEST_F(CombatTest, AGeneratorDropsALevelEachTimeItsHealthRunsOut) {
    auto* generator = CellComponent<murkhold::GeneratorComponent>(6, 1, 1);
    ASSERT_NE(generator, nullptr);
    generator->Level(3);
    generator->FullHealth(30);
    generator->Health(30);
    for (int expectedLevel : {2, 1}) {
        controller->Combat().Projectile_Collision(HeroShot({1, -1, 0}, 30), &generator->gameObject());
        EXPECT_EQ(generator->Level(), expectedLevel);
        EXPECT_EQ(generator->Health(), 30);
        EXPECT_FALSE(generator->gameObject().destroyed());
    }
    const int score = hud().Score();
    controller->Combat().Projectile_Collision(HeroShot({1, -1, 0}, 30), &generator->gameObject());
    EXPECT_TRUE(generator->gameObject().destroyed());
    EXPECT_EQ(CellObject(6, 1, 1), nullptr);
    EXPECT_EQ(hud().Score(), score); // no points for a generator
}

TEST_F(CombatTest, ABrokenWallTakesThePlainWallsBesideItAlong) {
    auto* wall = CellComponent<murkhold::BreakableWallComponent>(2, 3, 3);
    ASSERT_NE(wall, nullptr);
    // Read from the wall, so the test does not depend on the starting health: with 50, the first
    // shot does 49 and the wall stands, the second does 1 and it breaks.
    const float health = wall->Health();
    controller->Combat().Projectile_Collision(HeroShot({3, -3, 0}, static_cast<int>(health) - 1),
                                              &wall->gameObject());
    EXPECT_FALSE(wall->gameObject().destroyed());
    controller->Combat().Projectile_Collision(HeroShot({3, -3, 0}, 1), &wall->gameObject());
    EXPECT_TRUE(wall->gameObject().destroyed());
    // The level's second layer is the breakable one here, so its plain neighbours are looked for
    // there: the plain walls of layer 1 beside it stay, and so does the breakable wall below.
    EXPECT_NE(CellObject(1, 3, 2), nullptr);
    EXPECT_NE(CellObject(1, 3, 4), nullptr);
    EXPECT_NE(CellComponent<murkhold::BreakableWallComponent>(2, 4, 3), nullptr);
}

TEST_F(CombatTest, ARockChangesItsPictureAlongItsFlightAndItsBlastHurtsOnce) {
    // Twenty units at ten units a second: marks at 17, 18, 19 and 19.8 units.
    const engine::Vector3 from{20, -20, 0}, to{40, -20, 0};
    // The flight lies well outside the 12 by 7 cells of the yard, so nothing of the level is in
    // its way. It takes 2 seconds, or 120 frames; the loop's limit of 300 only stops a rock that
    // does not land.
    engine::Ref<murkhold::RockComponent> rock = Rock(from, to, 10, 50);
    std::vector<std::string> pictures;
    std::vector<float> covered;
    for (int i = 0; i < 300 && rock && !rock->gameObject().destroyed(); ++i) {
        const float at = rock->transform().position().x - from.x;
        Frame();
        // The rock may have landed within this frame, so its renderer must not be touched before
        // this check.
        if (!rock || rock->gameObject().destroyed()) break;
        const auto& sprite = rock->Renderer()->sprite();
        const std::string name = sprite ? sprite->name() : "";
        if (pictures.empty() || pictures.back() != name) {
            pictures.push_back(name);
            covered.push_back(at);
        }
    }
    Frame();
    ASSERT_FALSE(rock);
    EXPECT_EQ(pictures, (std::vector<std::string>{"", "Cell346", "Cell347", "Cell348", "Cell349"}));
    ASSERT_EQ(covered.size(), 5u);
    const float marks[] = {17, 18, 19, 19.8f};
    // Entry 0 is the stretch before the first mark, with no picture, hence the + 1 below. A frame
    // covers 10 / 60 = 0.17 units, so the first change must fall between 17 and 17.17.
    for (int i = 0; i < 4; ++i) {
        // The mark is passed at the start of the first frame at or beyond it.
        EXPECT_GE(covered[static_cast<size_t>(i) + 1], marks[i] - 1e-3f);
        EXPECT_LT(covered[static_cast<size_t>(i) + 1], marks[i] + 10.0f / 60);
    }
    // The blast where it landed: a trigger that takes the rock's damage from the hero once.
    auto blasts = engine::GameObject::FindObjectsOfType<murkhold::ExplosionComponent>();
    ASSERT_EQ(blasts.size(), 1u);
    murkhold::ExplosionComponent* blast = blasts.front();
    EXPECT_LT(engine::Vector3::Distance(blast->transform().position(), to), 0.11f);
    EXPECT_EQ(blast->Damage(), 50);
    ASSERT_NE(blast->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(blast->GetComponent<engine::BoxCollider2D>()->isTrigger());
    const int health = hud().Health();
    // The hero stands in the yard, far from the blast, so the hit is passed in by hand. The loss
    // is the full 50, without the 0.1 factor of a monster's shot.
    controller->Combat().Explosion_Collision(blast);
    EXPECT_EQ(hud().Health(), health - 50);
    EXPECT_TRUE(blast->gameObject().destroyed());
}

TEST_F(CombatTest, ARockWaitsOutAPauseAndLandsWhateverTheFrameLength) {
    // The second case moves 30 x 0.1 = 3 units a frame. A plain step would go from 18 to 21, past
    // the target at 20, so landing must not depend on a frame that ends close to it.
    struct Case {
        const char* name;
        float speed;
        float frame;
    } cases[] = {{"paused frames on the way", 10, 1.0f / 60},
                 {"steps longer than the landing distance", 30, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::Ref<murkhold::RockComponent> rock = Rock({20, -20, 0}, {40, -20, 0}, c.speed, 10);
        Frame(c.frame);
        Frame(c.frame);
        controller->Flow().Pause();
        const engine::Vector3 paused = rock->transform().position();
        for (int i = 0; i < 5; ++i)
            Frame(c.frame);
        ASSERT_TRUE(rock);
        EXPECT_EQ(rock->transform().position(), paused);
        controller->Flow().UnPause();
        // With the two frames before the pause this makes 122 frames, or 20.3 units in the first
        // case, just enough for the 20; a longer flight needs a higher limit.
        for (int i = 0; i < 120 && rock; ++i)
            Frame(c.frame);
        EXPECT_FALSE(rock) << "the rock hangs in the air";
    }
}

TEST_F(CombatTest, ABlastNobodyTouchesGoesWhenItsAnimationEnds) {
    // One blast is made directly, the other by a shot at a plain wall; both must go by themselves
    // within a second.
    controller->Combat().AddExplosion({3, -2, 0});
    controller->Combat().Projectile_Collision(HeroShot({4, -2, 0}, 1), CellObject(1, 0, 4));
    Frame();
    EXPECT_EQ(Blasts(), 2);
    Run(1.0f);
    EXPECT_EQ(Blasts(), 0);
}
