// The save text as the game reads it: overwrite a record from the text. A text that reads must
// write a text that reads back to the same record, or the next save would change the park.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Record.h"
#include "fuzz/FuzzCheck.h"
#include "save/PlayerSave.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerSave::PlayerData record;
    std::string error;
    if (!engine::RecordJson::OverwriteFromText(record, text, &error, "Save data")) {
        FUZZ_CHECK(!error.empty(), "a text that does not read says why");
        return 0;
    }
    const std::string written = engine::RecordJson::ToText(record, "Save data");
    PlayerSave::PlayerData again;
    FUZZ_CHECK(engine::RecordJson::OverwriteFromText(again, written, &error, "Save data"),
               "a written save reads back");
    FUZZ_CHECK(engine::RecordJson::ToText(again, "Save data") == written,
               "a written save reads back to the same record");
    return 0;
}
