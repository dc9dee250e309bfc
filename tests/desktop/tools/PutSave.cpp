// put_save FOLDER SAVE_FILE: stores the save text as the game's save in FOLDER's
// preferences, so the window starts as a returning player with that park.
#include <cstdio>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"
#include "save/PlayerSave.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: put_save FOLDER SAVE_FILE\n");
        return 2;
    }
    std::string text, error;
    if (!engine::AtomicFile::Read(argv[2], text, &error)) {
        std::fprintf(stderr, "put_save: %s\n", error.c_str());
        return 1;
    }
    engine::PlayerPrefs::Open(argv[1]);
    if (!engine::PlayerPrefs::IsPersistent()) {
        std::fprintf(stderr, "put_save: cannot open the preferences in %s\n", argv[1]);
        return 1;
    }
    engine::PlayerPrefs::SetString(PlayerSave::kSaveKey, text);
    bool saved = engine::PlayerPrefs::Save(&error);
    engine::PlayerPrefs::Close();
    if (!saved) {
        std::fprintf(stderr, "put_save: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
