/*
 * Lists the active objects of the sound pool and plays a sound by name, giving a reason when it
 * cannot.
 */
#include "app/sim/SimSound.h"

#include <cmath>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "ui/SfxData.h"
#include "ui/SfxLibrary.h"
#include "ui/SfxObject.h"
#include "ui/SfxPooler.h"

nlohmann::ordered_json SimSound::Sounds() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    SfxPooler* pooler = SfxPooler::Instance();
    if (!pooler) return list;
    for (const auto& go : pooler->readyList) {
        // The pool also holds inactive objects, which are left out of the list.
        if (!go || !go->activeSelf()) continue;
        auto* sfx = go->GetComponent<SfxObject>();
        if (!sfx) continue;
        nlohmann::ordered_json j;
        j["name"] = go->name();
        j["sound"] = sfx->data ? sfx->data->name : "";
        j["clip"] = sfx->AS && sfx->AS->clip ? sfx->AS->clip->name : "";
        j["state"] = SfxObject::StateName(sfx->currentState);
        // Rounded as a double, since a float 0.7 would otherwise print as 0.699999988. Without an
        // audio source the volume reads 0.
        j["volume"] = sfx->AS ? std::round(static_cast<double>(sfx->AS->volume()) * 100.0) / 100.0 : 0.0;
        list.push_back(std::move(j));
    }
    return list;
}

std::string SimSound::Play(const std::string& name) {
    SfxData* data = SfxLibrary::Get(name);
    if (!data) return "unknown sound \"" + name + "\"";
    // The sound's own test call plays it; a false result becomes the error text.
    if (!data->Test()) return "\"" + name + "\" did not play (see the log)";
    return "";
}
