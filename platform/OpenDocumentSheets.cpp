/*
 * Walks an OpenDocument XML tree and expands its repeated rows and columns into separate cells
 * numbered from 1. Parse gives each table its own TableReader, which goes down through row groups
 * to the rows; each row's cells are turned into text and copied for their repeats. One cell count
 * is shared by the tables, so the limit holds for the whole document, and passing it sets the
 * error and drops the worksheets read so far. For a zipped file, content.xml is taken out first
 * and then parsed in the same way.
 */
#include "platform/OpenDocumentSheets.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "platform/ZipArchive.h"

namespace platform {

namespace {

constexpr long kMaxIndex = 1L << 24;  // beyond any spreadsheet's row or column count

long Repeat(const pugi::xml_node& node, const char* attribute) {
    const char* text = node.attribute(attribute).value();
    long n = 1;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), n);
    // An absent or unreadable count, one below 1 and one too large for a long are all taken as a
    // single occurrence.
    if (ec != std::errc() || end == text || n < 1) return 1;
    // With the cap, a position plus a repeat is at most 2^24 + 2^24 = 2^25, which fits even a
    // 32-bit long.
    return std::min(n, kMaxIndex);
}

// Spans inside spans go no deeper than this: a hostile file nests them a million deep to
// run the reader out of stack.
constexpr int kMaxTextDepth = 32;

// The text of a paragraph, with its spaces, tabs and line breaks written out.
void AppendText(const pugi::xml_node& node, std::string& out, int depth = 0) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (std::strcmp(child.name(), "text:s") == 0) {
            // Without a count the element stands for one space. The cap keeps a tiny element from
            // producing a huge text.
            out.append(static_cast<size_t>(std::min(Repeat(child, "text:c"), 1024L)), ' ');
        } else if (std::strcmp(child.name(), "text:tab") == 0) {
            out += '\t';
        } else if (std::strcmp(child.name(), "text:line-break") == 0) {
            out += '\n';
        } else if (std::strcmp(child.name(), "office:annotation") != 0 && depth < kMaxTextDepth) {
            // Elements nested beyond the limit are left out without an error, and so is the text
            // of annotations.
            AppendText(child, out, depth + 1);  // spans, links and the like
        }
    }
}

// Typed cells give the stored value rather than the displayed paragraphs; other types fall through
// to the paragraphs.
std::string CellValue(const pugi::xml_node& cell) {
    const std::string_view type = cell.attribute("office:value-type").value();
    if (type == "float" || type == "percentage" || type == "currency")
        return cell.attribute("office:value").value();
    if (type == "boolean") return cell.attribute("office:boolean-value").value();
    if (type == "date") return cell.attribute("office:date-value").value();
    if (type == "time") return cell.attribute("office:time-value").value();
    std::string text;
    // A flag rather than a test for empty text, so that an empty first paragraph still gets its
    // line break.
    bool first = true;
    for (pugi::xml_node p = cell.child("text:p"); p; p = p.next_sibling("text:p")) {
        if (!first) text += '\n';
        first = false;
        AppendText(p, text);
    }
    return text;
}

// The references point into Parse's result and its count. Each table needs a new reader, since
// `row` has to start at 0.
struct TableReader {
    SpreadsheetWorksheet& sheet;
    std::string& error;
    size_t& cellCount;
    long row = 0;  // rows read so far

    bool Rows(const pugi::xml_node& parent) {
        for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
            const std::string_view name = node.name();
            if (name == "table:table-row") {
                if (!Row(node)) return false;
            } else if (name == "table:table-row-group" || name == "table:table-header-rows" ||
                       name == "table:table-rows") {
                // The same reader goes on inside the group, so row numbers continue across group
                // borders.
                if (!Rows(node)) return false;
            }
        }
        return true;
    }

    bool Row(const pugi::xml_node& rowNode) {
        const long repeat = Repeat(rowNode, "table:number-rows-repeated");
        // Holds one copy of the row; it is built once and then stamped out for each repeat.
        std::vector<SpreadsheetCell> cells;
        long column = 0;
        for (pugi::xml_node cell = rowNode.first_child(); cell; cell = cell.next_sibling()) {
            const std::string_view name = cell.name();
            // Cells covered by a merged one still take up columns, so they have to be counted.
            if (name != "table:table-cell" && name != "table:covered-table-cell") continue;
            const long columns = Repeat(cell, "table:number-columns-repeated");
            std::string value = CellValue(cell);
            // Empty cells only move the column on, so a long repeated filler at the end of a row
            // costs nothing.
            if (!value.empty()) {
                for (long c = 0; c < columns; ++c) {
                    if (cellCount + cells.size() >= OpenDocumentSheets::kMaxCells) return TooBig();
                    // The row number is filled in below. With 2 columns passed and a repeat of 3,
                    // the cells get columns 3, 4 and 5.
                    cells.push_back({0, static_cast<int>(column + c + 1), value});
                }
            }
            column = std::min(column + columns, kMaxIndex);
        }
        if (!cells.empty()) {
            for (long r = 0; r < repeat; ++r) {
                if (row + r >= kMaxIndex) break;
                // A whole row is added at a time, so the sum may reach kMaxCells exactly but not
                // pass it.
                if (cellCount + cells.size() > OpenDocumentSheets::kMaxCells) return TooBig();
                // Copied by value, because the next repeat needs `cells` intact.
                for (SpreadsheetCell cell : cells) {
                    cell.row = static_cast<int>(row + r + 1);
                    sheet.cells.push_back(std::move(cell));
                }
                cellCount += cells.size();
            }
        }
        // Empty rows move the position on too, so later rows keep their true numbers.
        row = std::min(row + repeat, kMaxIndex);
        return true;
    }

    bool TooBig() {
        error = "the spreadsheet has more than " + std::to_string(OpenDocumentSheets::kMaxCells) + " cells";
        return false;
    }
};

}  // namespace

SpreadsheetFetch OpenDocumentSheets::Parse(std::string_view xml) {
    SpreadsheetFetch fetch;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        fetch.error = std::string("not readable as XML: ") + parsed.description() + " at byte " +
                      std::to_string(parsed.offset);
        return fetch;
    }
    pugi::xml_node root = doc.document_element();
    const pugi::xml_node spreadsheet = root.child("office:body").child("office:spreadsheet");
    if (!spreadsheet) {
        fetch.error = "not an OpenDocument spreadsheet (no office:spreadsheet body)";
        return fetch;
    }
    size_t cellCount = 0;
    for (pugi::xml_node table = spreadsheet.child("table:table"); table;
         table = table.next_sibling("table:table")) {
        SpreadsheetWorksheet& sheet = fetch.worksheets.emplace_back();
        sheet.title = table.attribute("table:name").value();
        TableReader reader{sheet, fetch.error, cellCount};
        if (!reader.Rows(table)) {
            // TooBig has already written the message through the reader's reference to
            // fetch.error.
            fetch.worksheets.clear();
            return fetch;
        }
    }
    if (fetch.worksheets.empty()) fetch.error = "the spreadsheet has no worksheets";
    return fetch;
}

SpreadsheetFetch OpenDocumentSheets::ParsePackage(std::string_view zip) {
    ZipArchive archive(zip);
    std::optional<std::string> content = archive.Read("content.xml");
    if (!content) {
        SpreadsheetFetch fetch;
        fetch.error = archive.Error();
        return fetch;
    }
    SpreadsheetFetch fetch = Parse(*content);
    if (!fetch.ok()) fetch.error = "content.xml: " + fetch.error;
    return fetch;
}

}  // namespace platform
