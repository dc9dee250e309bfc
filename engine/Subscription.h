#pragma once
// An RAII subscription to an Event: unsubscribes when destroyed or Reset. Safe to
// outlive the event it came from (then it does nothing).

#include <cstdint>
#include <memory>

namespace engine {

class Subscription {
public:
    using RemoveFn = void (*)(const std::shared_ptr<void>& core, uint64_t id);

    Subscription() = default;
    Subscription(std::weak_ptr<void> core, uint64_t id, RemoveFn remove)
        : core_(std::move(core)), id_(id), remove_(remove) {}
    ~Subscription() { Reset(); }

    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core_ = std::move(other.core_);
            id_ = other.id_;
            remove_ = other.remove_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (id_ != 0) {
            if (auto core = core_.lock()) remove_(core, id_);
            id_ = 0;
            core_.reset();
        }
    }
    bool active() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<void> core_;
    uint64_t id_ = 0;
    RemoveFn remove_ = nullptr;
};

}  // namespace engine
