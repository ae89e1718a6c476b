#pragma once
// Keeps every live instance of a class in one list, so that code which must visit all of them (a
// level clearing its flying shots) does not search the whole scene. A class joins by deriving from
// InstanceList<itself>; an instance is listed from its construction to its destruction, whether
// its object is active or not. Each engine keeps lists of its own: an instance joins the list of
// the engine it is made in, and Instances() lists those of the current engine.
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
class InstanceList {
public:
    // The live instances, oldest first until one goes (the last then takes its place).
    static std::vector<T*> Instances() {
        std::vector<T*> out;
        out.reserve(List().size());
        for (InstanceList* i : List())
            out.push_back(static_cast<T*>(i));
        return out;
    }
    static std::size_t InstanceCount() { return List().size(); }
    // Visits the live instances without copying the list; `f` must not make or destroy instances.
    template <class F>
    static void ForEachInstance(F&& f) {
        for (InstanceList* i : List())
            f(*static_cast<T*>(i));
    }

protected:
    InstanceList() { Join(); }
    InstanceList(const InstanceList&) { Join(); }
    InstanceList& operator=(const InstanceList&) { return *this; }
    ~InstanceList() {
        auto& list = *mList;
        InstanceList* last = list.back();
        list[mIndex] = last;
        last->mIndex = mIndex;
        list.pop_back();
    }

private:
    struct Listed {
        std::vector<InstanceList*> list;
    };
    static std::vector<InstanceList*>& List() { return Engine::Current().Service<Listed>().list; }
    void Join() {
        mList = &List();
        mIndex = mList->size();
        mList->push_back(this);
    }
    std::vector<InstanceList*>* mList = nullptr;
    std::size_t mIndex = 0;
};

} // namespace engine
