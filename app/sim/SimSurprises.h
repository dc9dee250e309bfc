#pragma once
// The sim's hands and eyes for the park's surprises: the floating chest box and the guests'
// emoji bubbles (what to tap, the panels' buttons to press, and what the state shows).

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Collider;
}

class SimSurprises {
public:
    // Starts hearing what the chest and emoji rewards pay (for `lastPaid`); every entry point
    // below does it too.
    static void Listen();
    // The tap target of the chest box that floats in the park, or nullptr with the reason.
    static engine::Collider* ChestTarget(std::string& error);
    // The tap target of a shown bubble of `kind` ("video", "heart", "normal"; empty: any),
    // one on screen when there is one, or nullptr with the reason.
    static engine::Collider* EmojiTarget(const std::string& kind, std::string& error);
    // Presses the chest's or the emoji's panel button ("chest" or "emoji"): the free button,
    // or the video button with `video`; after a watched video, Continue. Empty, or the reason.
    static std::string Claim(const std::string& what, bool video);

    // {"shown": bool, "spot": n|null, "reward": {...}|null, "panel": "prompt"|"collect"|null,
    //  "lastPaid": {"currency", "amount", "text"}|null, "timePass": s, "appearTimer": s}
    static nlohmann::ordered_json Chest();
    // {"shown": {"video": n, "heart": n, "normal": n}, "carriers": {"video": n, "heart": n},
    //  "panel": ..., "lastPaid": ..., "reward": {...}|null,
    //  "videoTimePass", "videoAppearTimer", "heartTimePass", "heartAppearTimer"}
    static nlohmann::ordered_json Emoji();
};
