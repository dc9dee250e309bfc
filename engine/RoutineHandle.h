#pragma once
#include <cstdint>

namespace engine {

// Names one started routine; empty once it has finished or been stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Starting a routine in a slot stops the one already running in that slot of the host.
constexpr int kNoSlot = -1;

}  // namespace engine
