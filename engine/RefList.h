#pragma once
// An ordered list of handles with O(1) appends and O(1) amortised removal of a given object,
// for pools that hand out and take back thousands of objects while others walk the list in
// the order the objects were added. A removal leaves a hole behind, so nothing moves; the
// holes are closed up, keeping the order, once they are half the list. Walks and size() see
// the entries only, never the holes. An entry whose object has died stays an entry (an
// empty handle) until it is removed or the list cleared, as in a plain list of handles.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

template <class T>
class RefList {
    struct Entry {
        Ref<T> ref;
        bool present = true;
    };

public:
    class const_iterator {
    public:
        using value_type = Ref<T>;
        using difference_type = std::ptrdiff_t;
        using reference = const Ref<T>&;
        using pointer = const Ref<T>*;
        using iterator_category = std::forward_iterator_tag;

        const Ref<T>& operator*() const { return at_->ref; }
        const Ref<T>* operator->() const { return &at_->ref; }
        const_iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }

    private:
        friend class RefList;
        const_iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { Skip(); }
        void Skip() {
            while (at_ != end_ && !at_->present) ++at_;
        }
        const Entry* at_;
        const Entry* end_;
    };

    const_iterator begin() const { return {entries_.data(), entries_.data() + entries_.size()}; }
    const_iterator end() const {
        return {entries_.data() + entries_.size(), entries_.data() + entries_.size()};
    }
    size_t size() const { return entries_.size() - holes_; }
    bool empty() const { return size() == 0; }

    void push_back(const Ref<T>& ref) {
        // The first entry of an object is the one a removal takes, as a search from the front would.
        if (ref.id()) where_.try_emplace(Key(ref.id()), entries_.size());
        entries_.push_back({ref, true});
    }
    void emplace_back(T* object) { push_back(Ref<T>(object)); }

    // Removes the first entry of `object`; false when it has none.
    bool Erase(const T* object) {
        if (!object) return false;
        auto it = where_.find(Key(object->id()));
        if (it == where_.end()) return false;
        entries_[it->second].present = false;
        entries_[it->second].ref = Ref<T>();
        where_.erase(it);
        ++holes_;
        if (holes_ * 2 > entries_.size()) Compact();
        return true;
    }

    void clear() {
        entries_.clear();
        where_.clear();
        holes_ = 0;
    }

private:
    static uint64_t Key(ObjectId id) { return uint64_t{id.index} << 32 | id.generation; }

    void Compact() {
        size_t out = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].present) continue;
            if (out != i) {
                if (auto it = where_.find(Key(entries_[i].ref.id())); it != where_.end() && it->second == i)
                    it->second = out;
                entries_[out] = entries_[i];
            }
            ++out;
        }
        entries_.resize(out);
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, size_t> where_;  // object -> index of its first entry
    size_t holes_ = 0;
};

}  // namespace engine
