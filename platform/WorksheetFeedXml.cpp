/*
 * Turns one page of feed XML into plain structs. Both parsers load the text through Feed, walk the
 * entry elements by local name, and read the feed's own next link last. A failure clears what was
 * gathered and returns before next is set, so a page comes back either whole or as an error;
 * following next is left to the caller.
 */
#include "platform/WorksheetFeedXml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

#include "platform/XmlNames.h"

namespace platform {

namespace {

using xmlnames::Child;
using xmlnames::Next;

constexpr std::string_view kCellsFeedRel = "http://schemas.google.com/spreadsheets/2006#cellsfeed";

// The feed element of a page, or an error naming why there is none.
pugi::xml_node Feed(pugi::xml_document& doc, std::string_view xml, std::string& error) {
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("the feed is not readable as XML: ") + parsed.description() + " at byte " +
                std::to_string(parsed.offset);
        return {};
    }
    // The node is only a handle into `doc`, which is why the caller owns the document and keeps it
    // alive while walking.
    const pugi::xml_node feed = Child(doc, "feed");
    if (!feed) error = "not a feed (no feed element)";
    return feed;
}

std::string Link(const pugi::xml_node& node, std::string_view rel) {
    // pugixml reads a missing attribute as an empty string, so a matching link without an href
    // gives the same result as no link.
    for (pugi::xml_node link = Child(node, "link"); link; link = Next(link, "link"))
        if (rel == link.attribute("rel").value()) return link.attribute("href").value();
    return {};
}

bool Index(const pugi::xml_node& cell, const char* attribute, int& out) {
    const char* text = cell.attribute(attribute).value();
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), out);
    // The whole text must be one number from 1 to 16777216: "12a" stops at the 'a', an empty or
    // missing attribute fails to parse, and an overflowing number sets ec.
    return ec == std::errc() && *end == '\0' && out >= 1 && out <= WorksheetFeedXml::kMaxIndex;
}

}  // namespace

WorksheetFeedXml::WorksheetPage WorksheetFeedXml::ParseWorksheets(std::string_view xml) {
    WorksheetPage page;
    pugi::xml_document doc;
    const pugi::xml_node feed = Feed(doc, xml, page.error);
    if (!feed) return page;
    for (pugi::xml_node entry = Child(feed, "entry"); entry; entry = Next(entry, "entry")) {
        Entry& e = page.entries.emplace_back();
        e.title = Child(entry, "title").text().get();
        e.cellsUrl = Link(entry, kCellsFeedRel);
        if (e.cellsUrl.empty()) {
            // The message is built before the clear, because `e` refers to an element of the
            // vector being cleared.
            page.error = "the worksheet \"" + e.title + "\" has no cell feed link";
            page.entries.clear();
            return page;
        }
    }
    page.next = Link(feed, "next");
    return page;
}

WorksheetFeedXml::CellPage WorksheetFeedXml::ParseCells(std::string_view xml) {
    CellPage page;
    pugi::xml_document doc;
    const pugi::xml_node feed = Feed(doc, xml, page.error);
    if (!feed) return page;
    for (pugi::xml_node entry = Child(feed, "entry"); entry; entry = Next(entry, "entry")) {
        const pugi::xml_node cell = Child(entry, "cell");
        SpreadsheetCell c;
        if (!cell || !Index(cell, "row", c.row) || !Index(cell, "col", c.column)) {
            page.error = std::string("the cell \"") + Child(entry, "title").text().get() +
                         "\" has no row and column numbers";
            page.cells.clear();
            return page;
        }
        c.value = cell.text().get();
        // An empty cell is dropped only after its position was checked, so a bad position fails
        // the page even when the cell has no text.
        if (!c.value.empty()) page.cells.push_back(std::move(c));
    }
    // Child looks at direct children only, so links inside the entries are not mistaken for the
    // feed's.
    page.next = Link(feed, "next");
    return page;
}

}  // namespace platform
