#pragma once
// A weak reference to a scene object or component. It reads as null once the object has been
// removed at the end of the frame in which it was destroyed; until then its fields stay readable.
// Reading it is a look at whether the object still has an owner, without taking a share of it:
// behaviours read their references every frame.
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : mPtr(p), mRaw(p.get()) {}
    Ref(const std::weak_ptr<T>& p) : mPtr(p), mRaw(p.lock().get()) {}
    // From a raw pointer to an object the scene owns (anything deriving from enable_shared_from_this).
    Ref(T* p) {
        if (!p) return;
        mPtr = std::static_pointer_cast<T>(SharedFrom(p));
        mRaw = p;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : mPtr(other.weak()), mRaw(other.get()) {}

    T* get() const {
        // While it has an owner (the scene) the object is where it was made.
        return mPtr.expired() ? nullptr : mRaw;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !mPtr.expired(); }
    bool alive() const { return !mPtr.expired(); }
    void reset() {
        mPtr.reset();
        mRaw = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return mPtr; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return mPtr.expired(); }

private:
    template <class P>
    static auto SharedFrom(P* p) {
        return p->shared_from_this();
    }
    std::weak_ptr<T> mPtr;
    T* mRaw = nullptr;
};

} // namespace engine
