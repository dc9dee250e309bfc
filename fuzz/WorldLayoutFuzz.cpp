// The park layout loader. Only its promise is checked (a layout, or one message that names the
// file), so the harness stays the same whatever the layout format holds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Debug.h"
#include "fuzz/FuzzCheck.h"
#include "scenes/WorldLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto layout = WorldLayout::Parse(text, "fuzz.json", &error);
    if (!layout) {
        FUZZ_CHECK(error.rfind("fuzz.json: ", 0) == 0, "a layout that fails names the file");
    }
    return 0;
}
