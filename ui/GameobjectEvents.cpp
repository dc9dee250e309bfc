/*
 * Logs the moment first, then runs the listeners wired to it.
 */
#include "ui/GameobjectEvents.h"

#include <string>

#include "engine/Debug.h"

void GameobjectEvents::Raise(const engine::Event<>& list, std::string_view moment) {
    engine::Debug::Log(name() + " | " + std::string(moment));
    list.Invoke();
}
