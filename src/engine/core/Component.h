#pragma once
// Components attach to a scene object. Plain components hold data; behaviours (Behaviour.h) also get
// called by the engine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *mGameObject; }
    // False between construction and the moment the component is added to an object.
    bool attached() const { return mGameObject != nullptr; }
    Transform& transform() const;
    const std::string& tag() const;
    const std::string& name() const;
    // A readable type name for logs (the registered name when made from a template).
    virtual const char* TypeName() const { return "Component"; }

    template <class T>
    T* GetComponent() const;

    bool IsBehaviour() const { return mIsBehaviour; }
    // Grows with every component added to any object: with the object's sceneOrder it places the
    // component in scene order (its object's place, then its place on the object).
    std::uint64_t attachOrder() const { return mAttachOrder; }

protected:
    Component() = default;
    // The component has just joined its object, or is leaving it (its object is removed, or the
    // component alone is destroyed): registries of components of a kind join and leave here, so
    // no frame has to search the scene for them.
    virtual void Attached() {}
    virtual void Detached() {}
    // Called when the world pose of its object may have changed (its transform or an ancestor's was
    // written), for a component that asked for it with WatchTransform.
    virtual void TransformChanged() {}
    void WatchTransform(bool on);
    bool mIsBehaviour = false;

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    GameObject* mGameObject = nullptr;
    bool mWatchesTransform = false;
    std::uint64_t mAttachOrder = 0;
};

namespace detail {
// What a dynamic_cast from Component to T gives for one concrete component type. The runtime
// compares type names on every miss, and the scene-wide searches make thousands of misses per
// call, so each concrete type's answer is worked out once and kept.
struct CastAnswer {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool ok;
};
// Room for the kinds of a game in place, so that a kind met for the first time in the middle of
// play (the first touch of a monster kind) costs no allocation; kinds beyond it are not kept.
template <class T>
struct CastCache {
    static constexpr std::size_t kKinds = 64;
    static inline CastAnswer answers[kKinds];
    static inline std::size_t count = 0;
    static inline std::size_t last = 0;
};
} // namespace detail

// dynamic_cast<T*>(c) with the answer kept per concrete type (see CastCache).
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        using Cache = detail::CastCache<std::remove_cv_t<T>>;
        const std::type_info* type = &typeid(*c);
        auto answer = [c](const detail::CastAnswer& a) -> T* {
            return a.ok ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset) : nullptr;
        };
        auto& answers = Cache::answers;
        if (Cache::last < Cache::count && answers[Cache::last].type == type)
            return answer(answers[Cache::last]);
        for (std::size_t i = 0; i < Cache::count; ++i)
            if (answers[i].type == type) {
                Cache::last = i;
                return answer(answers[i]);
            }
        T* t = dynamic_cast<T*>(c);
        const std::ptrdiff_t offset =
            t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
        if (Cache::count == Cache::kKinds) return t;
        answers[Cache::count] = {type, offset, t != nullptr};
        Cache::last = Cache::count++;
        return t;
    }
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

} // namespace engine
