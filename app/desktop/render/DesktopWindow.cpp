/*
 * Owns the SDL window, the OpenGL context and ImGui, and drives an engine through them. Open
 * builds these in order and must succeed before a loop runs; Run loops by itself, Step does one
 * tick for a caller with its own loop, and RunFault shows only an alert, without an engine. In a
 * Run or Step frame, SDL events go to ImGui and then through HandleEvent to the input router, the
 * engine ticks, and DrawFrame paints scene, panels and alerts into the back buffer, which the loop
 * then swaps. DrawFrame normally runs inside the tick, so drawn_ and drawMs_ tell the loop whether
 * it did and how much time to take off the logic figure. The layout built while drawing is the one
 * the next events are routed against.
 */
#include "app/desktop/render/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "app/desktop/render/Gl.h"
#include "app/desktop/render/Screenshot.h"
#include "app/desktop/render/View.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/StopSignals.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The steady clock counts from an arbitrary point, so only differences between two of these values
// mean anything.
double NowMs() {
    return Ms(Clock::now().time_since_epoch());
}

// Works on key codes, which follow the keyboard layout, not on physical positions. A key that is
// not listed becomes None, which HandleEvent drops; both Enter keys become Return.
engine::KeyCode KeyFromSdl(SDL_Keycode key) {
    using engine::KeyCode;
    switch (key) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_q:
            return KeyCode::Q;
        case SDLK_e:
            return KeyCode::E;
        default:
            return KeyCode::None;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the engine left 0, right 1, middle 2.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Needs a current ImGui context. StyleColorsLight sets the whole palette, so it must come before
// the single colours or it would overwrite them.
void StyleImGui() {
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 12.0f;
    style.FrameRounding = 8.0f;
    style.PopupRounding = 8.0f;
    style.WindowPadding = ImVec2(20, 18);
    style.FramePadding = ImVec2(14, 8);
    style.ItemSpacing = ImVec2(10, 12);
    style.WindowBorderSize = 0.0f;
    style.Colors[ImGuiCol_ModalWindowDimBg] = ImVec4(0.02f, 0.05f, 0.1f, 0.55f);
    style.Colors[ImGuiCol_PopupBg] = ImVec4(0.98f, 0.98f, 0.99f, 1.0f);
    style.Colors[ImGuiCol_Button] = ImVec4(0.22f, 0.55f, 0.92f, 1.0f);
    style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.3f, 0.62f, 0.98f, 1.0f);
    style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.16f, 0.45f, 0.8f, 1.0f);
    style.Colors[ImGuiCol_Text] = ImVec4(0.1f, 0.11f, 0.14f, 1.0f);
}

}  // namespace

DesktopWindow::DesktopWindow(DesktopOptions options) : options_(std::move(options)) {}

// Takes down whatever Open managed to build, in reverse order of dependence: the scene and ImGui's
// OpenGL backend go while the OpenGL context still exists, then the context, then the window. Each
// part is tested, since Open can stop halfway.
DesktopWindow::~DesktopWindow() {
    // Destroying a joinable std::thread terminates the program, and this one still writes to
    // atlas_ and fonts_.
    if (fontBaker_.joinable()) fontBaker_.join();  // Open failed before it was needed
    scene_.reset();
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    atlas_.reset();  // after the context that used it
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_Quit();
}

// On failure it returns at once with a message and leaves the parts built so far to the
// destructor. A failure before the join below leaves the font thread running, which the destructor
// waits for.
bool DesktopWindow::Open(std::string* error) {
    openedAt_ = NowMs();
    // The fonts are baked while SDL and OpenGL start (about as long): into an atlas of our
    // own, handed to ImGui once both are done. Nothing else touches the atlas or the font
    // set meanwhile, and ImGui has no context yet.
    atlas_ = std::make_unique<ImFontAtlas>();
    fontBaker_ = std::thread([this] {
        fonts_.Load(*atlas_);
        atlas_->Build();
        // The renderer uploads the atlas as RGBA: converted here too, it is only copied then.
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
    });
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // Without this SDL also makes mouse events out of touches, and a tap would arrive twice, as a
    // finger and as a mouse. HandleEvent drops events with SDL_TOUCH_MOUSEID for the same reason.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The attributes only count for a window and context created after them. Version 3.3 core
    // matches the "#version 330 core" given to ImGui's backend below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int w = options_.width, h = options_.height;
    // Either side missing means both are chosen here: a usable area of 1920x1080 gives 1728x972.
    // The usable bounds leave out task bars and docks; the full display is the second choice.
    if (w <= 0 || h <= 0) {
        SDL_Rect bounds{0, 0, 1280, 720};
        if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) SDL_GetDisplayBounds(0, &bounds);
        w = std::max(320, static_cast<int>(std::lround(bounds.w * 0.9)));
        h = std::max(240, static_cast<int>(std::lround(bounds.h * 0.9)));
    }
    window_ = SDL_CreateWindow("Isleopolis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        if (error) *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Vertical sync where the display has it; fixed-frame runs do not wait for it.
    SDL_GL_SetSwapInterval(options_.frames > 0 ? 0 : 1);

    IMGUI_CHECKVERSION();
    // Joining also makes the thread's writes visible here, so the atlas and fonts_ may be read
    // from now on, but not earlier.
    fontBaker_.join();
    ImGui::CreateContext(atlas_.get());
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
    io.LogFilename = nullptr;
    io.FontDefault = fonts_.Pick(20.0f, false);
    StyleImGui();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    scene_ = std::make_unique<SceneRenderer>();
    // The stencil size above was only a request. What the context really got is read back, and the
    // scene is told whether it has a stencil buffer at all.
    int stencilBits = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    if (!scene_->Init(stencilBits > 0, error)) return false;
    // The scene is handed a pointer to stats_, which has to stay valid for as long as the scene
    // uses it; the destructor drops the scene before any member goes.
    if (options_.stats && options_.passTimes) scene_->TimePasses(&stats_);
    UpdateScreenSize();
    return true;
}

// Keeps two sizes: the drawable in pixels, used for drawing and by the engine, and the window in
// the units of SDL's mouse events. They can differ on dense displays. The drawable is held to at
// least 1x1 so that later divisions and the viewport never see zero.
void DesktopWindow::UpdateScreenSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
    engine::Device::SetScreenSize(width_, height_);
}

// Scales window units to drawable pixels and turns y around, since SDL counts from the top and the
// engine from the bottom. With a window of 800x600 and a drawable of 1600x1200, (100, 50) becomes
// (200, 1100).
glm::vec2 DesktopWindow::ToEngine(float x, float y) const {
    float sx = windowWidth_ > 0 ? static_cast<float>(width_) / static_cast<float>(windowWidth_) : 1.0f;
    float sy = windowHeight_ > 0 ? static_cast<float>(height_) / static_cast<float>(windowHeight_) : 1.0f;
    return {x * sx, static_cast<float>(height_) - y * sy};
}

// Only queues the events, so it must run before PumpEvents to take effect in the same frame. With
// a drawable of 1600x1200 in a window of 800x600, a click at 640,360 is sent as 320,180.
void DesktopWindow::PushClick(int x, int y) {
    // Mouse events are in window coordinates; the click is given in drawable pixels.
    float sx = width_ > 0 ? static_cast<float>(windowWidth_) / static_cast<float>(width_) : 1.0f;
    float sy = height_ > 0 ? static_cast<float>(windowHeight_) / static_cast<float>(height_) : 1.0f;
    int wx = static_cast<int>(static_cast<float>(x) * sx), wy = static_cast<int>(static_cast<float>(y) * sy);
    // ImGui reads the pointer from SDL's mouse state, which pushed events do not move: it is
    // told where the click is for this frame and the next (the release).
    scriptedPointer_ = glm::vec2(static_cast<float>(wx), static_cast<float>(wy));
    scriptedFrames_ = 2;
    // The motion comes first so that the pointer is already in place when the press is handled.
    // SDL copies each event into its queue, so the local one may go.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = wx;
            e.motion.y = wy;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = wx;
            e.button.y = wy;
        }
        SDL_PushEvent(&e);
    }
}

// The order matters: the SDL backend sets MousePos from the real mouse, so the scripted position
// has to be written after it and before ImGui::NewFrame, which reads it.
void DesktopWindow::NewImGuiFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (scriptedFrames_ > 0) {
        --scriptedFrames_;
        ImGui::GetIO().MousePos = ImVec2(scriptedPointer_.x, scriptedPointer_.y);
    }
    ImGui::NewFrame();
}

// ImGui is given each event first, even those HandleEvent will then keep from the park, so that
// its own view of buttons and keys stays complete.
void DesktopWindow::PumpEvents(engine::Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        HandleEvent(e, engine);
    }
    // A logout, a shutdown or `kill`: the same as closing the window, so nothing is lost.
    if (const int signal = engine::StopSignals::Received(); signal != 0 && !quit_) {
        std::cerr << "isleopolis: " << engine::StopSignals::Name(signal)
                  << ": the game pauses and saves, as when the window is closed\n";
        lifecycle_.OnCloseRequested();
        quit_ = true;
    }
}

// Decides who gets an event: an alert or video, ImGui, or the router that feeds the park and
// panels. For buttons, keys and touches the general rule is that a new press is held back but a
// release still goes through, so something pressed before a dialog appeared does not stay held.
// Mouse buttons during a video are the exception, which the reset below makes up for.
void DesktopWindow::HandleEvent(const SDL_Event& e, engine::Engine& engine) {
    engine::Input& input = engine.input();
    // An open alert or a playing video, or an ImGui window under the pointer, keeps input
    // from the park and panels.
    const VideoScreen::State video = VideoScreen::Current();
    // True only for the first event after a video starts. Mouse releases are swallowed while it
    // plays, so whatever was held has to be let go once, here.
    if (video.playing && !videoShown_) {
        // The video came up over whatever the pointer held.
        router_.Reset(input);
    }
    videoShown_ = video.playing;
    const bool modal = alerts_.open() || video.playing;
    bool imguiMouse = modal || ImGui::GetIO().WantCaptureMouse;
    // ImGui learns where the pointer is only at its next frame: the overlay says at once.
    if (overlayCovers_ && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        overlayCovers_(glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y))))
        imguiMouse = true;
    const bool imguiKeys = modal || ImGui::GetIO().WantCaptureKeyboard;
    switch (e.type) {
        case SDL_QUIT:
            lifecycle_.OnCloseRequested();
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The releases of buttons and keys held now may go to another window, so they
                    // are let go here; losing the focus does the same.
                    router_.Reset(input);
                    lifecycle_.OnMinimized();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    lifecycle_.OnRestored();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    router_.Reset(input);
                    lifecycle_.OnFocusLost();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    lifecycle_.OnFocusGained();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Over ImGui the move goes straight to the engine's input queue instead of through the
            // router and its layout, so the engine still learns the position.
            if (imguiMouse) {
                input.QueueMouseMove(
                    ToEngine(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            } else {
                router_.MouseMove(ToEngine(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                  layout_, input);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A video takes all mouse buttons, releases included. A press reaches it only when no
            // alert is open, because alerts are drawn above the video.
            if (video.playing) {
                if (down && !alerts_.open()) {
                    VideoScreen::Press(
                        video, ToEngine(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                        glm::vec2(static_cast<float>(width_), static_cast<float>(height_)));
                }
                break;
            }
            // Only the press stops here. The release goes on, or a button pressed over the park
            // and let go over an ImGui window would stay down.
            if (down && imguiMouse) break;
            router_.MouseButton(ButtonFromSdl(e.button.button), down,
                                ToEngine(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                layout_, input);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (imguiMouse || e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With the flipped direction SDL delivers the amounts with the opposite sign;
            // multiplying by -1 undoes that.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            router_.Wheel(glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * sign,
                          ToEngine(static_cast<float>(mx), static_cast<float>(my)), layout_, input);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            engine::TouchPhase phase = e.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                                       : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                                : engine::TouchPhase::Moved;
            // SDL gives fingers as fractions of the window from the top left, so they are scaled
            // by the drawable directly, without ToEngine. On 1600x1200, (0.25, 0.25) becomes (400,
            // 900).
            glm::vec2 p(e.tfinger.x * static_cast<float>(width_),
                        (1.0f - e.tfinger.y) * static_cast<float>(height_));
            if (video.playing && phase == engine::TouchPhase::Began && !alerts_.open()) {
                VideoScreen::Press(video, p,
                                   glm::vec2(static_cast<float>(width_), static_cast<float>(height_)));
            }
            // A finger that was down before the alert or video may still move and lift; only new
            // ones are refused.
            if (modal && phase == engine::TouchPhase::Began) break;
            router_.Touch(static_cast<int>(e.tfinger.fingerId), phase, p, layout_, input);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            if (down && imguiKeys) break;
            engine::KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key != engine::KeyCode::None) router_.Key(key, down, input);
            break;
        }
        case SDL_TEXTINPUT:
            if (!modal) router_.TextInput(e.text.text);
            break;
        default:
            break;
    }
}

// Paints one whole frame into the back buffer but does not show it: the caller swaps, after taking
// any screenshot, because the back buffer is undefined after a swap. It is called by the engine's
// render hook or directly by the loops.
void DesktopWindow::DrawFrame(engine::Engine& engine) {
    auto start = Clock::now();
    const glm::vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
    content_.Collect(engine.scenes());
    if (options_.stats && options_.passTimes) stats_.Add(FrameStats::kCollect, Ms(Clock::now() - start));
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the view falls back to an overview of the first island found in the
    // collected content.
    View view = camera ? View::FromCamera(*camera, screen) : View::Overview(content_.firstIsland, screen);

    glViewport(0, 0, width_, height_);
    glm::vec4 bg = view.background();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const bool park = !content_.visuals.empty();
    // The first frame with any models only marks the start-up time as due; NoteStartup takes it
    // after the swap, when the picture has been handed to the display.
    if (park && !parkShown_) {
        parkShown_ = true;
        startupPending_ = true;
    }
    // The panels are laid out first: an opaque full-screen cover (the loading screen over the
    // starting park) hides the park and the world labels, so they are not drawn at all.
    layout_.Clear();
    for (const auto& canvas : content_.overlayCanvases) layout_.AddScreenCanvas(*canvas.object, screen);
    const bool covered = UiRenderer::CoverIndex(layout_, screen) >= 0;
    // The loading screen's frames say nothing about the park's, nor do those of the loading
    // screen over the starting park: the figures start with the first frame the park is seen.
    if (park && !covered && !parkSeen_) {
        parkSeen_ = true;
        stats_.Clear();
    }
    if (park && !covered) scene_->Draw(content_, view, engine.time().unscaledTime);
    // OpenGL calls return before the work is done. Waiting here and after the panels puts the
    // graphics time into the right figure, at the price of slower frames, hence only with --stats.
    if (options_.stats) glFinish();
    auto sceneDone = Clock::now();

    NewImGuiFrame();
    // What is added to this list later covers what was added before, so the world labels come
    // first, then the panels, then the video. ImGui windows lie above the whole list.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    if (park && !covered) worldUi_.Draw(list, content_, view);
    ui_.Draw(list, layout_, router_.DrawState(static_cast<double>(SDL_GetTicks()) / 1000.0), screen, false);
    if (overlay_) overlay_(screen);
    // Over the park and every panel, under the alerts.
    VideoScreen::Draw(list, fonts_, VideoScreen::Current(), screen);
    alerts_.Poll();
    alerts_.Draw(fonts_.Pick(26.0f, true));
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (options_.stats) glFinish();
    auto uiDone = Clock::now();

    stats_.Add(FrameStats::kScene, Ms(sceneDone - start));
    stats_.Add(FrameStats::kUi, Ms(uiDone - sceneDone));
    // If a tick takes 9 ms and 7 of them were spent here, the loops use this to count 2 ms of
    // logic.
    drawMs_ = Ms(uiDone - start);
    drawn_ = true;
}

// Having no file to write counts as success, so callers can call this without checking the option.
// It reads the frame just drawn, so it belongs between DrawFrame and the swap.
bool DesktopWindow::WriteScreenshot() {
    if (options_.screenshot.empty()) return true;
    std::string error;
    if (!WriteScreenshot(options_.screenshot, &error)) {
        std::cerr << error << "\n";
        return false;
    }
    return true;
}

bool DesktopWindow::WriteScreenshot(const std::string& file, std::string* error) {
    return Screenshot::Capture(width_, height_, file, error);
}

// Goes through SDL's queue like a real key, so nothing happens before the next PumpEvents, and
// ImGui may still keep the press for itself.
void DesktopWindow::PushF1(bool down) {
    const SDL_Keycode sdlKey = SDLK_F1;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlKey;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
    SDL_PushEvent(&e);
}

// The reverse of ToEngine: the position is in drawable pixels counted from the bottom, whereas
// PushClick counts from the top. With a drawable of 1600x1200 in a window of 800x600, (200, 1100)
// is sent as (100, 50). One call queues one event, so a click takes a down and an up.
void DesktopWindow::PushPointer(glm::vec2 drawable, Pointer what) {
    float sx = width_ > 0 ? static_cast<float>(windowWidth_) / static_cast<float>(width_) : 1.0f;
    float sy = height_ > 0 ? static_cast<float>(windowHeight_) / static_cast<float>(height_) : 1.0f;
    int wx = static_cast<int>(std::lround(drawable.x * sx));
    int wy = static_cast<int>(std::lround((static_cast<float>(height_) - drawable.y) * sy));
    // ImGui reads the pointer from SDL's mouse state, which pushed events do not move.
    scriptedPointer_ = glm::vec2(static_cast<float>(wx), static_cast<float>(wy));
    scriptedFrames_ = 2;
    SDL_Event e{};
    if (what == Pointer::move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = wx;
        e.motion.y = wy;
    } else {
        e.type = what == Pointer::down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = what == Pointer::down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
    }
    SDL_PushEvent(&e);
}

// Advances the engine by exactly one kStep however much real time has passed, so the pace is the
// caller's. False means that the program should end: the window was closed, a stop signal came or
// the game asked to quit.
bool DesktopWindow::Step(engine::Engine& engine) {
    auto frameStart = Clock::now();
    UpdateScreenSize();
    PumpEvents(engine);
    if (quit_ || engine::Application::quitRequested()) return false;
    drawn_ = false;
    const bool draw = !lifecycle_.minimized();
    engine.render = draw ? std::function<void()>([this, &engine] { DrawFrame(engine); }) : nullptr;
    drawMs_ = 0.0;
    auto t0 = Clock::now();
    engine.Tick(static_cast<float>(kStep));
    stats_.Add(FrameStats::kLogic, Ms(Clock::now() - t0) - (drawn_ ? drawMs_ : 0.0));
    // The hook holds this window and a reference to the engine, so it is removed before either can
    // go away.
    engine.render = nullptr;
    // A tick that did not call its render hook still gets a picture, from the state it left
    // behind.
    if (draw && !drawn_) DrawFrame(engine);
    if (drawn_) {
        SDL_GL_SwapWindow(window_);
        NoteStartup();
        stats_.Add(FrameStats::kFrame, Ms(Clock::now() - frameStart));
    }
    return !engine::Application::quitRequested();
}

// Called right after a swap. It acts once per mark set by DrawFrame and keeps a start-up time
// already recorded; a negative one means none yet.
void DesktopWindow::NoteStartup() {
    if (!startupPending_) return;
    startupPending_ = false;
    if (stats_.startup() < 0) stats_.SetStartup(NowMs() - openedAt_);
}

// For changing from one engine to another: the layout and content were gathered from the old
// engine's canvases and scenes and must not be used after it.
void DesktopWindow::Forget() {
    engine::Input released;  // the old game's input goes with it
    router_.Reset(released);
    layout_.Clear();
    content_.Clear();
}

// Runs a small loop of its own without an engine, so events go to ImGui alone and not through
// HandleEvent. The alert's button, closing the window, a stop signal or the frame limit ends it,
// and the result is 1 in each case.
int DesktopWindow::RunFault(const std::string& title, const std::string& message) {
    engine::Device::ShowAlert({title, message, "Quit"});
    int frames = 0;
    while (true) {
        UpdateScreenSize();
        for (const DesktopOptions::Click& c : options_.clicks) {
            if (c.frame == frames + 1) PushClick(c.x, c.y);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_QUIT) quit_ = true;
        }
        if (engine::StopSignals::Received() != 0) quit_ = true;
        if (quit_) break;
        glViewport(0, 0, width_, height_);
        glClearColor(0.12f, 0.36f, 0.55f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        NewImGuiFrame();
        alerts_.Poll();
        alerts_.Draw(fonts_.Pick(26.0f, true));
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        ++frames;
        if (options_.frames > 0 && frames >= options_.frames) {
            WriteScreenshot();
            SDL_GL_SwapWindow(window_);
            break;
        }
        SDL_GL_SwapWindow(window_);
        // Its button was pressed: nothing is left to show.
        if (!alerts_.open()) break;
        if (SDL_GL_GetSwapInterval() == 0) SDL_Delay(10);
    }
    return 1;
}

// Works in two ways. With a frame limit each frame is exactly one step, regardless of the clock
// and of pausing, so the number of ticks does not depend on the machine's speed. Otherwise real
// time is gathered in an accumulator and spent in whole steps. The exit code is 1 only when a
// screenshot could not be written.
int DesktopWindow::Run(const EngineSource& source) {
    constexpr auto kPausedRedraw = std::chrono::milliseconds(100);
    auto last = Clock::now();
    auto lastDraw = last;
    double accumulator = 0.0;
    int frames = 0;
    int code = 0;
    engine::Engine* engine = nullptr;
    while (true) {
        auto frameStart = Clock::now();
        // Asked anew for each frame, so the engine may be exchanged between frames and no pointer
        // from the last one is kept. Null ends the loop, and also skips the closing screenshot.
        engine = source();
        if (!engine) break;
        UpdateScreenSize();
        // Must come before PumpEvents so that the click is handled within its own frame; the first
        // frame is number 1, when frames is still 0.
        for (const DesktopOptions::Click& c : options_.clicks) {
            if (c.frame == frames + 1) PushClick(c.x, c.y);
        }
        PumpEvents(*engine);
        if (quit_ || engine::Application::quitRequested()) break;

        int steps = 1;
        if (options_.frames <= 0) {
            auto now = Clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            // Moved on even while paused, so the time away is not counted as elapsed on return.
            last = now;
            if (lifecycle_.paused() && !engine::Device::runInBackground()) {
                // A paused game does not run; on return it does not try to catch up.
                accumulator = 0.0;
                steps = 0;
            } else {
                accumulator += std::min(elapsed, 0.25);
                steps = static_cast<int>(accumulator / kStep);
                // All due steps are taken off before the limit below, which is what drops the
                // backlog: with 7.5 steps due, 4 run and only the half is carried over.
                accumulator -= steps * kStep;
                // After a stall run a few steps only; the rest of the backlog is dropped.
                if (steps > 4) steps = 4;
            }
        }
        drawn_ = false;
        for (int i = 0; i < steps; ++i) {
            // Only the last step of a frame may draw, so three steps to catch up cost one picture,
            // not three.
            bool lastStep = i == steps - 1 && !lifecycle_.minimized();
            engine::Engine* e = engine;
            if (lastStep) {
                e->render = [this, e] { DrawFrame(*e); };
            } else {
                e->render = nullptr;
            }
            drawMs_ = 0.0;
            auto t0 = Clock::now();
            e->Tick(static_cast<float>(kStep));
            double ms = Ms(Clock::now() - t0) - (lastStep && drawn_ ? drawMs_ : 0.0);
            stats_.Add(FrameStats::kLogic, ms);
            e->render = nullptr;
            // The steps left in this frame are skipped, but the frame itself is still finished
            // below.
            if (engine::Application::quitRequested()) break;
        }
        // The picture only changes with a step; a paused but visible window still redraws
        // now and then (something may have covered it).
        bool draw = steps > 0 && !lifecycle_.minimized();
        if (steps == 0 && lifecycle_.paused() && !lifecycle_.minimized() &&
            Clock::now() - lastDraw > kPausedRedraw) {
            draw = true;
        }
        if (draw && !drawn_) DrawFrame(*engine);
        if (drawn_) lastDraw = Clock::now();
        ++frames;
        if (options_.frames > 0 && frames >= options_.frames) {
            if (!WriteScreenshot()) code = 1;
            SDL_GL_SwapWindow(window_);
            NoteStartup();
            stats_.Add(FrameStats::kFrame, Ms(Clock::now() - frameStart));
            break;
        }
        // Without a new picture there is no swap, since the back buffer's content cannot be relied
        // on after the previous one.
        if (drawn_) {
            SDL_GL_SwapWindow(window_);
            NoteStartup();
            stats_.Add(FrameStats::kFrame, Ms(Clock::now() - frameStart));
        }
        // Without vertical sync, or between steps, do not spin faster than the steps need.
        if (options_.frames <= 0 && (!drawn_ || SDL_GL_GetSwapInterval() == 0)) {
            SDL_Delay(lifecycle_.paused() ? 10 : 1);
        }
    }
    // A run without a frame limit takes its screenshot on leaving. The frame is drawn again
    // because the last one has already been swapped away.
    if (engine && options_.frames <= 0 && !options_.screenshot.empty()) {
        DrawFrame(*engine);
        if (!WriteScreenshot()) code = 1;
    }
    if (options_.stats) {
        std::cout << stats_.Report();
        const SceneRenderer::Stats& s = scene_->stats();
        std::cout << "last frame   " << s.drawn << " of " << s.visuals << " models in view, " << s.instances
                  << " parts (" << s.particles << " particles), " << s.batches << " draw calls\n";
    }
    return code;
}

}  // namespace desktop
