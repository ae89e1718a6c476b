#pragma once
// What a contact report tells a behaviour about the other party.
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Collider2D;

// The other object of a report. While a handler runs the object is there (objects leave at the end
// of the frame), so the world lends it as it is; a copy of the report keeps a weak reference instead,
// which reads as null once the object is gone. (A weak reference of its own for every report would
// cost two atomic counts per report.)
class ReportedObject {
public:
    ReportedObject() = default;
    ReportedObject(const ReportedObject& o) : mRef(o.Kept()) {}
    ReportedObject& operator=(const ReportedObject& o);
    ReportedObject& operator=(GameObject* p);
    ReportedObject& operator=(const Ref<GameObject>& r);

    GameObject* get() const { return mLent ? mLent : mRef.get(); }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // A weak reference to keep.
    Ref<GameObject> Kept() const;

private:
    friend class PhysicsWorld;
    GameObject* mLent = nullptr;
    Ref<GameObject> mRef;
};

// The other object's tag: read from the object while a handler runs, copied into a copy of the
// report.
class ReportedTag {
public:
    ReportedTag() = default;
    ReportedTag(const ReportedTag& o) : mOwn(o.str()) {}
    ReportedTag& operator=(const ReportedTag& o);
    ReportedTag& operator=(std::string tag);

    const std::string& str() const { return mLent ? *mLent : mOwn; }
    operator const std::string&() const { return str(); }
    friend bool operator==(const ReportedTag& a, std::string_view b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const ReportedTag& tag);

private:
    friend class PhysicsWorld;
    const std::string* mLent = nullptr;
    std::string mOwn;
};

struct Collision2D {
    ReportedObject gameObject;           // the other object
    ReportedTag tag;                     // the other object's tag
    Collider2D* collider = nullptr;      // the other object's collider
    Collider2D* otherCollider = nullptr; // our own collider
    Vector2 point;                       // a contact point in world space (approximate for triggers)
    Vector2 relativeVelocity;
};

} // namespace engine
