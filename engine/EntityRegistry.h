#pragma once
// The live components of one type in a dense list, for an entity system to walk once per
// frame. Each entry knows its own slot (kept in the component, see EntityComponent), so
// registering and unregistering are O(1): outside a walk an entry is removed by moving the
// last one into its slot.
//
// Changes during a walk (an update that registers or unregisters components, its own or
// others'), with no copy of the list:
//   - the walk covers the slots that existed when it began, in order, by index;
//   - an entry unregistered during the walk leaves an empty slot behind, so nothing moves:
//     no entry is skipped or visited twice, and one that is gone (disabled or destroyed)
//     is never visited later in the walk, even if it registers again at once;
//   - an entry registered during the walk goes to the end and is first visited by the
//     next walk;
//   - the empty slots are closed up, keeping the order, when the outermost walk ends
//     (also when an update throws; the exception is passed on).
// Walks may nest (an update may walk the same registry); the rules hold for each.
//
// One registry per type for the whole process; it holds only live components, which
// unregister themselves when they are disabled or destroyed.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class EntityRegistry {
public:
    static EntityRegistry& Instance() {
        static EntityRegistry registry;
        return registry;
    }

    // Visits every live entry as described above; `f` takes a T&.
    template <class F>
    static void ForEach(F&& f) {
        Instance().Walk(f);
    }
    // As ForEach, with `f(item, ahead)`: ahead(k) is the entry k slots further on in this
    // walk, or nullptr, so that a system can prefetch what it will need for it. Only for
    // reading: what happens to that entry is decided when the walk gets there.
    template <class F>
    static void ForEachAhead(F&& f) {
        Instance().WalkAhead(f);
    }
    static int Count() { return Instance().count(); }

    void Add(T* item) {
        if (!item || item->entitySlot_ >= 0) return;
        item->entitySlot_ = static_cast<int>(items_.size());
        items_.push_back(item);
        ++live_;
    }

    void Remove(T* item) {
        if (item) RemoveSlot(item->entitySlot_);
    }

    bool Contains(const T* item) const { return item && item->entitySlot_ >= 0 && Slot(item) == item; }
    int count() const { return live_; }
    bool walking() const { return walkDepth_ > 0; }

    template <class F>
    void Walk(F& f) {
        const size_t end = items_.size();
        WalkGuard guard{*this};
        for (size_t i = 0; i < end; ++i) {
            T* item = items_[i];  // re-read: an update may have emptied the slot
            if (item) f(*item);
        }
    }

    class Ahead {
    public:
        T* operator()(size_t k) const {
            // Re-read each time: an update may have emptied a slot or grown the list.
            return at_ + k < end_ ? registry_.items_[at_ + k] : nullptr;
        }

    private:
        friend class EntityRegistry;
        Ahead(const EntityRegistry& r, size_t at, size_t end) : registry_(r), at_(at), end_(end) {}
        const EntityRegistry& registry_;
        size_t at_;
        size_t end_;
    };

    template <class F>
    void WalkAhead(F& f) {
        const size_t end = items_.size();
        WalkGuard guard{*this};
        for (size_t i = 0; i < end; ++i) {
            T* item = items_[i];
            if (item) f(*item, Ahead(*this, i, end));
        }
    }

    // Removes by slot: for owners that can no longer name their derived type (a base
    // destructor). A slot below 0 is ignored.
    void RemoveSlot(int slot) {
        if (slot < 0 || static_cast<size_t>(slot) >= items_.size() || !items_[static_cast<size_t>(slot)])
            return;
        const size_t s = static_cast<size_t>(slot);
        items_[s]->entitySlot_ = -1;
        --live_;
        if (walkDepth_ > 0) {
            items_[s] = nullptr;
            holes_ = true;
            return;
        }
        if (s + 1 < items_.size()) {
            items_[s] = items_.back();
            items_[s]->entitySlot_ = slot;
        }
        items_.pop_back();
    }

private:
    struct WalkGuard {
        EntityRegistry& registry;
        explicit WalkGuard(EntityRegistry& r) : registry(r) { ++registry.walkDepth_; }
        ~WalkGuard() {
            if (--registry.walkDepth_ == 0 && registry.holes_) registry.Compact();
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
    };

    const T* Slot(const T* item) const {
        size_t s = static_cast<size_t>(item->entitySlot_);
        return s < items_.size() ? items_[s] : nullptr;
    }

    void Compact() {
        holes_ = false;
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            items_[out] = items_[i];
            items_[out]->entitySlot_ = static_cast<int>(out);
            ++out;
        }
        items_.resize(out);
    }

    std::vector<T*> items_;
    int live_ = 0;
    int walkDepth_ = 0;
    bool holes_ = false;
};

}  // namespace engine
