/*
 * Holds the pause, focus and quit flags in one shared state and forwards changes to the running
 * engine. Without an engine the flags still change, but no message is sent.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

namespace engine {
namespace {

struct AppState {
    bool paused = false;
    bool focused = true;
    bool quit = false;
};

AppState& S() {
    static AppState s;
    return s;
}

}  // namespace

void Application::SetPaused(bool paused) {
    if (S().paused == paused) return;
    // Stored before the message goes out, so a handler that asks isPaused already sees the new
    // value.
    S().paused = paused;
    if (Engine::HasCurrent()) Engine::Current().SendApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
    if (S().focused == focused) return;
    S().focused = focused;
    if (Engine::HasCurrent()) Engine::Current().SendApplicationFocus(focused);
}

bool Application::isPaused() {
    return S().paused;
}
bool Application::isFocused() {
    return S().focused;
}

void Application::Quit() {
    // Unlike pause and focus, this is sent on every call.
    if (Engine::HasCurrent()) Engine::Current().SendApplicationQuit();
    S().quit = true;
}

bool Application::quitRequested() {
    return S().quit;
}
void Application::ClearQuitRequest() {
    S().quit = false;
}

std::string Application::version() {
    return "1.0.0";
}

}  // namespace engine

namespace engine {
void Application::ResetState() {
    S() = AppState{};
}
}  // namespace engine
