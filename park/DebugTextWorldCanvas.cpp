/*
 * Switches a debug label's canvas and writes a state text and background colour to it. A missing
 * canvas or an unknown colour code is logged and the call returns.
 */
#include "park/DebugTextWorldCanvas.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace {
const char* kPrefix = "<color=red>[DebugTextWorldCanvas] : </color>";
}

void DebugTextWorldCanvas::TurnOnOff(bool on) {
    if (!debugCanvas) {
        engine::Debug::Log(std::string(kPrefix) + gameObject()->name() + " debug canvas missing");
        return;
    }
    if (debugCanvas->activeSelf() != on) debugCanvas->SetActive(on);
}

void DebugTextWorldCanvas::DebugState(const std::string& state, int colorCode) {
    if (!isActiveAndEnabled()) return;
    // Compared first, so an unchanged state does not assign the text again.
    if (debugText && debugText->text != state) debugText->text = state;
    // The code indexes three colours, so only 0 to 2 pass. The text is already set by now and
    // stays even when the colour is refused.
    if (colorCode < 0 || colorCode > 2) {
        engine::Debug::Log(std::string(kPrefix) + gameObject()->name() + " debug color out of range.");
        return;
    }
    for (auto& image : debugbackground) {
        if (image) image->color = debugColors[colorCode];
    }
}
