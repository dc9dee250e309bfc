#pragma once
// The sim's hold on the skin view: opening it on a ride (the menu's skins button, then the
// ride's marker), pressing an entry's buy or use button, closing it, and what state reports
// of the view and of every ride's skins.

#include <string>

#include <nlohmann/json.hpp>

class SimSkins {
public:
    // {"selecting", "view": "markers"|"list"|null, "ride": uid or null, "entries": [{uid, state}],
    //  "unseen": count, "rides": {uid: {"worn": skin on the model, "saved": skins_uid, "owned": [...]}}}.
    static nlohmann::ordered_json State();
    // Each returns an empty text on success, else the reason.
    // `skins UID`: opens the view (the menu's button) and taps the ride's marker; `skins close`.
    static std::string Skins(const std::string& word);
    // `skin buy SKIN`, `skin wear SKIN`: the entry's button in the shown list.
    static std::string Skin(const std::string& action, const std::string& uid);
};
