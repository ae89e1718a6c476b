#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Notes which engine was current while its object went.
class Witness : public Behaviour {
public:
    explicit Witness(std::vector<const Engine*>* seen) : mSeen(seen) {}
    void OnDestroy() override { mSeen->push_back(Engine::CurrentOrNull()); }

private:
    std::vector<const Engine*>* mSeen;
};

// A wall across the origin, a canvas and a witness: a small world of its own.
void Populate(const std::string& wall, std::vector<const Engine*>* seen) {
    auto* go = GameObject::Create(wall);
    go->AddComponent<BoxCollider2D>()->size({1, 1});
    go->AddComponent<Witness>(seen);
    UI::CreateCanvas(wall + " Canvas");
}

std::string HitAtOrigin() {
    RaycastHit2D hit = Physics2D::Linecast({-3, 0}, {3, 0});
    return hit ? hit.gameObject->name() : std::string();
}

} // namespace

TEST(Engines, TwoEnginesSideBySideShareNoStateAndOneGoingLeavesTheOtherWhole) {
    std::vector<const Engine*> seen;
    auto first = std::make_unique<Engine>();
    Populate("First Wall", &seen);
    Random::Seed(7);
    Engine second; // now the current one
    Populate("Second Wall", &seen);
    Random::Seed(7);

    // Objects, physics, interface, input and clock of the first are invisible from the second.
    {
        Engine::Scope in(*first);
        first->RunFrames(3);
        Keyboard::Press(Key::Space);
        EXPECT_NE(GameObject::Find("First Wall"), nullptr);
        EXPECT_EQ(GameObject::Find("Second Wall"), nullptr);
        EXPECT_EQ(HitAtOrigin(), "First Wall");
        ASSERT_EQ(Canvas::All().size(), 1u);
        EXPECT_EQ(Canvas::All()[0]->name(), "First Wall Canvas");
        EXPECT_EQ(Time::frameCount(), 3);
        EXPECT_TRUE(Keyboard::GetKey(Key::Space));
    }
    EXPECT_EQ(&Engine::Current(), &second) << "the scope gives the current engine back";
    second.RunFrames(1);
    EXPECT_EQ(GameObject::Find("First Wall"), nullptr);
    EXPECT_EQ(HitAtOrigin(), "Second Wall");
    ASSERT_EQ(Canvas::All().size(), 1u);
    EXPECT_EQ(Canvas::All()[0]->name(), "Second Wall Canvas");
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FALSE(Keyboard::GetKey(Key::Space));
    EXPECT_NE(&first->physics(), &second.physics());
    // A component added to an object of the first, while the second is current, joins the first.
    GameObject* firstWall = nullptr;
    for (const auto& o : first->Objects())
        if (o->name() == "First Wall") firstWall = o.get();
    ASSERT_NE(firstWall, nullptr);
    firstWall->AddComponent<BoxCollider2D>()->size({0.5f, 3});
    EXPECT_EQ(&Engine::Current(), &second);
    EXPECT_EQ(&firstWall->engine(), first.get());
    // Each engine draws from its own generator: the first's draws do not move the second's on.
    int firstDraw;
    {
        Engine::Scope in(*first);
        firstDraw = Random::Range(0, 1 << 30);
        Random::Range(0, 1 << 30);
    }
    EXPECT_EQ(Random::Range(0, 1 << 30), firstDraw);

    {
        Engine::Scope in(*first);
        first->RunFrames(1);
        EXPECT_EQ(Physics2D::Linecast({-3, 1.2f}, {3, 1.2f}).gameObject, firstWall);
    }
    EXPECT_FALSE(Physics2D::Linecast({-3, 1.2f}, {3, 1.2f})) << "the tall collider is not in the second";

    // The first goes: its objects' hooks run in it, and the second keeps everything it had.
    const Engine* gone = first.get();
    first.reset();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], gone);
    EXPECT_EQ(&Engine::Current(), &second);
    second.RunFrames(2);
    EXPECT_NE(GameObject::Find("Second Wall"), nullptr);
    EXPECT_EQ(HitAtOrigin(), "Second Wall");
    EXPECT_EQ(Canvas::All().size(), 1u);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_EQ(second.ObjectCount(), 2u);
}

TEST(Engines, OneAfterTheOtherTheSecondStartsEmpty) {
    std::vector<const Engine*> seen;
    {
        Engine first;
        Populate("Old Wall", &seen);
        first.RunFrames(5);
    }
    EXPECT_EQ(seen.size(), 1u);
    Engine second;
    EXPECT_EQ(second.ObjectCount(), 0u);
    EXPECT_EQ(GameObject::Find("Old Wall"), nullptr);
    EXPECT_EQ(HitAtOrigin(), "");
    EXPECT_TRUE(Canvas::All().empty());
    EXPECT_EQ(Time::frameCount(), 0);
}
