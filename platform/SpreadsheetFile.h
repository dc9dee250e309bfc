#pragma once
// A spreadsheet file as a source of worksheets, read by its extension: ".fods" (flat
// OpenDocument, one XML file).

#include <filesystem>
#include <string>

#include "platform/SpreadsheetSource.h"

namespace platform {

class SpreadsheetFile final : public SpreadsheetSource {
public:
    explicit SpreadsheetFile(std::filesystem::path path) : path_(std::move(path)) {}

    SpreadsheetFetch Fetch() override;
    std::string Describe() const override { return path_.string(); }

    // True when the extension names a format this source reads.
    static bool Reads(const std::filesystem::path& path);

private:
    std::filesystem::path path_;
};

}  // namespace platform
