#pragma once
// The window's state as the game sees it. Minimising or losing focus pauses the
// application (the game saves on that message); restoring and regaining focus
// resumes it. Closing the window pauses first, as a phone does before it ends an
// app, so closing never loses progress.

namespace desktop {

class AppLifecycle {
public:
    void OnMinimized();
    void OnRestored();
    void OnFocusLost();
    void OnFocusGained();
    void OnCloseRequested();

    bool paused() const { return minimized_ || !focused_; }
    bool minimized() const { return minimized_; }

private:
    void Apply();

    bool minimized_ = false;
    bool focused_ = true;
};

}  // namespace desktop
