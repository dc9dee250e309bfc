#pragma once
// Multicast events with the semantics the game's code is written against:
// subscribers are called in subscription order from a snapshot, so adding or
// removing a subscriber during an Invoke is safe and takes effect from the next
// Invoke. An event with no subscribers costs one null pointer.
//
// Subscribing and unsubscribing are O(1) amortised, however many subscribers there
// are (a park of many visitors subscribes and unsubscribes all the time): a token
// names a slot (index + generation) that knows its entry's place in the call list;
// a removed entry leaves a hole that is closed up, keeping the order, once holes are
// half the list and no Invoke is walking it. The "snapshot" is the list's length when
// the Invoke began plus a removal stamp: an entry removed while an Invoke runs is
// still called by that Invoke, as a copy of the list would have called it.

#include <cstddef>
#include <cstdint>
#include <deque>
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
        return EventToken{core_->Add(std::move(handler))};
    }

    // Subscribe for as long as the returned object lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        EventToken token = Add(std::move(handler));
        return Subscription(std::weak_ptr<void>(core_), token.id, &RemoveFromCore);
    }

    bool Remove(EventToken token) { return core_ && core_->Remove(token.id); }

    void Invoke(Args... args) const {
        if (!core_ || core_->live == 0) return;
        std::shared_ptr<Core> keep = core_;  // a handler may destroy the event itself
        Core& core = *keep;
        const uint64_t stamp = ++core.stamp;
        const size_t end = core.entries.size();
        WalkGuard guard{core};
        for (size_t i = 0; i < end; ++i) {
            // Entries never move while a walk runs (a deque keeps them in place as it grows).
            const Entry& e = core.entries[i];
            if (e.removedAt < stamp) continue;
            e.fn(args...);
        }
    }

    // Drops every subscriber (the game's "replace the subscriber list").
    void Reset() {
        if (core_) core_->Clear();
    }

    size_t Count() const { return core_ ? core_->live : 0; }
    bool Empty() const { return Count() == 0; }

private:
    static constexpr uint64_t kLive = ~uint64_t{0};
    static constexpr uint32_t kNoEntry = ~uint32_t{0};

    struct Entry {
        Handler fn;
        uint64_t removedAt = kLive;  // the stamp current when it was removed
        uint32_t slot = 0;
    };
    struct Slot {
        uint32_t entry = kNoEntry;  // its place in `entries`, or kNoEntry when free
        uint32_t generation = 1;
    };

    struct Core {
        std::deque<Entry> entries;  // in subscription order, with holes
        std::vector<Slot> slots;
        std::vector<uint32_t> freeSlots;
        size_t live = 0;
        size_t holes = 0;
        uint64_t stamp = 0;  // counts Invokes; removal stamps compare against it
        int walking = 0;
        bool deferred = false;  // holes made during a walk still hold their handlers

        uint64_t Add(Handler handler) {
            uint32_t s;
            if (!freeSlots.empty()) {
                s = freeSlots.back();
                freeSlots.pop_back();
            } else {
                s = static_cast<uint32_t>(slots.size());
                slots.push_back(Slot{});
            }
            slots[s].entry = static_cast<uint32_t>(entries.size());
            entries.push_back(Entry{std::move(handler), kLive, s});
            ++live;
            return (uint64_t{slots[s].generation} << 32) | (uint64_t{s} + 1);
        }

        bool Remove(uint64_t id) {
            const uint64_t low = id & 0xffffffffu;
            if (low == 0 || low > slots.size()) return false;
            const auto s = static_cast<uint32_t>(low - 1);
            Slot& slot = slots[s];
            if (slot.entry == kNoEntry || slot.generation != static_cast<uint32_t>(id >> 32)) return false;
            Drop(entries[slot.entry]);
            FreeSlot(s);
            --live;
            ++holes;
            if (walking == 0 && holes > 8 && holes * 2 > entries.size()) Close();
            return true;
        }

        void Clear() {
            for (Entry& e : entries) {
                if (e.removedAt != kLive) continue;
                Drop(e);
                FreeSlot(e.slot);
            }
            holes = entries.size();
            live = 0;
            if (walking == 0) Close();
        }

        void Drop(Entry& e) {
            e.removedAt = stamp;
            if (walking > 0) {
                deferred = true;  // a running Invoke may still call it
            } else {
                e.fn = nullptr;
            }
        }

        void FreeSlot(uint32_t s) {
            slots[s].entry = kNoEntry;
            ++slots[s].generation;
            freeSlots.push_back(s);
        }

        // Closes the holes, keeping the order.
        void Close() {
            size_t out = 0;
            for (size_t i = 0; i < entries.size(); ++i) {
                Entry& e = entries[i];
                if (e.removedAt != kLive) continue;
                if (out != i) entries[out] = std::move(e);
                slots[entries[out].slot].entry = static_cast<uint32_t>(out);
                ++out;
            }
            entries.resize(out);
            holes = 0;
            deferred = false;
        }
    };

    struct WalkGuard {
        Core& core;
        explicit WalkGuard(Core& c) : core(c) { ++core.walking; }
        ~WalkGuard() {
            // The walk's cost already covers closing what it left behind.
            if (--core.walking == 0 &&
                (core.deferred || (core.holes > 8 && core.holes * 2 > core.entries.size())))
                core.Close();
        }
    };

    static void RemoveFromCore(const std::shared_ptr<void>& core, uint64_t id) {
        static_cast<Core*>(core.get())->Remove(id);
    }

    std::shared_ptr<Core> core_;
};

}  // namespace engine
