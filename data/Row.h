#pragma once
// One data row of a worksheet, with typed readers for its cells. Column names are matched
// without regard to case or spaces ("Unlock At Lv" finds the column unlockatlv).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Sheet;

class Row {
public:
    Row() = default;
    Row(const Sheet* of, int index) : sheet(of), row(index) {}

    // The cell text; "" when the cell or the column is missing.
    std::string ParseString(std::string_view column) const;
    // defaultValue when the cell or column is missing; 0 when the text is not a whole number.
    int ParseInt(std::string_view column, int defaultValue) const;
    // The same for a number in the current culture.
    float ParseFloat(std::string_view column, float defaultValue) const;
    // "true", "yes", "y" or "1", trimmed and in any case; false otherwise, also when missing.
    bool ParseBool(std::string_view column) const;

    // The cell with every space removed, split at any of `separators` (taken whole when there
    // are none), each piece turned by `convert`; an empty list when the cell or column is missing.
    template <typename T>
    std::vector<T> ParseSequence(std::string_view column, const std::function<T(const std::string&)>& convert,
                                 std::string_view separators = ",") const {
        std::vector<T> out;
        for (const std::string& piece : SplitCell(column, separators)) out.push_back(convert(piece));
        return out;
    }

    // The pieces ParseSequence converts.
    std::vector<std::string> SplitCell(std::string_view column, std::string_view separators = ",") const;

    const Sheet* sheet = nullptr;
    int row = 0;  // the data-row index, 0 being the first row under the header
};
