#pragma once
// A class's static event (`static inline StaticEvent<...> onSomething{"Class.onSomething"};`).
// It is an Event that registers with the process registry, so a restart drops its
// subscribers and a leak check can find subscribers left behind.

#include <string>

#include "engine/Event.h"
#include "engine/ProcessRegistry.h"

namespace engine {

template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    explicit StaticEvent(const std::string& name) {
        id_ = ProcessRegistry::Register(
            name, [this] { this->Reset(); }, [this] { return this->Count(); });
    }
    ~StaticEvent() { ProcessRegistry::Unregister(id_); }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

private:
    int id_ = 0;
};

}  // namespace engine
