#pragma once
// The game's sound data, by name, read once from the audio folder: sfx.json describes each
// sound and names its clips, the WAV files beside it. A missing folder is not an error:
// the game then has no sounds and says so once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SfxData;

class SfxLibrary {
public:
    // False with a message when sfx.json is there but wrong or names a clip that cannot be read.
    static bool Load(const std::string& folder, std::string* error);
    static SfxData* Get(std::string_view name);
    static const std::vector<std::unique_ptr<SfxData>>& All();
    // Forgets the last clips and playing objects (a restart starts with no sound playing).
    static void ResetRunTime();
};
