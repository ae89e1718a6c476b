/*
 * Lets a copied contact report outlive its handler: assignment turns a lent pointer into a weak
 * reference or an owned string, then drops the loan.
 */
#include "engine/physics/Collision2D.h"

#include <ostream>

#include "engine/core/GameObject.h"

namespace engine {

Ref<GameObject> ReportedObject::Kept() const { return mLent ? Ref<GameObject>(mLent) : mRef; }

ReportedObject& ReportedObject::operator=(const ReportedObject& o) {
    if (this != &o) {
        mRef = o.Kept();
        mLent = nullptr;
    }
    return *this;
}

ReportedObject& ReportedObject::operator=(GameObject* p) { return *this = Ref<GameObject>(p); }

ReportedObject& ReportedObject::operator=(const Ref<GameObject>& r) {
    mRef = r;
    mLent = nullptr;
    return *this;
}

ReportedTag& ReportedTag::operator=(const ReportedTag& o) {
    if (this != &o) {
        mOwn = o.str();
        mLent = nullptr;
    }
    return *this;
}

ReportedTag& ReportedTag::operator=(std::string tag) {
    mOwn = std::move(tag);
    // str() prefers mLent to mOwn, so a loan left in place would hide the new tag.
    mLent = nullptr;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const ReportedTag& tag) { return out << tag.str(); }

} // namespace engine
