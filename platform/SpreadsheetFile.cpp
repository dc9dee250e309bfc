#include "platform/SpreadsheetFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/OpenDocumentSheets.h"

namespace platform {

namespace {

std::string Extension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

bool SpreadsheetFile::Reads(const std::filesystem::path& path) {
    return Extension(path) == ".fods";
}

SpreadsheetFetch SpreadsheetFile::Fetch() {
    SpreadsheetFetch fetch;
    if (!Reads(path_)) {
        fetch.error =
            path_.string() + ": not a spreadsheet format the import reads (" + Extension(path_) + ")";
        return fetch;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        fetch.error = path_.string() + ": cannot be opened";
        return fetch;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    fetch = OpenDocumentSheets::Parse(bytes.str());
    if (!fetch.ok()) fetch.error = path_.string() + ": " + fetch.error;
    return fetch;
}

}  // namespace platform
