/*
 * Turns the bytes of an .xlsx package into titled worksheets of non-empty cells, or into a result
 * that holds only an error text. A Reader serves one parse: it finds the workbook part through the
 * root relationships, reads that part's own relationships, loads the shared strings, then walks
 * the sheets in workbook order and reads the cells of each worksheet. The strings have to be in
 * place before the first cell, because cells refer to them by index. Steps that can fail return
 * false with error_ set, and Run turns that into a fresh result, dropping the worksheets read so
 * far.
 */
#include "platform/OfficeOpenXmlSheets.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/XmlNames.h"
#include "platform/ZipArchive.h"

namespace platform {

namespace {

using xmlnames::Child;
using xmlnames::Local;
using xmlnames::Next;

// The relationship id of a <sheet>, whatever the relationships namespace is called.
const char* RelationshipId(const pugi::xml_node& sheet) {
    // The colon is required so that an unprefixed id attribute is passed over.
    for (pugi::xml_attribute a = sheet.first_attribute(); a; a = a.next_attribute())
        if (std::strchr(a.name(), ':') != nullptr && Local(a.name()) == "id") return a.value();
    return "";
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// "_x000D_" stands for a character that XML cannot carry plainly.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        // The whole form takes seven characters: underscore and x, four hex digits at i + 2 to i +
        // 5, and the closing underscore at i + 6.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            const auto [end, ec] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            // from_chars stops at the first character that is not a hex digit, so the end has to
            // be checked too; "_x0Dzz_" stays as plain text.
            if (ec == std::errc() && end == text.data() + i + 6) {
                // The code is written as UTF-8. Four hex digits reach at most 0xFFFF, so three
                // bytes are the longest form; 0xE9 becomes C3 A9.
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                // Together with the loop's own ++i this skips all seven characters, so a decoded
                // underscore is not scanned again: "_x005F_x000D_" gives the literal text
                // "_x000D_".
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a shared or inline string: its own <t>, or its runs' <t>s; phonetic runs
// are not part of the text.
std::string StringItem(const pugi::xml_node& item) {
    std::string text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        const std::string_view name = Local(child.name());
        if (name == "t") text += child.text().get();
        if (name == "r") text += Child(child, "t").text().get();
    }
    return Unescape(text);
}

// "0.10000000000000001" -> "0.1", "1E6" -> "1000000": the shortest exact form, written out in
// full except for very large or very small magnitudes, as office suites store numbers.
std::string Number(std::string_view raw) {
    double value = 0;
    const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    // Text that is not a number from end to end, or does not fit a double, is passed on unchanged.
    if (ec != std::errc() || end != raw.data() + raw.size()) return std::string(raw);
    const double magnitude = std::fabs(value);
    // Zero and magnitudes from 1e-4 up to, but not including, 1e16 are written out in full;
    // 0.00005 becomes "5e-05".
    const std::chars_format format = magnitude != 0 && (magnitude < 1e-4 || magnitude >= 1e16)
                                         ? std::chars_format::scientific
                                         : std::chars_format::fixed;
    char buffer[400];
    const auto [out, ec2] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    if (ec2 != std::errc()) return std::string(raw);
    return std::string(buffer, out);
}

// "xl/workbook.xml" gives "xl/"; the slash is kept so that a name can be appended directly, and a
// part at the top level gives an empty folder.
std::string Folder(std::string_view part) {
    const size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relationship target resolved against its source part's folder, or none when it
// climbs out of the archive.
std::optional<std::string> Resolve(std::string_view folder, std::string_view target) {
    // A leading slash counts from the package root; otherwise the folder goes in front, so "xl/"
    // with "../docs/a.xml" ends up as "docs/a.xml".
    std::string joined = !target.empty() && target[0] == '/' ? std::string(target.substr(1))
                                                             : std::string(folder) + std::string(target);
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t slash = joined.find('/', start);
        if (slash == std::string::npos) slash = joined.size();
        const std::string piece = joined.substr(start, slash - start);
        if (piece == "..") {
            // With nothing left to pop, the path would climb above the root.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = slash + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string path;
    for (const std::string& piece : parts) path += (path.empty() ? "" : "/") + piece;
    return path;
}

// The type is kept as written and compared only by its ending, so the same kind of relationship is
// recognised under different namespace prefixes.
struct Relationship {
    std::string type;
    std::string target;  // resolved
};

// Use one Reader for each file and call Run once: the strings and the cell count build up and are
// not reset.
class Reader {
public:
    explicit Reader(std::string_view zip) : archive_(zip) {}

    SpreadsheetFetch Run() {
        SpreadsheetFetch fetch;
        if (!archive_.IsOpen()) return Fail(archive_.Error());
        const std::string workbookPart = WorkbookPart();
        // WorkbookPart returns a path even when the root relationships could not be read, so
        // error_ is what shows the failure here.
        if (!error_.empty()) return Fail(error_);
        pugi::xml_document workbook;
        if (!Load(workbookPart, workbook)) return Fail(error_);
        std::map<std::string, Relationship> relationships;
        if (!Relationships(workbookPart, relationships)) return Fail(error_);
        for (const auto& [id, rel] : relationships) {
            // Only parts of this type are loaded. A workbook without one goes on with an empty
            // string table.
            if (EndsWith(rel.type, "/sharedStrings") && !SharedStrings(rel.target)) return Fail(error_);
        }
        const pugi::xml_node sheets = Child(Child(workbook, "workbook"), "sheets");
        if (!sheets) return Fail(workbookPart + ": not a workbook (no sheets)");
        for (pugi::xml_node sheet = Child(sheets, "sheet"); sheet; sheet = Next(sheet, "sheet")) {
            const auto rel = relationships.find(RelationshipId(sheet));
            if (rel == relationships.end())
                return Fail(workbookPart + ": the sheet \"" + sheet.attribute("name").value() +
                            "\" has no relationship \"" + RelationshipId(sheet) + "\"");
            // Chart sheets and dialog sheets hold no cells.
            if (!EndsWith(rel->second.type, "/worksheet")) continue;
            // Tested before adding, and after other kinds of sheet are skipped, so exactly
            // kMaxWorksheets worksheets are still accepted.
            if (fetch.worksheets.size() >= OfficeOpenXmlSheets::kMaxWorksheets)
                return Fail("the workbook has more than " +
                            std::to_string(OfficeOpenXmlSheets::kMaxWorksheets) + " worksheets");
            // The reference stays valid while Cells fills it, since the vector next grows in a
            // later round of the loop.
            SpreadsheetWorksheet& worksheet = fetch.worksheets.emplace_back();
            worksheet.title = sheet.attribute("name").value();
            if (!Cells(rel->second.target, worksheet)) return Fail(error_);
        }
        if (fetch.worksheets.empty()) return Fail("the workbook has no worksheets");
        return fetch;
    }

private:
    static SpreadsheetFetch Fail(std::string error) {
        SpreadsheetFetch fetch;
        fetch.error = std::move(error);
        return fetch;
    }

    bool Load(const std::string& part, pugi::xml_document& doc) {
        std::optional<std::string> bytes = archive_.Read(part);
        if (!bytes) {
            error_ = archive_.Error();
            return false;
        }
        // load_buffer makes its own copy, so the document outlives `bytes`.
        const pugi::xml_parse_result parsed = doc.load_buffer(bytes->data(), bytes->size());
        if (!parsed) {
            error_ = part + ": not readable as XML: " + parsed.description() + " at byte " +
                     std::to_string(parsed.offset);
            return false;
        }
        return true;
    }

    // The package's main part, named by its root relationships.
    std::string WorkbookPart() {
        // Used when the package has no root relationships or none of them names a main document.
        // It is also returned after a read failure, with error_ set.
        const std::string fallback = "xl/workbook.xml";
        if (!archive_.Contains("_rels/.rels")) return fallback;
        std::map<std::string, Relationship> root;
        if (!Relationships("", root)) return fallback;
        for (const auto& [id, rel] : root)
            if (EndsWith(rel.type, "/officeDocument")) return rel.target;
        return fallback;
    }

    // The relationships of `part` ("" for the package itself), by id.
    bool Relationships(const std::string& part, std::map<std::string, Relationship>& out) {
        // For "xl/workbook.xml" this leads to "xl/_rels/workbook.xml.rels", and for "" to
        // "_rels/.rels".
        const std::string folder = Folder(part);
        const std::string name = part.substr(folder.size());
        const std::string relsPart = folder + "_rels/" + name + ".rels";
        // A part without relationships is no error; `out` is simply left as it was.
        if (!archive_.Contains(relsPart)) return true;
        pugi::xml_document doc;
        if (!Load(relsPart, doc)) return false;
        const pugi::xml_node root = Child(doc, "Relationships");
        for (pugi::xml_node rel = Child(root, "Relationship"); rel; rel = Next(rel, "Relationship")) {
            // External targets are not parts of the archive, so they must not go through Resolve,
            // which could refuse them and fail the whole file.
            if (std::string_view(rel.attribute("TargetMode").value()) == "External") continue;
            const std::optional<std::string> target = Resolve(folder, rel.attribute("Target").value());
            if (!target) {
                error_ = relsPart + ": the target \"" + rel.attribute("Target").value() +
                         "\" is outside the package";
                return false;
            }
            // Should an id occur twice, the later relationship replaces the earlier one.
            out[rel.attribute("Id").value()] = {rel.attribute("Type").value(), *target};
        }
        return true;
    }

    bool SharedStrings(const std::string& part) {
        pugi::xml_document doc;
        if (!Load(part, doc)) return false;
        const pugi::xml_node sst = Child(doc, "sst");
        // Empty items are stored as well: a string's position is its index, and skipping one would
        // shift all that follow.
        for (pugi::xml_node si = Child(sst, "si"); si; si = Next(si, "si"))
            strings_.push_back(StringItem(si));
        return true;
    }

    bool Cells(const std::string& part, SpreadsheetWorksheet& worksheet) {
        pugi::xml_document doc;
        if (!Load(part, doc)) return false;
        const pugi::xml_node data = Child(Child(doc, "worksheet"), "sheetData");
        int row = 0;
        for (pugi::xml_node rowNode = Child(data, "row"); rowNode; rowNode = Next(rowNode, "row")) {
            // Rows and cells may leave out their numbers: then they follow the one before.
            const pugi::xml_attribute r = rowNode.attribute("r");
            // A row numbered 5 followed by one without a number gives rows 5 and 6.
            if (r) {
                const int n = r.as_int(0);
                if (n < 1 || n > OfficeOpenXmlSheets::kMaxRow)
                    return Bad(part, std::string("bad row number \"") + r.value() + "\"");
                row = n;
            } else if (++row > OfficeOpenXmlSheets::kMaxRow) {
                return Bad(part, "more rows than a sheet holds");
            }
            int column = 0;
            for (pugi::xml_node c = Child(rowNode, "c"); c; c = Next(c, "c")) {
                // A copy, so that a reference naming another row moves this cell alone. The column
                // is shared with the next cells: after "C4" an unnumbered cell lands in column 4.
                int cellRow = row;
                const pugi::xml_attribute ref = c.attribute("r");
                if (ref) {
                    if (!OfficeOpenXmlSheets::ParseReference(ref.value(), cellRow, column))
                        return Bad(part, std::string("bad cell reference \"") + ref.value() + "\"");
                } else if (++column > OfficeOpenXmlSheets::kMaxColumn) {
                    return Bad(part, "more columns than a sheet holds");
                }
                std::string value;
                if (!Value(c, value)) return Bad(part, error_);
                // Skipped before the limit is tested, so empty cells do not count towards it.
                if (value.empty()) continue;
                if (cellCount_ >= OfficeOpenXmlSheets::kMaxCells)
                    return Bad(part, "the workbook has more than " +
                                         std::to_string(OfficeOpenXmlSheets::kMaxCells) + " cells");
                ++cellCount_;
                worksheet.cells.push_back({cellRow, column, std::move(value)});
            }
        }
        return true;
    }

    // Leaves `value` empty for a cell without content, which Cells then skips; false means error_
    // is set.
    bool Value(const pugi::xml_node& c, std::string& value) {
        const std::string_view type = c.attribute("t").value();
        const char* v = Child(c, "v").text().get();
        if (type == "s") {
            if (*v == '\0') return true;
            size_t index = 0;
            const auto [end, ec] = std::from_chars(v, v + std::strlen(v), index);
            // The whole text must be an index into strings_: with 3 strings, 0 to 2 pass while "3"
            // and "1x" fail.
            if (ec != std::errc() || *end != '\0' || index >= strings_.size()) {
                error_ = std::string("bad shared string \"") + v + "\" (" + std::to_string(strings_.size()) +
                         " strings)";
                return false;
            }
            value = strings_[index];
        } else if (type == "inlineStr") {
            value = StringItem(Child(c, "is"));
        } else if (type == "b") {
            // Anything but "0" counts as true.
            if (*v != '\0') value = std::string_view(v) == "0" ? "false" : "true";
        } else if (type == "str" || type == "e" || type == "d") {
            value = Unescape(v);
        } else {
            if (*v != '\0') value = Number(v);
        }
        return true;
    }

    bool Bad(const std::string& part, const std::string& what) {
        // The joined text is complete before it is assigned, so `what` may be error_ itself, as
        // Cells passes it.
        error_ = part + ": " + what;
        return false;
    }

    ZipArchive archive_;
    std::vector<std::string> strings_;
    // Runs on over all worksheets, so kMaxCells limits the whole workbook.
    size_t cellCount_ = 0;
    std::string error_;
};

}  // namespace

bool OfficeOpenXmlSheets::ParseReference(std::string_view reference, int& row, int& column) {
    size_t i = 0;
    long c = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3) {
        // Base 26 with A as 1 and no zero digit. "XFD" goes 24, then 24 * 26 + 6 = 630, then 630 *
        // 26 + 4 = 16384, which is just kMaxColumn.
        c = c * 26 + (reference[i] - 'A' + 1);
        ++i;
    }
    // Refuses a missing column or row, a column too far right and a leading zero, which also rules
    // out row 0. A fourth letter fails the digit test below.
    if (i == 0 || c > kMaxColumn || i == reference.size() || reference[i] == '0') return false;
    long r = 0;
    for (; i < reference.size(); ++i) {
        if (reference[i] < '0' || reference[i] > '9') return false;
        r = r * 10 + (reference[i] - '0');
        // Tested after each digit, so a long run of digits cannot overflow r.
        if (r > kMaxRow) return false;
    }
    // Written only on success; on failure the caller's row and column keep their values.
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return true;
}

SpreadsheetFetch OfficeOpenXmlSheets::Parse(std::string_view zip) {
    return Reader(zip).Run();
}

}  // namespace platform
