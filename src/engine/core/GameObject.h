#pragma once
// A scene object: name, tag, physics layer, active flag, parent and children, a transform, and the
// components attached to it. The engine owns every object; game code keeps Ref<> handles.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Pool.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace pugi {
struct xml_node_struct;
}

namespace engine {

class Engine;
class Prefab;
class PhysicsWorld;
struct PhysicsBody;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // A new, active, empty object in the current scene (as a child of `parent` when given, at the
    // parent's origin).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // The first active object with that name, in scene order; null when none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();
    // Marks the object (and its children) for removal at the end of the frame.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* component);
    // Keeps a root object alive across scene changes.
    static void DontDestroyOnLoad(GameObject* obj);

    explicit GameObject(std::string name);
    // The engine whose scene holds it; its services (physics, interface, audio ...) are this object's.
    Engine& engine() const { return *mEngine; }
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return mName; }
    void name(std::string n) { mName = std::move(n); }
    const std::string& tag() const { return mTag; }
    void tag(std::string t) { mTag = std::move(t); }
    bool CompareTag(std::string_view t) const { return mTag == t; }
    int layer() const { return mLayer; }
    void layer(int l) {
        if (mLayer == l) return;
        mLayer = l;
        NoteChange();
    }

    bool activeSelf() const { return mActive; }
    inline bool activeInHierarchy() const;
    void SetActive(bool active);
    // Destroy was called on it or an ancestor; it goes at the end of the frame.
    bool destroyed() const { return mDestroyed; }
    bool dontDestroyOnLoad() const { return mDontDestroyOnLoad; }

    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }
    GameObject* parent() const { return mParent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return mChildren; }
    // Grows with every object made: objects made later come later in scene order.
    std::uint64_t sceneOrder() const { return mSceneOrder; }
    // How many objects were made so far (in every engine): the scene order of the last one.
    static std::uint64_t ObjectsMade();
    // Takes a scene order of its own for something drawn like an object made now (a tile of a tile
    // layer), so that it sorts where such an object would.
    static std::uint64_t TakeSceneOrder();
    GameObject* FindChild(std::string_view name) const; // direct child by name, or "a/b" path

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren() const; // this object first, then descendants depth-first
    template <class T>
    std::vector<T*> GetComponentsInChildren() const;
    // Kept in pooled storage, beside the objects' own.
    using ComponentList = std::vector<std::shared_ptr<Component>, PoolAllocator<std::shared_ptr<Component>>>;
    const ComponentList& components() const { return mComponents; }
    // Grows whenever a component is added or removed (for systems that keep lists of them).
    std::uint32_t componentsVersion() const { return mComponentsVersion; }
    // Adds an already made component (templates use this); runs the creation hooks.
    Component* AddComponentShared(std::shared_ptr<Component> c);

    // Calls OnMessage(name) on every enabled behaviour; true when one handled it.
    bool SendMessage(std::string_view name);

    // Change notes, for systems that mirror objects (the physics world): an object whose transform,
    // parent, active flag or layer changes, or that is destroyed, is noted once until the notes are
    // taken, when the physics world holds it or it has children. The descendants of a noted object
    // may have changed with it without a note of their own.
    void NoteChange();
    static void TakeChanges(Engine& engine, std::vector<GameObject*>& out);

private:
    friend class Engine;
    friend class Behaviour;
    friend class PhysicsWorld;
    friend class Prefab;
    friend class Component;
    friend class Transform;
    void MarkDestroyed();
    // Tells the watching components of this object and of its descendants that the world pose
    // may have changed.
    void PoseChanged();
    void AddWatchers(int delta); // here and up the parent chain
    void Activate(bool becomingActive);
    void Attach(std::shared_ptr<Component> c);

    // What the per-step passes (activity, contact reports) read comes first, to share cache lines.
    GameObject* mParent = nullptr;
    Engine* mEngine = nullptr;
    int mLayer = 0;
    bool mActive = true;
    bool mDestroyed = false;
    bool mDontDestroyOnLoad = false;
    bool mRemoving = false;       // being removed at the end of this frame (Engine)
    bool mLosingChildren = false; // scratch flag of that removal
    std::uint32_t mComponentsVersion = 0;
    int mChangeNote = -1;                 // place in the change notes, -1 when not noted
    PhysicsBody* mPhysicsBody = nullptr;  // the physics world's record of it, when it has one
    std::uint32_t mTransformWatchers = 0; // components that watch the transform, here and below
    std::uint64_t mSceneOrder = 0;
    // The template element it was made from, when it was made from one (copies are made from it).
    std::shared_ptr<const Prefab> mPrefab;
    pugi::xml_node_struct* mPrefabNode = nullptr;
    std::string mTag = "Untagged";
    std::string mName;
    Transform mTransform;
    std::vector<GameObject*> mChildren;
    ComponentList mComponents;
    std::vector<Component*> mDestroyedComponents;
};

} // namespace engine

namespace engine {

// Asked for every report, draw and hook: inline.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->mParent)
        if (!o->mActive) return false;
    return true;
}

inline bool Behaviour::isActiveAndEnabled() const {
    return mEnabled && mAwoken && !gameObject().destroyed() && gameObject().activeInHierarchy();
}

} // namespace engine

#include "engine/core/Engine.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // Components join the services of their object's engine when they are made, and that engine
    // need not be the current one.
    Engine::Scope in(*mEngine);
    auto c = MakePooled<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponentShared(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : mComponents)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : mComponents)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : mChildren)
        if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
    std::vector<T*> out = GetComponents<T>();
    for (auto* child : mChildren) {
        auto more = child->GetComponentsInChildren<T>();
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* GameObject::FindObjectOfType() {
    for (const auto& o : Engine::Current().Objects())
        if (!o->destroyed() && o->activeInHierarchy())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    for (const auto& o : Engine::Current().Objects())
        if (!o->destroyed() && o->activeInHierarchy())
            for (auto* t : o->GetComponents<T>())
                out.push_back(t);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return mGameObject ? mGameObject->GetComponent<T>() : nullptr;
}

} // namespace engine
