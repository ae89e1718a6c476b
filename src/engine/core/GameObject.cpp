/*
 * Keeps the scene tree and runs component hooks as objects are attached, switched on or off, or
 * moved to another parent. Destroying only sets marks and flags the engine for a later removal, so
 * lookups must skip objects that are marked but still listed. Changes that a mirroring system must
 * see are gathered in a list on the engine, where each object stores its own place. Counts of
 * transform watchers are kept up the parent chain, so that a pose change can pass over subtrees
 * nobody watches.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Scene order across every engine: only the order matters.
std::uint64_t sObjectsMade = 0;
std::uint64_t sComponentsAttached = 0;
} // namespace

// Numbers handed out by TakeSceneOrder count here too.
std::uint64_t GameObject::ObjectsMade() { return sObjectsMade; }
std::uint64_t GameObject::TakeSceneOrder() { return ++sObjectsMade; }

GameObject::GameObject(std::string name)
    : mSceneOrder(++sObjectsMade), mName(std::move(name)), mTransform(*this) {}
// Leaves the change notes without a search: the last entry moves into the freed place and learns
// its new index. With notes A, B, C, deleting A gives C, B and C's index becomes 0. It also works
// when this object is the last entry itself.
GameObject::~GameObject() {
    if (mChangeNote < 0) return;
    auto& notes = mEngine->mChangeNotes;
    GameObject* last = notes.back();
    notes[static_cast<std::size_t>(mChangeNote)] = last;
    last->mChangeNote = mChangeNote;
    notes.pop_back();
}

void GameObject::NoteChange() {
    if (mChangeNote >= 0) return;
    // Only what a mirror already holds, itself or below it, can go stale: a mirror reads everything
    // else afresh when it takes it in. A level's thousands of new tiles are not noted.
    if (!mPhysicsBody && mChildren.empty()) return;
    if (!mEngine) return;
    auto& notes = mEngine->mChangeNotes;
    mChangeNote = static_cast<int>(notes.size());
    notes.push_back(this);
}

// Whatever `out` held before is dropped. Afterwards the objects can be noted again, but their
// destructors no longer take them out of `out`, so the caller must finish with the list before any
// of them is deleted.
void GameObject::TakeChanges(Engine& engine, std::vector<GameObject*>& out) {
    auto& notes = engine.mChangeNotes;
    out.swap(notes);
    notes.clear();
    // The two lists trade places every step: both keep the room the larger one needed, so that
    // noting changes allocates only when more objects change at once than ever before.
    if (notes.capacity() < out.capacity()) notes.reserve(out.capacity());
    for (GameObject* o : out)
        o->mChangeNote = -1;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // A child is made in its parent's engine, which need not be the current one.
    GameObject* obj = (parent ? parent->engine() : Engine::Current()).NewObject(std::move(name));
    if (parent) obj->SetParent(parent, false);
    return obj;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& o : Engine::Current().Objects())
        if (!o->destroyed() && o->mName == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& o : Engine::Current().Objects())
        if (!o->destroyed() && o->mTag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& o : Engine::Current().Objects())
        if (!o->destroyed() && o->mTag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->mDestroyed) return;
    obj->MarkDestroyed();
    obj->mEngine->mPendingRemoval = true;
}

void GameObject::Destroy(Component* component) {
    if (!component) return;
    GameObject& go = component->gameObject();
    // Destroying a component twice in one frame must list it only once.
    if (std::find(go.mDestroyedComponents.begin(), go.mDestroyedComponents.end(), component) ==
        go.mDestroyedComponents.end())
        go.mDestroyedComponents.push_back(component);
    go.mEngine->mPendingRemoval = true;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Only a root survives; a child goes with its parent.
    if (obj->mParent) obj->SetParent(nullptr, true);
    // Set after the detaching; SetParent clears this flag whenever an object gets a parent.
    obj->mDontDestroyOnLoad = true;
}

void GameObject::MarkDestroyed() {
    mDestroyed = true;
    NoteChange();
    for (auto* c : mChildren)
        c->MarkDestroyed();
}

// The caller has already changed mActive, because activeInHierarchy reads it. Awake runs once in a
// behaviour's life, even if it is disabled; mEnabledCalled pairs each OnDisable with an earlier
// OnEnable. A child whose own flag is off is skipped with its subtree, since its effective
// activity stays off either way.
void GameObject::Activate(bool becomingActive) {
    // Runs for this object and its subtree when their effective activity changes.
    for (auto& c : mComponents) {
        if (!c->IsBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c.get());
        if (becomingActive) {
            if (!b->mAwoken) {
                b->mAwoken = true;
                Engine::Guard(b, "Awake", [b] { b->Awake(); });
            }
            // Asked again after Awake, which may have disabled the behaviour or switched the
            // object off.
            if (b->mEnabled && !b->mEnabledCalled && activeInHierarchy()) {
                b->mEnabledCalled = true;
                Engine::Guard(b, "OnEnable", [b] { b->OnEnable(); });
            }
        } else if (b->mEnabledCalled) {
            b->mEnabledCalled = false;
            Engine::Guard(b, "OnDisable", [b] { b->OnDisable(); });
        }
    }
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->mActive) mChildren[i]->Activate(becomingActive);
}

void GameObject::SetActive(bool active) {
    if (mActive == active) return;
    // Under an inactive parent only the flag changes; the hooks wait until the ancestor is
    // activated and Activate comes down to this object.
    bool parentActive = !mParent || mParent->activeInHierarchy();
    mActive = active;
    NoteChange();
    if (parentActive) Activate(active);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    for (GameObject* p = parent; p; p = p->mParent)
        if (p == this) return; // would make a cycle
    // Read before the parent changes, because the world pose is derived through the parent chain.
    Vector3 worldPos = mTransform.position();
    Vector3 worldRot = mTransform.eulerAngles();
    if (mParent) std::erase(mParent->mChildren, this);
    const int watchers = static_cast<int>(mTransformWatchers);
    // The old chain gives up this subtree's watchers and the new one gains them. With 3 watchers,
    // an ancestor common to both chains goes down by 3 and up by 3, and so ends unchanged.
    if (mParent && watchers) mParent->AddWatchers(-watchers);
    mParent = parent;
    if (parent && watchers) parent->AddWatchers(watchers);
    if (parent) {
        parent->mChildren.push_back(this);
        mDontDestroyOnLoad = false;
        if (parent->mDestroyed) {
            // Goes with its parent, at the end of this frame.
            MarkDestroyed();
            mEngine->mPendingRemoval = true;
        }
    }
    if (worldPositionStays) {
        mTransform.position(worldPos);
        mTransform.eulerAngles(worldRot);
    }
    mTransform.MarkChanged(); // the world pose is now derived through another chain
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    size_t start = 0;
    // For "a/b" the first pass takes "a" and sets start to 2, the second takes "b" and stops at
    // the end of the path. A part without a match makes cur null and ends the search.
    while (cur && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        const GameObject* next = nullptr;
        for (auto* c : cur->mChildren)
            if (!c->mDestroyed && c->mName == part) {
                next = c;
                break;
            }
        cur = next;
        if (end == path.size()) break;
        start = end + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->mGameObject = this;
    c->mAttachOrder = ++sComponentsAttached;
    // Most objects have a few components: room for them at once.
    if (mComponents.capacity() == 0) mComponents.reserve(4);
    Component* raw = c.get();
    mComponents.push_back(std::move(c));
    ++mComponentsVersion;
    raw->Attached();
}

void GameObject::AddWatchers(int delta) {
    for (GameObject* o = this; o; o = o->mParent)
        o->mTransformWatchers = static_cast<std::uint32_t>(static_cast<int>(o->mTransformWatchers) + delta);
}

void GameObject::PoseChanged() {
    // The count covers this object and everything below it, so zero means that no descendant needs
    // telling.
    if (mTransformWatchers == 0) return;
    for (std::size_t i = 0; i < mComponents.size(); ++i)
        if (Component* c = mComponents[i].get(); c->mWatchesTransform) c->TransformChanged();
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->PoseChanged();
}

Component* GameObject::AddComponentShared(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    if (raw->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(raw);
        mEngine->RegisterBehaviour(b);
        if (activeInHierarchy() && !mDestroyed) {
            // Set before the call, so that an Activate started from inside Awake does not run
            // Awake a second time. On an inactive object both hooks are left to Activate.
            b->mAwoken = true;
            Engine::Guard(b, "Awake", [b] { b->Awake(); });
            if (b->mEnabled && !b->mEnabledCalled && activeInHierarchy()) {
                b->mEnabledCalled = true;
                Engine::Guard(b, "OnEnable", [b] { b->OnEnable(); });
            }
        }
    }
    return raw;
}

bool GameObject::SendMessage(std::string_view name) {
    bool handled = false;
    // Does not stop at the first behaviour that handles the message. The index and the size are
    // read anew each time, as a handler may add components.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i].get();
        if (!c->IsBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (!b->isActiveAndEnabled()) continue;
        bool h = false;
        Engine::Guard(b, "message", [&] { h = b->OnMessage(name); });
        handled = handled || h;
    }
    return handled;
}

} // namespace engine
