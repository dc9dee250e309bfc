#pragma once
// Process-wide state (static events, static flags such as the scene to load next)
// registers here so that tests and the sim's restart can bring the process back to
// its start-up state without starting a new executable.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ProcessRegistry {
public:
    using ResetFn = std::function<void()>;
    using CountFn = std::function<size_t()>;

    // `count` (optional) tells how many subscribers or entries are still held, for leak checks.
    static int Register(std::string name, ResetFn reset, CountFn count = {});
    static void Unregister(int id);

    // Puts every registered piece back to its start-up state, in registration order.
    static void ResetAll();

    // Names (with counts) of registered pieces that still hold something.
    static std::vector<std::string> Leftovers();
    // Everything the registered pieces hold now (subscribers of every static event), summed.
    static size_t HeldCount();
    static size_t Size();
};

}  // namespace engine
