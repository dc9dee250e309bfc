// The design-data loader with one file of a small valid set replaced by the input. The input's
// first line names the file ("database/structuresDatas.json"); a line that names none picks one
// by its bytes. Data that loads must write back to files that load to the same data.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/DesignData.h"
#include "engine/Debug.h"
#include "fuzz/FuzzCheck.h"
#include "tests/data/DesignFixture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const DesignData::Texts base = isle_test::ParkDesignTexts();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string_view name = input.substr(0, newline == std::string_view::npos ? 0 : newline);
    const std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);

    const auto& names = DesignData::FileNames();
    std::string file(name);
    if (base.count(file) == 0) file = names[std::hash<std::string_view>{}(name) % names.size()];
    DesignData::Texts texts = base;
    texts[file] = std::string(text);

    std::string error;
    if (!DesignData::LoadFromTexts(texts, &error)) {
        FUZZ_CHECK(!error.empty(), "a load that fails says why");
        FUZZ_CHECK(error.find(".json") != std::string::npos, "the message names the file");
        return 0;
    }
    DesignData::Texts written;
    FUZZ_CHECK(DesignData::WriteToTexts(written, &error), "loaded data can be written");
    FUZZ_CHECK(DesignData::LoadFromTexts(written, &error), "written data loads");
    DesignData::Texts again;
    FUZZ_CHECK(DesignData::WriteToTexts(again, &error), "reloaded data can be written");
    FUZZ_CHECK(again == written, "written data loads back to the same data");
    return 0;
}
