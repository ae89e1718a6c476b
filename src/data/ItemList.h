#pragma once
// An ordered list of data records, in file order: the base of the collections of the project model.
#include <cstddef>
#include <utility>
#include <vector>

namespace murkhold {

template <class T>
class ItemList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    std::size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    T& operator[](std::size_t i) { return mItems[i]; }
    const T& operator[](std::size_t i) const { return mItems[i]; }
    iterator begin() { return mItems.begin(); }
    iterator end() { return mItems.end(); }
    const_iterator begin() const { return mItems.begin(); }
    const_iterator end() const { return mItems.end(); }
    T& front() { return mItems.front(); }
    const T& front() const { return mItems.front(); }
    T& back() { return mItems.back(); }
    const T& back() const { return mItems.back(); }
    void push_back(T item) { mItems.push_back(std::move(item)); }
    template <class... A>
    T& emplace_back(A&&... args) {
        return mItems.emplace_back(std::forward<A>(args)...);
    }
    void reserve(std::size_t n) { mItems.reserve(n); }
    void clear() { mItems.clear(); }

    // The first item for which pred is true, or nullptr.
    template <class P>
    const T* FindFirst(P pred) const {
        for (const T& item : mItems)
            if (pred(item)) return &item;
        return nullptr;
    }

private:
    std::vector<T> mItems;
};

} // namespace murkhold
