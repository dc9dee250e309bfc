#pragma once
// A spreadsheet file as a source of worksheets, read by its extension: ".fods" (flat
// OpenDocument, one XML file), ".ods" (OpenDocument, zipped) or ".xlsx" (Office Open XML).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/SpreadsheetSource.h"

namespace platform {

class SpreadsheetFile final : public SpreadsheetSource {
public:
    explicit SpreadsheetFile(std::filesystem::path path) : path_(std::move(path)) {}

    SpreadsheetFetch Fetch() override;
    std::string Describe() const override { return path_.string(); }

    // True when the extension names a format this source reads.
    static bool Reads(const std::filesystem::path& path);
    // Reads a file's bytes as the format its extension (".ods", any case) names.
    static SpreadsheetFetch Parse(std::string_view bytes, std::string_view extension);

    // Files above this size are refused before they are read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

private:
    std::filesystem::path path_;
};

}  // namespace platform
