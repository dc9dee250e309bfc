/*
 * Keeps a list of entries, each with a name, a reset callback and an optional counter. An owner
 * registers, holds on to the returned id and unregisters with it. ResetAll runs the callbacks,
 * while Leftovers and HeldCount ask the counters at the time of the call.
 */
#include "engine/ProcessRegistry.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {
namespace {

struct Entry {
    int id;
    std::string name;
    ProcessRegistry::ResetFn reset;
    ProcessRegistry::CountFn count;
};

struct Registry {
    int nextId = 1;
    std::vector<Entry> entries;
};

// Never destroyed: statics register from static initialisers in any order and may
// unregister during exit.
Registry& Instance() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

int ProcessRegistry::Register(std::string name, ResetFn reset, CountFn count) {
    Registry& r = Instance();
    // Ids count up from 1 and are not handed out again after Unregister, so an old id cannot
    // remove a newer entry.
    int id = r.nextId++;
    r.entries.push_back(Entry{id, std::move(name), std::move(reset), std::move(count)});
    return id;
}

void ProcessRegistry::Unregister(int id) {
    auto& e = Instance().entries;
    // An unknown id matches nothing and leaves the list as it is; the other entries keep their
    // order.
    e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
}

void ProcessRegistry::ResetAll() {
    // A reset may register or unregister; walk a copy of the reset functions.
    std::vector<ResetFn> resets;
    for (const Entry& e : Instance().entries) resets.push_back(e.reset);
    for (auto& reset : resets) {
        if (reset) reset();
    }
}

std::vector<std::string> ProcessRegistry::Leftovers() {
    std::vector<std::string> out;
    for (const Entry& e : Instance().entries) {
        // The counter is optional, and calling an empty std::function would throw.
        if (!e.count) continue;
        size_t n = e.count();
        if (n > 0) out.push_back(fmt::format("{} ({})", e.name, n));
    }
    return out;
}

size_t ProcessRegistry::HeldCount() {
    size_t total = 0;
    for (const Entry& e : Instance().entries) {
        if (e.count) total += e.count();
    }
    return total;
}

size_t ProcessRegistry::Size() {
    return Instance().entries.size();
}

}  // namespace engine
