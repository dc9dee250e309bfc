#pragma once
// Multicast events with the semantics the game's code is written against:
// subscribers are called in subscription order from a snapshot, so adding or
// removing a subscriber during an Invoke is safe and takes effect from the next
// Invoke. An event with no subscribers costs one null pointer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Subscription.h"

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Handler handler) {
        if (!core_) core_ = std::make_shared<Core>();
        Core& core = *core_;
        Own(core);
        uint64_t id = core.next++;
        core.list->push_back(Entry{id, std::move(handler)});
        return EventToken{id};
    }

    // Subscribe for as long as the returned object lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        EventToken token = Add(std::move(handler));
        return Subscription(std::weak_ptr<void>(core_), token.id, &RemoveFromCore);
    }

    bool Remove(EventToken token) { return core_ && RemoveId(*core_, token.id); }

    void Invoke(Args... args) const {
        if (!core_ || !core_->list || core_->list->empty()) return;
        std::shared_ptr<List> snapshot = core_->list;  // keeps this list alive and unchanged
        for (const Entry& e : *snapshot) e.fn(args...);
    }

    // Drops every subscriber (the game's "replace the subscriber list").
    void Reset() {
        if (core_) {
            core_->list.reset();
        }
    }

    size_t Count() const { return core_ && core_->list ? core_->list->size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        uint64_t id;
        Handler fn;
    };
    using List = std::vector<Entry>;
    struct Core {
        std::shared_ptr<List> list;
        uint64_t next = 1;
    };

    // Copy-on-write: a list that an Invoke is walking is never changed in place.
    static void Own(Core& core) {
        if (!core.list) {
            core.list = std::make_shared<List>();
        } else if (core.list.use_count() > 1) {
            core.list = std::make_shared<List>(*core.list);
        }
    }

    static bool RemoveId(Core& core, uint64_t id) {
        if (!core.list) return false;
        for (size_t i = 0; i < core.list->size(); ++i) {
            if ((*core.list)[i].id == id) {
                Own(core);
                core.list->erase(core.list->begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    static void RemoveFromCore(const std::shared_ptr<void>& core, uint64_t id) {
        RemoveId(*static_cast<Core*>(core.get()), id);
    }

    std::shared_ptr<Core> core_;
};

}  // namespace engine
