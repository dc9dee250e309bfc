/*
 * Runs coroutines for components and keeps one RoutineState per started routine, reused through a
 * free list. Start resumes the routine at once; when it reaches a wait, the awaitable calls
 * Suspend, which records the innermost handle and queues an index with its generation.
 * RunFrameWaits and RunEndOfFrame later look those entries up and resume them. Free raises the
 * generation, so old handles and queued entries stop matching instead of reaching the state's next
 * user.
 */
#include "engine/Scheduler.h"

#include <exception>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

// ---- coroutine plumbing -------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A nested routine that ends hands control straight to the one awaiting it, and leaf moves
    // with it so that the next wait belongs to the parent. With no parent left, or after an error
    // has set done, control returns to Resume, which frees the chain.
    promise_type& p = h.promise();
    RoutineState* s = p.state;
    if (p.parent && s && !s->done) {
        s->leaf = p.parent;
        return p.parent;  // the awaiting routine carries on
    }
    if (s) s->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an error: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an unknown error");
    }
    // Final suspension follows this, sees done and so doesn't carry on with the parent: an error
    // in a nested routine isn't passed to its awaiter.
    if (state) state->done = true;  // the whole chain ends
}

// The child takes over the parent's state, so a whole chain of nested routines counts as one for
// waiting and stopping. Returning the child's handle starts it right away.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineState* s = parent.promise().state;
    child.promise().state = s;
    child.promise().parent = parent;
    if (s) s->leaf = child;
    return child;
}

// Like the other waits below, it passes the handle of the routine that waits, however deeply
// nested, so the resume goes there and not to the root.
void NextFrame::await_suspend(Routine::Handle h) {
    Engine::Current().routines().Suspend(h.promise().state, h, WaitKind::nextFrame, 0, {});
}
void EndOfFrame::await_suspend(Routine::Handle h) {
    Engine::Current().routines().Suspend(h.promise().state, h, WaitKind::endOfFrame, 0, {});
}
void Seconds::await_suspend(Routine::Handle h) {
    Engine::Current().routines().Suspend(h.promise().state, h, WaitKind::seconds, seconds, {});
}
void RealSeconds::await_suspend(Routine::Handle h) {
    Engine::Current().routines().Suspend(h.promise().state, h, WaitKind::realSeconds, seconds, {});
}
void Until::await_suspend(Routine::Handle h) {
    Engine::Current().routines().Suspend(h.promise().state, h, WaitKind::until, 0, std::move(condition));
}

// ---- scheduler ----------------------------------------------------------------------

Scheduler::Scheduler(Engine& engine) : engine_(engine) {
    states_.push_back(std::make_unique<RoutineState>());  // index 0 is "no routine"
}

Scheduler::~Scheduler() {
    StopEverything();
}

// An empty handle comes back when there is no routine to run or the host can't run one. A null
// host skips those checks and ties the routine to no component. With a slot given, the host's
// earlier routines in that slot are stopped first.
RoutineHandle Scheduler::Start(Component* host, int slot, Routine routine) {
    if (!routine) return {};
    if (host) {
        GameObject* go = host->gameObject();
        if (host->destroyed_ || !go || !go->activeInHierarchy()) {
            Debug::LogWarning("Routine could not be started because the game object '" +
                              (go ? go->name() : std::string("?")) + "' is inactive");
            return {};
        }
        if (slot != kNoSlot) StopSlot(host, slot);
    }
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(states_.size());
        states_.push_back(std::make_unique<RoutineState>());
    }
    RoutineState* s = states_[index].get();
    Routine::Handle h = routine.Release();
    h.promise().state = s;
    s->root = h;
    s->leaf = h;
    s->host = host;
    s->slot = slot;
    s->index = index;
    s->inUse = true;
    s->running = false;
    s->stopRequested = false;
    s->done = false;
    s->wait = WaitKind::none;
    ++live_;
    // Taken, and entered in the host's list, before Resume: a routine that ends without waiting is
    // freed in there, and Free needs hostSlot. The caller then gets a handle that is already out
    // of date, which IsRunning reports as false.
    RoutineHandle handle{index, s->generation};
    if (host) {
        s->hostSlot = host->routines_.size();
        host->routines_.push_back(handle);
    }
    Resume(s);
    return handle;
}

RoutineState* Scheduler::Lookup(RoutineHandle h) const {
    if (h.index == 0 || h.index >= states_.size()) return nullptr;
    RoutineState* s = states_[h.index].get();
    return s->inUse && s->generation == h.generation ? s : nullptr;
}

RoutineState* Scheduler::Lookup(const Waiting& w) const {
    return Lookup(RoutineHandle{w.index, w.generation});
}

// Returns once the chain waits or ends. A stop asked for meanwhile is carried out here, because a
// coroutine frame must not be destroyed while it executes.
void Scheduler::Resume(RoutineState* s) {
    s->wait = WaitKind::none;
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->done || s->stopRequested) Free(s);
}

void Scheduler::Free(RoutineState* s) {
    if (Component* host = s->host) {
        auto& list = host->routines_;
        size_t at = s->hostSlot;
        // Removal by swapping with the last entry: from [A, B, C], freeing A leaves [C, B], and
        // C's hostSlot must become 0.
        if (at < list.size()) {
            list[at] = list.back();
            list.pop_back();
            if (at < list.size()) {
                if (RoutineState* moved = Lookup(list[at])) moved->hostSlot = at;
            }
        }
    }
    // The state is emptied and given back before the frames go, so code run by their destructors
    // finds this routine already gone.
    std::coroutine_handle<> root = s->root;
    s->root = {};
    s->leaf = {};
    s->host = nullptr;
    s->condition = nullptr;
    s->inUse = false;
    ++s->generation;
    free_.push_back(s->index);
    --live_;
    // Last: destroying the frames runs destructors that may start or stop routines.
    if (root) root.destroy();
}

void Scheduler::Stop(RoutineHandle handle) {
    RoutineState* s = Lookup(handle);
    if (!s) return;
    if (s->running) {
        s->stopRequested = true;  // ends at its next wait
    } else {
        Free(s);
    }
}

void Scheduler::StopAll(Component* host) {
    // A copy, since each Free reorders and shortens the host's own list.
    std::vector<RoutineHandle> handles = host->routines_;
    for (RoutineHandle h : handles) Stop(h);
}

void Scheduler::StopSlot(Component* host, int slot) {
    std::vector<RoutineHandle> handles = host->routines_;
    for (RoutineHandle h : handles) {
        RoutineState* s = Lookup(h);
        if (s && s->slot == slot) Stop(h);
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    RoutineState* s = Lookup(handle);
    return s && !s->stopRequested;
}

bool Scheduler::IsSlotRunning(const Component* host, int slot) const {
    for (RoutineHandle h : host->routines_) {
        RoutineState* s = Lookup(h);
        if (s && s->slot == slot && !s->stopRequested) return true;
    }
    return false;
}

void Scheduler::Suspend(RoutineState* s, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                        std::function<bool()> condition) {
    if (!s) return;
    const auto& t = engine_.time();
    s->leaf = leaf;
    s->wait = kind;
    // No wait ends in the frame it began: one started in frame 10 is ready in frame 11 at the
    // earliest, even for zero seconds.
    s->readyFrame = t.frameCount + 1;
    // Waiting 1.5 seconds from time 2.0 gives 3.5, on the clock that matches the kind of wait.
    s->resumeAt = (kind == WaitKind::realSeconds ? t.unscaledTime : t.time) + seconds;
    s->condition = std::move(condition);
    Waiting w{s->index, s->generation};
    if (kind == WaitKind::endOfFrame) {
        endOfFrame_.push_back(w);
    } else {
        frameWaits_.push_back(w);
    }
}

bool Scheduler::Ready(const RoutineState& s) const {
    const auto& t = engine_.time();
    if (t.frameCount < s.readyFrame) return false;
    // Ten steps of 0.1 add up to 0.9999999999999999; without the slack a one-second wait would
    // take an eleventh frame.
    constexpr double kSlack = 1e-9;  // sums of frame times land a hair short of round numbers
    switch (s.wait) {
        case WaitKind::nextFrame:
            return true;
        case WaitKind::seconds:
            return t.time + kSlack >= s.resumeAt;
        case WaitKind::realSeconds:
            return t.unscaledTime + kSlack >= s.resumeAt;
        case WaitKind::until:
            return !s.condition || s.condition();
        default:
            return false;
    }
}

void Scheduler::RunFrameWaits() {
    std::vector<Waiting> due;
    // Swapped out because resumed routines add new waits to frameWaits_ while this loop runs.
    due.swap(frameWaits_);
    std::vector<Waiting> keep;
    keep.reserve(due.size());
    for (const Waiting& w : due) {
        RoutineState* s = Lookup(w);
        // Entries of routines stopped since they were queued drop out here.
        if (!s || s->wait == WaitKind::none || s->wait == WaitKind::endOfFrame) continue;
        if (Ready(*s)) {
            Resume(s);
        } else {
            keep.push_back(w);
        }
    }
    // Waits that began during this step queue behind the older ones.
    keep.insert(keep.end(), frameWaits_.begin(), frameWaits_.end());
    frameWaits_.swap(keep);
}

void Scheduler::RunEndOfFrame() {
    std::vector<Waiting> due;
    due.swap(endOfFrame_);
    for (const Waiting& w : due) {
        RoutineState* s = Lookup(w);
        if (s && s->wait == WaitKind::endOfFrame) Resume(s);
    }
}

void Scheduler::StopEverything() {
    for (size_t i = 1; i < states_.size(); ++i) {
        RoutineState* s = states_[i].get();
        // A routine that is executing is passed over, as its frame can't be destroyed from within.
        if (s->inUse && !s->running) Free(s);
    }
    frameWaits_.clear();
    endOfFrame_.clear();
}

}  // namespace engine
