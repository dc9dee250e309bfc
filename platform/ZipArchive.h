#pragma once
// A zip archive read from memory (the .ods and .xlsx containers). Entries are read whole
// with a cap on their size, counted while inflating rather than trusted from the archive's
// directory, so a zip bomb ends with an error instead of exhausting memory.

#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace platform {

class ZipArchive {
public:
    // The largest entry read, inflated, and the most read from one archive in all (a
    // workbook may name one part many times); far above any design spreadsheet's parts.
    static constexpr size_t kMaxEntryBytes = 16u << 20;
    static constexpr size_t kMaxTotalBytes = 64u << 20;
    // Archives with more entries than this are refused outright.
    static constexpr long kMaxEntries = 10'000;

    // Opens the archive over `bytes`, which must outlive it. On failure IsOpen() is false
    // and Error() says why.
    explicit ZipArchive(std::string_view bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool IsOpen() const { return archive_ != nullptr; }
    const std::string& Error() const { return error_; }

    bool Contains(std::string_view name) const;
    // The inflated entry, or none with Error() naming the entry and the cause.
    std::optional<std::string> Read(std::string_view name);

private:
    zip* archive_ = nullptr;
    std::string error_;
    size_t totalRead_ = 0;
};

}  // namespace platform
