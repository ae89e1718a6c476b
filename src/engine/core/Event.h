#pragma once
// A list of handlers called in subscription order. Interface controls raise value events
// (`Event<bool>` for a toggle); the game raises sender-plus-arguments events
// (`Event<Joystick*, const DirectionChangedEventArgs&>`).
//
// Safe against re-entry: a handler may subscribe or unsubscribe any handler (itself included) and
// may raise the same event again while it runs. A handler unsubscribed during a call is not called
// after that point; one subscribed during a call is first called on the next call.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t; // 0 is never a valid id

    Event() = default;
    // Copying an event would silently share or drop subscribers; controls own theirs.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; returns the id that removes it again. An empty handler is ignored (id 0).
    Id Subscribe(Handler handler) {
        if (!handler) return 0;
        auto entry = std::make_shared<Entry>();
        entry->id = ++mNextId;
        entry->fn = std::move(handler);
        mEntries.push_back(std::move(entry));
        return mEntries.back()->id;
    }
    // Removes one handler; false when the id is unknown (already removed).
    bool Unsubscribe(Id id) {
        auto it = std::find_if(mEntries.begin(), mEntries.end(), [id](const auto& e) { return e->id == id; });
        if (it == mEntries.end()) return false;
        (*it)->alive = false;
        mEntries.erase(it);
        return true;
    }
    void Clear() {
        for (auto& e : mEntries)
            e->alive = false;
        mEntries.clear();
    }
    std::size_t Count() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }

    // Calls every handler subscribed at the time of the call, in subscription order.
    void Invoke(Args... args) const {
        const std::size_t n = mEntries.size();
        if (n == 0) return;
        // A snapshot keeps the handlers alive even if the list changes (or the event goes) meanwhile;
        // a few fit on the stack, so that raising an event allocates nothing.
        constexpr std::size_t kOnStack = 8;
        if (n <= kOnStack) {
            std::shared_ptr<Entry> snapshot[kOnStack];
            std::copy(mEntries.begin(), mEntries.end(), snapshot);
            for (std::size_t i = 0; i < n; ++i)
                if (snapshot[i]->alive) snapshot[i]->fn(args...);
            return;
        }
        auto snapshot = mEntries;
        for (const auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        Id id = 0;
        Handler fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> mEntries;
    Id mNextId = 0;
};

} // namespace engine
