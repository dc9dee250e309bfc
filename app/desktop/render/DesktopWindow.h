#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context and Dear ImGui,
// running the engine in fixed steps of 1/60 s through an accumulator and drawing
// once per displayed frame, at frame step 6 of the last step (the engine's render
// callback). Input goes through the pointer router; the window's state reaches the
// game as pause and focus; native alerts show as modals.

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <glm/vec2.hpp>

#include "app/desktop/render/AlertModal.h"
#include "app/desktop/render/AppLifecycle.h"
#include "app/desktop/render/DesktopOptions.h"
#include "app/desktop/render/FontSet.h"
#include "app/desktop/render/FrameStats.h"
#include "app/desktop/render/PointerRouter.h"
#include "app/desktop/render/SceneContent.h"
#include "app/desktop/render/SceneRenderer.h"
#include "app/desktop/render/UiLayout.h"
#include "app/desktop/render/UiRenderer.h"
#include "app/desktop/render/VideoScreen.h"
#include "app/desktop/render/WorldUiRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
}

namespace desktop {

class DesktopWindow {
public:
    static constexpr double kStep = 1.0 / 60.0;

    // The engine to run this frame (the game may replace it when it restarts); null ends the run.
    using EngineSource = std::function<engine::Engine*()>;

    explicit DesktopWindow(DesktopOptions options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool Open(std::string* error);
    // Runs until the window closes, the game quits or the --frames are done; the exit code.
    int Run(const EngineSource& source);

    // A fault that keeps the game from starting, shown as the native alert over the empty
    // window until its button is pressed or the window closes (or the --frames are done;
    // the screenshot is written as usual). The exit code: always 1.
    int RunFault(const std::string& title, const std::string& message);

    const FrameStats& stats() const { return stats_; }
    glm::ivec2 drawableSize() const { return {width_, height_}; }

    // For a scripted run: one frame of one fixed step, drawn and shown (false once the
    // window is closed or the game quits), the panels as last drawn, the mouse moved,
    // pressed or released at a drawable pixel (origin bottom left), and the picture.
    bool Step(engine::Engine& engine);
    const UiLayout& layout() const { return layout_; }
    enum class Pointer { move, down, up };
    void PushPointer(glm::vec2 drawable, Pointer what);
    bool WriteScreenshot(const std::string& file, std::string* error);
    // The F1 key going down or up, as the keyboard sends it.
    void PushF1(bool down);
    // Drawn with ImGui over the park and the panels, under a video and the alerts; a press
    // where it `covers` (window coordinates) is its own, not the park's.
    void SetOverlay(std::function<void(glm::vec2 screen)> draw, std::function<bool(glm::vec2)> covers) {
        overlay_ = std::move(draw);
        overlayCovers_ = std::move(covers);
    }
    // A point in window coordinates as a drawable pixel (origin bottom left).
    glm::vec2 FromWindow(glm::vec2 p) const { return ToEngine(p.x, p.y); }
    // The game is starting again: let go of everything that referred to the old one.
    void Forget();

private:
    void UpdateScreenSize();
    void PumpEvents(engine::Engine& engine);
    void PushClick(int x, int y);
    void NewImGuiFrame();
    void HandleEvent(const SDL_Event& e, engine::Engine& engine);
    void DrawFrame(engine::Engine& engine);
    bool WriteScreenshot();
    void NoteStartup();  // after a swap: the start-up time, once the park is on screen
    glm::vec2 ToEngine(float x, float y) const;

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imgui_ = false;
    int width_ = 0, height_ = 0;              // drawable pixels
    int windowWidth_ = 0, windowHeight_ = 0;  // window coordinates of mouse events
    bool quit_ = false;
    bool drawn_ = false;
    bool parkShown_ = false;           // the park is there (perhaps still under the loading screen)
    bool parkSeen_ = false;            // and has been drawn uncovered
    bool startupPending_ = false;      // the park's first frame is drawn but not yet on screen
    double openedAt_ = 0.0;            // steady clock (ms) when Open began
    bool videoShown_ = false;          // a video covered the game at the last event
    glm::vec2 scriptedPointer_{0.0f};  // where a --click is, for ImGui (window coordinates)
    int scriptedFrames_ = 0;           // the stats start again with the park's first frame
    double drawMs_ = 0.0;

    std::function<void(glm::vec2)> overlay_;
    std::function<bool(glm::vec2)> overlayCovers_;
    FontSet fonts_;
    std::unique_ptr<ImFontAtlas> atlas_;  // the fonts_' atlas, shared with ImGui's context
    std::thread fontBaker_;
    std::unique_ptr<SceneRenderer> scene_;
    UiRenderer ui_{fonts_};
    WorldUiRenderer worldUi_{ui_};
    SceneContent content_;
    UiLayout layout_;
    PointerRouter router_;
    AppLifecycle lifecycle_;
    AlertModal alerts_;
    FrameStats stats_;
};

}  // namespace desktop
