#pragma once
// Runs the routines of one engine: keeps each started routine's state and the lists
// of routines waiting for the next frame, for time, for a condition or for the end
// of the frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace engine {

class Component;
class Engine;

enum class WaitKind : uint8_t { none, nextFrame, endOfFrame, seconds, realSeconds, until };

struct RoutineState {
    std::coroutine_handle<> root;  // owns the coroutine frames
    std::coroutine_handle<> leaf;  // the innermost routine, resumed next
    Component* host = nullptr;
    int slot = kNoSlot;
    uint32_t index = 0;
    uint32_t generation = 1;
    size_t hostSlot = 0;  // place in the host's list
    WaitKind wait = WaitKind::none;
    int64_t readyFrame = 0;
    double resumeAt = 0;
    std::function<bool()> condition;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

class Scheduler {
public:
    explicit Scheduler(Engine& engine);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component* host, int slot, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component* host);
    void StopSlot(Component* host, int slot);
    bool IsRunning(RoutineHandle handle) const;
    bool IsSlotRunning(const Component* host, int slot) const;

    // Frame steps.
    void RunFrameWaits();  // next frame, seconds, real seconds, until
    void RunEndOfFrame();
    void StopEverything();  // engine teardown

    size_t LiveCount() const { return live_; }

    // Called by the awaitables.
    void Suspend(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                 std::function<bool()> condition);
    static Scheduler& Of(RoutineState* state);

private:
    struct Waiting {
        uint32_t index;
        uint32_t generation;
    };

    RoutineState* Lookup(RoutineHandle h) const;
    RoutineState* Lookup(const Waiting& w) const;
    void Resume(RoutineState* s);
    void Free(RoutineState* s);
    bool Ready(const RoutineState& s) const;

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::vector<uint32_t> free_;
    std::vector<Waiting> frameWaits_;
    std::vector<Waiting> endOfFrame_;
    size_t live_ = 0;
};

}  // namespace engine
