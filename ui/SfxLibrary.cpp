/*
 * Turns sfx.json and the WAV files beside it into sound data held in one process-wide list, and
 * looks them up by name. Load builds a whole new list on the side and swaps it in after the last
 * entry has parsed, so a failed load leaves the earlier sounds as they were. The pointers given
 * out by Get belong to that list and hold until a later Load replaces it.
 */
#include "ui/SfxLibrary.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "ui/SfxData.h"

namespace {

std::vector<std::unique_ptr<SfxData>>& Sounds() {
    // Created at the first call, so the list does not depend on the start-up order of other
    // statics. The unique_ptr elements keep each sound at a fixed address when the vector is
    // moved.
    static std::vector<std::unique_ptr<SfxData>> sounds;
    return sounds;
}
std::string& LoadedFolder() {
    static std::string folder;
    return folder;
}

SfxData::Range RangeOf(const nlohmann::json& j, const char* key) {
    SfxData::Range r;
    // A missing key or an array of another size leaves the default 1 to 1. Two elements that are
    // not numbers throw, and Load reports it.
    if (j.contains(key) && j[key].is_array() && j[key].size() == 2) {
        r.min = j[key][0].get<float>();
        r.max = j[key][1].get<float>();
    }
    return r;
}

}  // namespace

bool SfxLibrary::Load(const std::string& folder, std::string* error) {
    // The same folder again keeps the data and clears just the run-time state, so changes on disk
    // are not read.
    if (folder == LoadedFolder() && !Sounds().empty()) {
        ResetRunTime();
        return true;
    }
    const std::string file = folder + "/sfx.json";
    if (!std::filesystem::exists(file)) {
        engine::Debug::Log("No sound effects in " + folder + ": the game plays without sound");
        return true;
    }
    std::vector<std::unique_ptr<SfxData>> loaded;
    try {
        // A file that cannot be opened reads as empty input, which fails to parse and ends in the
        // catch below.
        std::ifstream in(file);
        const nlohmann::json root = nlohmann::json::parse(in);
        for (const auto& j : root.at("sounds")) {
            auto data = std::make_unique<SfxData>();
            data->name = j.at("name").get<std::string>();
            for (const auto& clipName : j.at("clips")) {
                const auto name = clipName.get<std::string>();
                std::string why;
                auto clip = engine::AudioClip::LoadWav(folder + "/" + name + ".wav", name, &why);
                if (!clip) {
                    if (error) *error = file + ": sound \"" + data->name + "\": " + why;
                    return false;
                }
                data->clips.push_back(std::move(clip));
            }
            data->rangeVolume = j.value("rangeVolume", false);
            data->volumeRange = RangeOf(j, "volumeRange");
            data->volume = j.value("volume", 1.0f);
            data->randomPitch = j.value("randomPitch", false);
            data->pitchRange = RangeOf(j, "pitchRange");
            data->pitch = j.value("pitch", 1.0f);
            // Any number but 1 means canRepeat.
            data->shuffleMode = j.value("shuffleMode", 0) == 1 ? SfxData::ShuffleMode::randomUnique
                                                               : SfxData::ShuffleMode::canRepeat;
            data->audioMixer = j.value("audioMixer", std::string("SFX"));
            data->FadeInDuration = j.value("FadeInDuration", 0.0f);
            data->FadeOutDuration = j.value("FadeOutDuration", 0.0f);
            data->TrimHead = j.value("TrimHead", 0.0f);
            data->TrimTail = j.value("TrimTail", 0.0f);
            // Has to follow the clips, fades and trims, since it works on their values.
            data->OnValidate();
            loaded.push_back(std::move(data));
        }
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = file + ": " + e.what();
        return false;
    }
    Sounds() = std::move(loaded);
    LoadedFolder() = folder;
    return true;
}

SfxData* SfxLibrary::Get(std::string_view name) {
    // With two sounds of one name the earlier entry in sfx.json wins.
    for (const auto& s : Sounds()) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

const std::vector<std::unique_ptr<SfxData>>& SfxLibrary::All() {
    return Sounds();
}

void SfxLibrary::ResetRunTime() {
    for (const auto& s : Sounds()) {
        s->lastPlayedClip.reset();
        s->audioObjectsPlaying.clear();
    }
}
