/*
 * Reads a spreadsheet file whole into memory and hands its bytes to the parser its extension
 * names. Fetch refuses unknown extensions and oversized files before opening anything, then passes
 * the content to Parse, which also works alone on bytes already in memory.
 */
#include "platform/SpreadsheetFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/OfficeOpenXmlSheets.h"
#include "platform/OpenDocumentSheets.h"

namespace platform {

namespace {

// The unsigned char parameter matters: tolower is undefined for negative values, which a plain
// char may hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Extension(const std::filesystem::path& path) {
    return Lower(path.extension().string());
}

}  // namespace

// Must list the same extensions as Parse; a format added to only one of them is refused by Fetch.
bool SpreadsheetFile::Reads(const std::filesystem::path& path) {
    const std::string ext = Extension(path);
    return ext == ".fods" || ext == ".ods" || ext == ".xlsx";
}

SpreadsheetFetch SpreadsheetFile::Parse(std::string_view bytes, std::string_view extension) {
    const std::string ext = Lower(std::string(extension));
    if (ext == ".fods") return OpenDocumentSheets::Parse(bytes);
    if (ext == ".ods") return OpenDocumentSheets::ParsePackage(bytes);
    if (ext == ".xlsx") return OfficeOpenXmlSheets::Parse(bytes);
    SpreadsheetFetch fetch;
    fetch.error = "not a spreadsheet format the import reads (" + ext + ")";
    return fetch;
}

SpreadsheetFetch SpreadsheetFile::Fetch() {
    SpreadsheetFetch fetch;
    if (!Reads(path_)) {
        fetch.error =
            path_.string() + ": not a spreadsheet format the import reads (" + Extension(path_) + ")";
        return fetch;
    }
    // The error_code form does not throw. If the size cannot be had, the check is passed over and
    // opening the file decides.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (!ec && size > kMaxFileBytes) {
        fetch.error = path_.string() + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return fetch;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        fetch.error = path_.string() + ": cannot be opened";
        return fetch;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    fetch = Parse(bytes.str(), Extension(path_));
    // Parse knows only the bytes, so the path is put before its message here.
    if (!fetch.ok()) fetch.error = path_.string() + ": " + fetch.error;
    return fetch;
}

}  // namespace platform
