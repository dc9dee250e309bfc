/*
 * Shows the sandbox ad service's rewarded video and handles its close button. Nothing is kept here
 * between frames: Current takes a snapshot of the service's video, and Press and Draw work from
 * the snapshot they are given. Both get the button's place from CloseButton, so the drawn icon and
 * the area that reacts stay the same. That rectangle has y going up, as pointer positions do,
 * while ImGui's y goes down, so Draw flips it.
 */
#include "app/desktop/render/VideoScreen.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "app/desktop/render/FontSet.h"
#include "app/desktop/render/SpriteIcons.h"
#include "platform/SandboxAds.h"

namespace desktop {
namespace {

ImU32 Col(float r, float g, float b, float a = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

// Text centred on a point (y down).
void Centred(ImDrawList& dl, const FontSet& fonts, const std::string& text, float size, bool bold, ImVec2 at,
             ImU32 colour) {
    ImFont* font = fonts.Pick(size, bold);
    if (!font || text.empty()) return;
    // The huge maximum width and a wrap width of 0 keep the text on one line. The corner is then
    // rounded to whole pixels so the glyphs don't blur.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str());
    dl.AddText(font, size, ImVec2(std::round(at.x - extent.x * 0.5f), std::round(at.y - extent.y * 0.5f)),
               colour, text.c_str());
}

}  // namespace

VideoScreen::State VideoScreen::Current() {
    const platform::SandboxAds::Video& video = platform::SandboxAds::video();
    return {video.showing && video.playing, video.length, video.secondsLeft};
}

void VideoScreen::Close() {
    platform::SandboxAds::CloseVideo();
}

engine::UIRect VideoScreen::CloseButton(glm::vec2 screen) {
    // On a 1920 x 1080 screen the side is 1080 * 0.08 = 86.4 pixels and the margin 34.56. The
    // clamp keeps the button between 40 and 96 pixels on very small or large screens.
    const float side = std::clamp(std::min(screen.x, screen.y) * 0.08f, 40.0f, 96.0f);
    const float margin = side * 0.4f;
    return {{screen.x - margin - side, screen.y - margin - side}, {screen.x - margin, screen.y - margin}};
}

std::string VideoScreen::Countdown(double secondsLeft) {
    // 14.2 gives "15" and 0.3 gives "1"; negative times give "0". The small subtraction stops a
    // value a hair above a whole number, such as 15.0000001, from reading as 16.
    return std::to_string(static_cast<long>(std::ceil(std::max(secondsLeft, 0.0) - 1e-6)));
}

bool VideoScreen::Press(const State& state, glm::vec2 point, glm::vec2 screen) {
    // False lets the caller pass the press on to whatever else may take it.
    if (!state.playing) return false;
    if (CloseButton(screen).Contains(point)) Close();
    return true;
}

void VideoScreen::Draw(ImDrawList& dl, const FontSet& fonts, const State& state, glm::vec2 screen) {
    if (!state.playing) return;
    // 1 at 1920 x 1080; the smaller ratio is used so sizes fit both ways.
    const float unit = std::min(screen.x / 1920.0f, screen.y / 1080.0f);
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), Col(0.03f, 0.04f, 0.08f, 0.97f));

    // The video itself: a 16:9 picture in the middle.
    const float w = std::min(screen.x * 0.62f, screen.y * 0.62f * 16.0f / 9.0f), h = w * 9.0f / 16.0f;
    const ImVec2 c(screen.x * 0.5f, screen.y * 0.47f);
    const ImVec2 lo(c.x - w * 0.5f, c.y - h * 0.5f), hi(c.x + w * 0.5f, c.y + h * 0.5f);
    dl.AddRectFilledMultiColor(lo, hi, Col(0.22f, 0.36f, 0.78f), Col(0.45f, 0.28f, 0.75f),
                               Col(0.95f, 0.5f, 0.45f), Col(0.3f, 0.65f, 0.85f));
    dl.AddRect(lo, hi, Col(1, 1, 1, 0.25f), 0.0f, 0, std::max(1.0f, 2.0f * unit));
    Centred(dl, fonts, "Rewarded video", 34.0f * unit + 8.0f, true, ImVec2(c.x, lo.y - 36.0f * unit - 10.0f),
            Col(1, 1, 1));
    const float seconds = static_cast<float>(state.secondsLeft);
    // Kept near the largest baked size, so it stays sharp.
    Centred(dl, fonts, Countdown(seconds), std::min(h * 0.3f, 80.0f), true, ImVec2(c.x, c.y - h * 0.04f),
            Col(1, 1, 1));
    const std::string left = Countdown(seconds);
    Centred(dl, fonts, "Reward in " + left + (left == "1" ? " second" : " seconds"), 26.0f * unit + 8.0f,
            false, ImVec2(c.x, c.y + h * 0.3f), Col(1, 1, 1, 0.9f));

    // How far it has played.
    const float done =
        state.length > 0 ? std::clamp(1.0f - static_cast<float>(state.secondsLeft / state.length), 0.0f, 1.0f)
                         : 1.0f;
    // The played share is 1 - left / length: 6 of 15 seconds left gives 0.6. A length of 0 counts
    // as fully played, which avoids the division.
    const float bar = std::max(4.0f, 10.0f * unit);
    dl.AddRectFilled(ImVec2(lo.x, hi.y + bar), ImVec2(hi.x, hi.y + 2 * bar), Col(1, 1, 1, 0.2f), bar * 0.5f);
    if (done > 0.0f) {
        dl.AddRectFilled(ImVec2(lo.x, hi.y + bar), ImVec2(lo.x + w * done, hi.y + 2 * bar),
                         Col(1.0f, 0.8f, 0.25f), bar * 0.5f);
    }

    // The close button, and what closing means.
    const engine::UIRect close = CloseButton(screen);
    // Flipping y swaps the ends: the rectangle's max.y, its upper edge, becomes the smaller y in
    // ImGui.
    const ImVec2 cmin(close.min.x, screen.y - close.max.y), cmax(close.max.x, screen.y - close.min.y);
    SpriteIcons::Draw(dl, SpriteIcons::Recognise("close"), cmin, cmax, {1, 1, 1, 1});
    if (ImFont* font = fonts.Pick(18.0f * unit + 6.0f, false)) {
        const float size = 18.0f * unit + 6.0f;
        const char* caption = "Close: no reward";
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, caption);
        // Right-aligned with the button, since a centred caption could run off the screen's edge.
        dl.AddText(font, size, ImVec2(std::round(cmax.x - extent.x), std::round(cmax.y + 6.0f)),
                   Col(1, 1, 1, 0.75f), caption);
    }
}

}  // namespace desktop
