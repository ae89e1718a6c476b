// Finding components by type (with the answers kept per concrete type), the lists of live
// instances, and the pooled storage of objects and components.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Pool.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// An interface that is not a component, behind a second base: the component and the interface
// live at different addresses inside the object.
struct Clickable {
    virtual ~Clickable() = default;
    // Raised through the interface pointer and read back through Button2, to show that both reach
    // the same subobject.
    int clicks = 0;
};
struct Padding {
    virtual ~Padding() = default;
    char bytes[24] = {};
};
// Padding comes first and carries data, which moves the Behaviour and Clickable parts away from
// the start of the object. A cast that reused the component's address unchanged would give a wrong
// pointer.
class Button2 : public Padding, public Behaviour, public Clickable {};
class Plain : public Behaviour {};
class Tracked : public Behaviour, public InstanceList<Tracked> {};

class ComponentLookupTest : public ::testing::Test {};

} // namespace

TEST_F(ComponentLookupTest, LookupsAgreeWithTheLanguageCastOnEveryObject) {
    // Several objects of each kind, so that kept answers are used again, in mixed order.
    std::vector<GameObject*> objects;
    // Eight objects in all, with the shared component types added in a different order on a and b,
    // so an answer tied to a position instead of a concrete type would show up.
    for (int i = 0; i < 4; ++i) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Plain>();
        a->AddComponent<Button2>();
        a->AddComponent<SpriteRenderer>();
        GameObject* b = GameObject::Create("b");
        b->AddComponent<SpriteRenderer>();
        b->AddComponent<Plain>();
        objects.push_back(a);
        objects.push_back(b);
    }
    for (GameObject* o : objects) {
        for (const auto& c : o->components()) {
            Component* p = c.get();
            EXPECT_EQ(ComponentCast<Clickable>(p), dynamic_cast<Clickable*>(p));
            EXPECT_EQ(ComponentCast<Button2>(p), dynamic_cast<Button2*>(p));
            EXPECT_EQ(ComponentCast<Behaviour>(p), dynamic_cast<Behaviour*>(p));
            EXPECT_EQ(ComponentCast<SpriteRenderer>(p), dynamic_cast<SpriteRenderer*>(p));
            // No object has a Camera, so a negative answer must also stay correct when it is used
            // again.
            EXPECT_EQ(ComponentCast<Camera>(p), nullptr);
            const Component* cp = p;
            EXPECT_EQ(ComponentCast<Clickable>(cp), dynamic_cast<const Clickable*>(cp));
        }
        auto* clickable = o->GetComponent<Clickable>();
        auto* button = o->GetComponent<Button2>();
        ASSERT_EQ(clickable != nullptr, o->name() == "a");
        if (clickable) {
            EXPECT_EQ(clickable, static_cast<Clickable*>(button));
            clickable->clicks++;
            // Each "a" object has a Button2 of its own, so its count is exactly 1 after one click.
            EXPECT_EQ(button->clicks, 1);
        }
        // Plain and Button2 make two on "a", and Plain alone makes one on "b"; the SpriteRenderer
        // does not count as a Behaviour.
        EXPECT_EQ(o->GetComponents<Behaviour>().size(), o->name() == "a" ? 2u : 1u);
    }
    EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(ComponentLookupTest, InstanceListsHoldExactlyTheLiveInstances) {
    // This relies on no Tracked instance being left alive by an earlier test.
    EXPECT_EQ(Tracked::InstanceCount(), 0u);
    std::vector<Tracked*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(GameObject::Create("t")->AddComponent<Tracked>());
    GameObject::Create("inactive")->SetActive(false);
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    made.push_back(off->AddComponent<Tracked>());
    EXPECT_EQ(Tracked::Instances(), made) << "inactive objects' instances are listed too";

    // The middle ones go: the rest stay listed, each once.
    GameObject::Destroy(&made[1]->gameObject());
    // One instance goes with its whole object, the other is removed as a single component; both
    // ways must take it off the list.
    GameObject::Destroy(made[3]);
    // The frame lets pending destruction finish before the list is read.
    Engine::Current().Frame(0);
    std::vector<Tracked*> left = Tracked::Instances();
    // Compared as sets, so the order after a removal is left open. A set would hide an instance
    // listed twice, which is why the size is checked too: 6 - 2 = 4.
    EXPECT_EQ(std::set<Tracked*>(left.begin(), left.end()),
              (std::set<Tracked*>{made[0], made[2], made[4], made[5]}));
    EXPECT_EQ(left.size(), 4u);

    Engine::Current().Reset();
    EXPECT_EQ(Tracked::InstanceCount(), 0u);
}

TEST(BlockPoolTest, BlocksAreCarvedInOrderAndAFreedOneIsReusedFirst) {
    // Sizes round up to a multiple of 16: 1000 becomes 1008 and shares its pool, while 990 becomes
    // 992 and gets another.
    EXPECT_EQ(&detail::BlockPool::ForSize(1000), &detail::BlockPool::ForSize(1008)) << "a pool per 16 bytes";
    EXPECT_NE(&detail::BlockPool::ForSize(1000), &detail::BlockPool::ForSize(990));
    // A pool of its own, so blocks freed by other code cannot disturb the order checked below.
    detail::BlockPool pool(1008);
    char* a = static_cast<char*>(pool.Allocate());
    char* b = static_cast<char*>(pool.Allocate());
    char* c = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(b - a, 1008);
    EXPECT_EQ(c - b, 1008);
    // Freed blocks come back last in, first out: b goes first and a second, so the next two
    // allocations return a and then b.
    pool.Free(b);
    pool.Free(a);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.Allocate(), b);
    // Many blocks: several slabs, every block distinct and aligned.
    std::set<void*> seen{a, b, c};
    std::vector<void*> more;
    for (int i = 0; i < 2000; ++i) {
        void* p = pool.Allocate();
        // None of these blocks is freed, so an address that is already in the set would mean two
        // live owners of one block.
        EXPECT_TRUE(seen.insert(p).second);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        more.push_back(p);
    }
}

TEST(BlockPoolTest, PooledObjectsAreMadeAndDestroyedWhole) {
    // Counts constructions against destructions through the caller's counter, so a skipped or
    // repeated destructor shows as a wrong total.
    struct Probe {
        int* alive;
        explicit Probe(int* a) : alive(a) { ++*alive; }
        ~Probe() { --*alive; }
    };
    int alive = 0;
    {
        std::vector<std::shared_ptr<Probe>> probes;
        for (int i = 0; i < 100; ++i)
            probes.push_back(MakePooled<Probe>(&alive));
        std::weak_ptr<Probe> watch = probes[7];
        EXPECT_EQ(alive, 100);
        probes.erase(probes.begin() + 7);
        // The weak pointer is still held here, and it must not delay the destructor: the count has
        // to drop to 99 at once.
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(alive, 99);
    }
    EXPECT_EQ(alive, 0);
    // Arrays and large blocks come from the general heap.
    PoolAllocator<int> ints;
    int* many = ints.allocate(50);
    many[49] = 1;
    // The count must equal the one passed to allocate, as for any standard allocator.
    ints.deallocate(many, 50);
}
