#pragma once
// The screen of a rewarded video while the sandbox ad service plays one: it covers the
// park and the panels (the game stands still meanwhile, its time scale is 0) with the
// seconds left, a bar, and a close button that ends the video early, without the reward.
// While it shows, the park and the panels take no input.

#include <string>

#include <glm/vec2.hpp>

#include "engine/RectTransform.h"

struct ImDrawList;

namespace desktop {

class FontSet;

class VideoScreen {
public:
    struct State {
        bool playing = false;
        double length = 0;
        double secondsLeft = 0;
    };

    // What the sandbox's video is doing now.
    static State Current();
    // The player closes it: the service answers "closed", no reward.
    static void Close();

    // The close button at the top right of the screen (pixels, origin bottom left).
    static engine::UIRect CloseButton(glm::vec2 screen);
    // "15": the whole seconds still to watch, counted up, so the last second reads 1.
    static std::string Countdown(double secondsLeft);

    // A press while the video shows: closes it when it lands on the close button. True
    // when the screen took it (always while it shows).
    static bool Press(const State& state, glm::vec2 point, glm::vec2 screen);
    static void Draw(ImDrawList& list, const FontSet& fonts, const State& state, glm::vec2 screen);
};

}  // namespace desktop
