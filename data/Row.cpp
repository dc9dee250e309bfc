/*
 * Turns the text of one row's cells into strings, numbers, flags and lists. Each reader asks the
 * sheet for the cell by column name, deals with a missing sheet or cell first, and then cleans the
 * text before converting it. A missing cell and an unreadable one are different cases: the numeric
 * readers give the caller's default for the first and 0 for the second.
 */
#include "data/Row.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "data/Sheet.h"
#include "engine/Culture.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// An empty pattern would match everywhere and never finish, hence the early return. The search
// resumes after the inserted text, so a replacement that contains the pattern is not replaced
// again.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::string Row::ParseString(std::string_view column) const {
    if (!sheet) return {};
    return sheet->GetCell(row, column).value_or(std::string());
}

int Row::ParseInt(std::string_view column, int defaultValue) const {
    if (!sheet) return defaultValue;
    const std::optional<std::string> cell = sheet->GetCell(row, column);
    if (!cell) return defaultValue;
    std::string_view text = Trim(*cell);
    // from_chars does not accept a leading plus sign, so one is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12.5" stops at the point and gives 0, as do an overflowing
    // number and a cell of blanks only.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

float Row::ParseFloat(std::string_view column, float defaultValue) const {
    if (!sheet) return defaultValue;
    const std::optional<std::string> cell = sheet->GetCell(row, column);
    if (!cell) return defaultValue;
    std::string text(Trim(*cell));
    // Bring the culture's symbols to the C locale's before reading.
    const engine::Culture& culture = engine::Culture::Current();
    // Group separators go first in both branches. With "." for groups and "," for decimals,
    // "1.234,5" becomes "1234,5" and then "1234.5"; in the other order the new decimal point would
    // be removed as well.
    if (culture.DecimalSeparator() != ".") {
        ReplaceAll(text, culture.GroupSeparator(), "");
        ReplaceAll(text, culture.DecimalSeparator(), ".");
    } else {
        ReplaceAll(text, culture.GroupSeparator(), "");
    }
    ReplaceAll(text, culture.NegativeSign(), "-");
    if (text.empty()) return 0;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE) return 0;
    return value;
}

bool Row::ParseBool(std::string_view column) const {
    if (!sheet) return false;
    const std::optional<std::string> cell = sheet->GetCell(row, column);
    if (!cell) return false;
    std::string text(Trim(*cell));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true" || text == "yes" || text == "y" || text == "1";
}

std::vector<std::string> Row::SplitCell(std::string_view column, std::string_view separators) const {
    std::vector<std::string> pieces;
    if (!sheet) return pieces;
    const std::optional<std::string> cell = sheet->GetCell(row, column);
    if (!cell) return pieces;
    std::string text;
    for (char c : *cell)
        if (c != ' ') text += c;
    if (separators.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    // The loop runs one step past the text to close the last piece. Empty pieces are kept: "1,
    // 2,,3" gives "1", "2", "" and "3".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}
