// Static colliders (no Rigidbody2D) share one body per chunk of the level: what the game sees of
// them must be what it saw of walls with a body each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// Writes down every report it gets ("enter:Wall 3", "stay:Wall 3", "trigger:Plate").
class Recorder : public Behaviour {
public:
    std::vector<std::string> log;
    std::vector<Collision2D> seen;
    int Count(std::string_view entry) const {
        int n = 0;
        for (const auto& l : log)
            n += l == entry;
        return n;
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c); }
    void OnTriggerEnter2D(const Collision2D& c) override { Note("trigger", c); }

private:
    void Note(const char* kind, const Collision2D& c) {
        log.push_back(std::string(kind) + ":" + (c.gameObject ? c.gameObject->name() : "?"));
        seen.push_back(c);
    }
};

// Walks its rigid body by `step` every physics step, as the actors do.
class Walker : public Behaviour {
public:
    Vector2 step;
    void FixedUpdate() override {
        auto* rb = gameObject().GetComponent<Rigidbody2D>();
        rb->MovePosition(rb->position() + step);
    }
};

GameObject* Tile(const std::string& name, Vector2 pos, const char* layer = "Walls", bool trigger = false) {
    auto* go = GameObject::Create(name);
    go->layer(Layers::NameToLayer(layer));
    go->transform().position(pos);
    go->AddComponent<BoxCollider2D>()->isTrigger(trigger);
    return go;
}

GameObject* Hero(Vector2 pos, Vector2 step, const char* layer = "Hero") {
    auto* go = GameObject::Create("Hero");
    go->layer(Layers::NameToLayer(layer));
    go->transform().position(pos);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale(0);
    rb->freezeRotation(true);
    go->AddComponent<CircleCollider2D>()->radius(0.4f);
    go->AddComponent<Walker>()->step = step;
    return go;
}

void Steps(int n) { Engine::Current().RunFrames(n, kStep); }

std::string HitName(Vector2 from, Vector2 to, unsigned mask = Physics2D::AllLayers) {
    RaycastHit2D hit = Physics2D::Linecast(from, to, mask);
    return hit ? hit.gameObject->name() : "";
}

class StaticCollidersTest : public ::testing::Test {
protected:
    PhysicsWorld& world = Engine::Current().physics();
    void TearDown() override {
        Engine::Current().Reset();
        Physics2D::IgnoreLayerCollision(Layers::NameToLayer("Hero"), Layers::NameToLayer("Items"), false);
    }
};

} // namespace

TEST_F(StaticCollidersTest, ALevelsWallsShareOneBodyPerChunk) {
    // A 48 x 48 walled field: 9 chunks of 16 x 16 cells, the border's 188 walls in 8 of them.
    constexpr int kSize = 48;
    std::vector<GameObject*> walls;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1)
                walls.push_back(Tile("Wall", {float(x), float(y)}));
    ASSERT_EQ(walls.size(), 188u);
    Hero({24, 24}, {});
    Steps(1);
    EXPECT_EQ(world.BodyCount(), 189u) << "every object keeps its record";
    EXPECT_EQ(world.ChunkCount(), 8u);
    EXPECT_EQ(world.BodiesInWorld(), 9u) << "eight shared bodies and the hero's";

    // The shared bodies leave with their last wall.
    for (GameObject* go : walls)
        GameObject::Destroy(go);
    Steps(1);
    EXPECT_EQ(world.ChunkCount(), 0u);
    EXPECT_EQ(world.BodiesInWorld(), 1u);
}

TEST_F(StaticCollidersTest, ContactsAndTriggersNameTheObjectOnTheSharedBody) {
    // Walls side by side in one chunk, a pressure plate (a trigger) in front of the middle one.
    for (int x = 4; x <= 8; ++x)
        Tile("Wall " + std::to_string(x), {float(x), 3});
    auto* plate = Tile("Plate", {6, 1}, "Items", true);
    auto* hero = Hero({6, -1}, {0, 0.1f});
    auto* heroLog = hero->AddComponent<Recorder>();
    auto* wall = GameObject::Find("Wall 6");
    auto* wallLog = wall->AddComponent<Recorder>();
    auto* plateLog = plate->AddComponent<Recorder>();
    auto* neighbourLog = GameObject::Find("Wall 5")->AddComponent<Recorder>();

    Steps(60);
    EXPECT_EQ(heroLog->Count("trigger:Plate"), 1);
    EXPECT_EQ(plateLog->log, std::vector<std::string>{"trigger:Hero"});
    EXPECT_EQ(heroLog->Count("enter:Wall 6"), 1);
    EXPECT_GT(heroLog->Count("stay:Wall 6"), 10);
    EXPECT_EQ(heroLog->log.size(), 1u + 1u + size_t(heroLog->Count("stay:Wall 6")))
        << "nothing from the walls beside it";
    EXPECT_EQ(wallLog->Count("enter:Hero"), 1);
    EXPECT_TRUE(neighbourLog->log.empty());
    EXPECT_NEAR(hero->transform().position().y, 2.5f - 0.4f, 0.02f) << "stopped by the wall's face";

    const Collision2D& c = heroLog->seen.back();
    EXPECT_EQ(c.gameObject.get(), wall);
    EXPECT_EQ(c.collider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider, hero->GetComponent<Collider2D>());
    EXPECT_EQ(c.collider->attachedRigidbody(), nullptr);
    EXPECT_NEAR(c.point.y, 2.5f, 0.02f);
    EXPECT_EQ(wallLog->seen.back().gameObject.get(), hero);
}

TEST_F(StaticCollidersTest, ADestroyedDoorStopsBlockingWhileTheWallsBesideItStay) {
    // A wall with a door in it, all in one chunk; a hero walks at the door, another at the wall.
    for (int x = 2; x <= 8; ++x)
        Tile(x == 5 ? std::string("Door") : "Wall " + std::to_string(x), {float(x), 4});
    auto* atDoor = Hero({5, 2}, {0, 0.05f});
    auto* atWall = Hero({7, 2}, {0, 0.05f});
    auto* doorLog = atDoor->AddComponent<Recorder>();
    Steps(40);
    const float face = 3.5f - 0.4f;
    ASSERT_NEAR(atDoor->transform().position().y, face, 0.02f);
    ASSERT_EQ(doorLog->Count("enter:Door"), 1);
    EXPECT_EQ(HitName({5, 0}, {5, 10}, Layers::Mask({"Walls"})), "Door");

    const std::size_t bodies = world.BodiesInWorld();
    GameObject::Destroy(GameObject::Find("Door"));
    Steps(60);
    EXPECT_GT(atDoor->transform().position().y, 5.0f) << "through the doorway";
    EXPECT_NEAR(atWall->transform().position().y, face, 0.02f) << "the wall beside it still blocks";
    EXPECT_EQ(world.BodiesInWorld(), bodies) << "the chunk's body stays for the other walls";
    EXPECT_EQ(HitName({5, 0}, {5, 10}, Layers::Mask({"Walls"})), "");
    EXPECT_EQ(HitName({0, 4}, {10, 4}), "Wall 2");
    EXPECT_EQ(HitName({10, 4}, {0, 4}), "Wall 8");
    EXPECT_EQ(HitName({4.4f, 0}, {4.4f, 10}, Layers::Mask({"Walls"})), "Wall 4") << "beside the doorway";
    EXPECT_EQ(Physics2D::PickObject({6, 4}), GameObject::Find("Wall 6"));
}

TEST_F(StaticCollidersTest, LinecastsHitTheNearestColliderOfASharedBody) {
    // A row across a chunk border (x = 15.5), made out of order; a trigger in front of it.
    for (int x : {18, 13, 16, 14, 15, 17})
        Tile("Wall " + std::to_string(x), {float(x), 0});
    Tile("Key", {12, 0}, "Items", true);
    RaycastHit2D hits[8];
    ASSERT_EQ(Physics2D::Linecast({10, 0}, {20, 0}, Physics2D::AllLayers, hits, 8), 7);
    const char* order[] = {"Key", "Wall 13", "Wall 14", "Wall 15", "Wall 16", "Wall 17", "Wall 18"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(hits[i].gameObject->name(), order[i]) << i;
        EXPECT_EQ(hits[i].collider, hits[i].gameObject->GetComponent<Collider2D>()) << i;
    }
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
    EXPECT_EQ(HitName({20, 0}, {10, 0}), "Wall 18");
    EXPECT_EQ(HitName({10, 0}, {20, 0}, Layers::Mask({"Walls"})), "Wall 13");
    EXPECT_EQ(HitName({15.2f, 0}, {20, 0}), "Wall 15") << "a line from inside a wall hits it first";
    EXPECT_EQ(Physics2D::OverlapPoint({16.3f, 0.2f}),
              GameObject::Find("Wall 16")->GetComponent<Collider2D>());
    EXPECT_TRUE(GameObject::Find("Wall 14")->GetComponent<Collider2D>()->OverlapPoint({14.4f, -0.4f}));
    EXPECT_FALSE(GameObject::Find("Wall 14")->GetComponent<Collider2D>()->OverlapPoint({14.6f, 0}));
}

TEST_F(StaticCollidersTest, AMovedOrChangedStaticColliderTakesItsShapeAlong) {
    auto* block = Tile("Block", {3, 0});
    Tile("Wall", {4, 0});
    EXPECT_EQ(HitName({0, 0}, {10, 0}), "Block");
    EXPECT_NEAR(Physics2D::Linecast({0, 0}, {10, 0}).distance, 2.5f, 1e-4f);

    block->transform().position({1.5f, 0, 0});
    Physics2D::SyncTransforms();
    EXPECT_NEAR(Physics2D::Linecast({0, 0}, {10, 0}).distance, 1.0f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr) << "nothing left at the old place";

    // Far away, into another chunk, turned: the shape follows.
    block->transform().position({40, 0, 0});
    block->transform().eulerAngles({0, 0, 45});
    Physics2D::SyncTransforms();
    EXPECT_EQ(HitName({0, 0}, {10, 0}), "Wall");
    RaycastHit2D hit = Physics2D::Linecast({30, 0}, {50, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, block);
    EXPECT_NEAR(hit.point.x, 40 - std::sqrt(0.5f), 1e-4f);
    EXPECT_FALSE(Physics2D::Linecast({39.4f, 0.6f}, {39.4f, 2})) << "inside the bounds, outside the diamond";

    // A hero walking there is stopped by the turned block's corner.
    auto* hero = Hero({40, -3}, {0, 0.05f});
    Steps(60);
    EXPECT_NEAR(hero->transform().position().y, -std::sqrt(0.5f) - 0.4f, 0.03f);

    // Size, offset and trigger changes rebuild the shape where it stands.
    block->transform().eulerAngles({0, 0, 0});
    auto* box = block->GetComponent<BoxCollider2D>();
    box->size({1, 3});
    box->offset({0, 1});
    Physics2D::SyncTransforms();
    EXPECT_NEAR(Physics2D::Linecast({40, 10}, {40, 0}).point.y, 2.5f, 1e-4f);
    box->isTrigger(true);
    Steps(30);
    EXPECT_GT(hero->transform().position().y, 0.0f) << "a trigger never stops anything";
}

TEST_F(StaticCollidersTest, ContactsCarryOnWhenATouchedStaticColliderIsNudged) {
    auto* wall = Tile("Wall", {3, 0});
    auto* hero = Hero({0, 0}, {0.1f, 0});
    auto* log = hero->AddComponent<Recorder>();
    Steps(40);
    ASSERT_EQ(log->Count("enter:Wall"), 1);
    const int stays = log->Count("stay:Wall");
    wall->transform().position({3, 0.1f, 0}); // along its face: still touching
    Steps(5);
    EXPECT_EQ(log->Count("enter:Wall"), 1) << "the same contact, as for a moved body";
    EXPECT_EQ(log->Count("stay:Wall"), stays + 5);
    EXPECT_NEAR(hero->transform().position().x, 3 - 0.5f - 0.4f, 0.02f);
}

TEST_F(StaticCollidersTest, FilteringAndSwitchingOffStillApply) {
    const int heroLayer = Layers::NameToLayer("Hero"), items = Layers::NameToLayer("Items");
    Physics2D::IgnoreLayerCollision(heroLayer, items, true);
    auto* crate = Tile("Crate", {0, 3}, "Items");
    auto* wall = Tile("Wall", {0, 6});
    auto* hero = Hero({0, 0}, {0, 0.1f});
    auto* log = hero->AddComponent<Recorder>();
    Steps(60);
    EXPECT_EQ(log->Count("enter:Crate"), 0) << "ignored layers pass through";
    EXPECT_EQ(log->Count("enter:Wall"), 1);
    EXPECT_NEAR(hero->transform().position().y, 5.5f - 0.4f, 0.02f);

    // Switched off, the wall lets the hero through at once and queries miss it; back on, it
    // pushes the hero out and a new contact starts.
    wall->SetActive(false);
    EXPECT_EQ(HitName({0, 4}, {0, 8}, Layers::Mask({"Walls"})), "");
    Steps(10);
    EXPECT_GT(hero->transform().position().y, 5.8f);
    hero->GetComponent<Walker>()->step = {};
    wall->SetActive(true);
    EXPECT_EQ(HitName({0, 4}, {0, 8}, Layers::Mask({"Walls"})), "Wall") << "seen again at once";
    Steps(10);
    EXPECT_EQ(log->Count("enter:Wall"), 2);

    // A disabled collider is out of contacts too; the layer matrix changed back lets the crate stop
    // the hero again.
    wall->GetComponent<Collider2D>()->enabled(false);
    Physics2D::IgnoreLayerCollision(heroLayer, items, false);
    hero->GetComponent<Rigidbody2D>()->position({0, 0});
    hero->GetComponent<Walker>()->step = {0, 0.1f};
    Steps(30);
    EXPECT_EQ(log->Count("enter:Crate"), 1);
    EXPECT_NEAR(hero->transform().position().y, 2.5f - 0.4f, 0.02f);
    crate->layer(Layers::NameToLayer("Ignore Raycast"));
    Steps(1);
    EXPECT_EQ(HitName({0, 0}, {0, 4}, Layers::Mask({"Items"})), "") << "a new layer applies";
}

TEST_F(StaticCollidersTest, AStaticColliderGivenARigidbodyMovesWithIt) {
    auto* crate = Tile("Crate", {2, 0});
    Tile("Wall", {3, 0});
    Steps(1);
    auto* rb = crate->AddComponent<Rigidbody2D>();
    rb->gravityScale(0);
    rb->velocity({-2, 0});
    Steps(25);
    EXPECT_NEAR(crate->transform().position().x, 1.0f, 0.02f);
    EXPECT_EQ(HitName({-5, 0}, {5, 0}), "Crate");
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(HitName({2.2f, 0}, {5, 0}), "Wall") << "its wall neighbour stays on the shared body";
}

TEST_F(StaticCollidersTest, AGoneWallIsOutOfQueriesAtOnceAndItsNeighboursStay) {
    // What a behaviour sees while the frame's removals are under way (its object goes after the wall).
    struct Seen {
        bool asked = false;
        Collider2D* picked = nullptr;
        int hits = -1;
    } seen;
    class Witness : public Behaviour {
    public:
        Seen* seen = nullptr;
        void OnDestroy() override {
            seen->asked = true;
            seen->picked = Physics2D::OverlapPoint({3, 0});
            RaycastHit2D hit[1];
            seen->hits =
                Physics2D::Linecast({3, 0}, {3, 0}, Physics2D::AllLayers, hit, 1); // the world's tree
        }
    };
    for (int x = 1; x <= 5; ++x)
        Tile("Wall " + std::to_string(x), {float(x), 0});
    auto* witness = GameObject::Create("Witness")->AddComponent<Witness>();
    witness->seen = &seen;
    Steps(1);
    const std::size_t bodies = world.BodiesInWorld();
    GameObject::Destroy(GameObject::Find("Wall 3"));
    GameObject::Destroy(GameObject::Find("Wall 1"));
    GameObject::Destroy(&witness->gameObject());
    Engine::Current().Frame(0); // the removals, no step
    ASSERT_TRUE(seen.asked);
    EXPECT_EQ(seen.picked, nullptr);
    EXPECT_EQ(seen.hits, 0);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(HitName({2.6f, -3}, {2.6f, 3}), "");
    EXPECT_EQ(HitName({3, 3}, {3, -3}), "");
    EXPECT_EQ(HitName({0, 0}, {10, 0}), "Wall 2");
    EXPECT_EQ(HitName({10, 0}, {0, 0}), "Wall 5");
    EXPECT_EQ(HitName({3, 0}, {10, 0}), "Wall 4");
    EXPECT_EQ(world.BodyCount(), 3u);
    EXPECT_EQ(world.BodiesInWorld(), bodies);

    // A hero walks through the gaps and is stopped by a wall that stayed.
    auto* hero = Hero({3, -2}, {0, 0.1f});
    auto* stopped = Hero({4, -2}, {0, 0.1f});
    Steps(40);
    EXPECT_GT(hero->transform().position().y, 1.0f);
    EXPECT_NEAR(stopped->transform().position().y, -0.5f - 0.4f, 0.02f);
}

TEST_F(StaticCollidersTest, RoomMadeForContactsLeavesTheLevelsOwnPairsAsTheyWere) {
    // The room is made in the same step that first finds the level's own pairs: a crate on an
    // ignored layer the hero starts in, a wall ahead.
    const int heroLayer = Layers::NameToLayer("Hero"), items = Layers::NameToLayer("Items");
    Physics2D::IgnoreLayerCollision(heroLayer, items, true);
    Tile("Crate", {0, 0}, "Items");
    Tile("Wall", {0, 3});
    auto* hero = Hero({0, 0}, {0, 0.1f});
    auto* log = hero->AddComponent<Recorder>();
    world.ReserveContacts(1000);
    Steps(1);
    EXPECT_GE(world.ReservedContacts(), 1000);
    EXPECT_EQ(world.BodiesInWorld(), 2u) << "the two of the room are gone; one shared and the hero's";
    EXPECT_LE(world.ContactsInWorld(), 2u) << "only the level's own pairs are left";
    Steps(40);
    EXPECT_EQ(log->log.size(), 1u + size_t(log->Count("stay:Wall")));
    EXPECT_EQ(log->Count("enter:Wall"), 1) << "nothing from the room, the crate passed through";
    EXPECT_NEAR(hero->transform().position().y, 2.5f - 0.4f, 0.02f);

    // Room there is already is not made again.
    const int reserved = world.ReservedContacts();
    world.ReserveContacts(10);
    Steps(1);
    EXPECT_EQ(world.ReservedContacts(), reserved);
}
