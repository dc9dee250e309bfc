/*
 * Four window events each set one flag and call Apply, which turns the two flags into the engine's
 * focus and pause state; a close request bypasses the flags.
 */
#include "app/desktop/render/AppLifecycle.h"

#include "engine/Application.h"

namespace desktop {

void AppLifecycle::OnMinimized() {
    minimized_ = true;
    Apply();
}

void AppLifecycle::OnRestored() {
    minimized_ = false;
    Apply();
}

void AppLifecycle::OnFocusLost() {
    focused_ = false;
    Apply();
}

void AppLifecycle::OnFocusGained() {
    focused_ = true;
    Apply();
}

void AppLifecycle::OnCloseRequested() {
    engine::Application::SetPaused(true);
    engine::Application::Quit();
}

void AppLifecycle::Apply() {
    // Going away: focus first, then pause; coming back: resume, then focus.
    if (paused()) {
        engine::Application::SetFocused(focused_);
        engine::Application::SetPaused(true);
    } else {
        engine::Application::SetPaused(false);
        // Not being paused implies that focused_ is true, so passing true matches the flag.
        engine::Application::SetFocused(true);
    }
}

}  // namespace desktop
