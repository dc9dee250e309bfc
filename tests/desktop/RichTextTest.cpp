/*
 * Checks how rich text markup is split into runs of uniform style. A table of inputs and expected
 * runs goes through one test, which parses each input at a base size of 40 and compares text,
 * size, colour and bold run by run. Valid tags change the style until they close, while unknown or
 * malformed opening tags stay in the text as written. A second test covers colour parsing with
 * alpha, tag stripping and bold passed in from outside.
 */
#include <gtest/gtest.h>

#include "app/desktop/render/RichText.h"

using desktop::RichText;
using desktop::TextRun;

namespace {

// Runs written compactly: text, size, colour as "#rrggbb" or "" for the Text's own colour.
struct Expected {
    std::string text;
    float size;
    std::string color;
    bool bold = false;
};

std::string Hex(const TextRun& r) {
    if (!r.color) return "";
    char buf[16];
    // Adding 0.5 before the cast rounds to nearest, so 165/255 comes back as a5 even if the float
    // lands just under 165. Alpha is left out, which is why "#00ff0080" is listed as "#00ff00".
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(r.color->r * 255 + 0.5f),
                  static_cast<int>(r.color->g * 255 + 0.5f), static_cast<int>(r.color->b * 255 + 0.5f));
    return buf;
}

struct Case {
    const char* name;
    const char* input;
    std::vector<Expected> runs;
};

// Percentages scale the base of 40, so 75% gives 30 and 50% gives 20. A rejected opening tag joins
// the text after it in one run, and its closing tag, now matching nothing, is dropped.
const Case kCases[] = {
    {"plain", "Hello park", {{"Hello park", 40, ""}}},
    {"percent size", "12.5<size=75%>K</size>", {{"12.5", 40, ""}, {"K", 30, ""}}},
    {"absolute size", "<size=20>small</size> big", {{"small", 20, ""}, {" big", 40, ""}}},
    {"hex colour", "<color=#FFCC00>gold</color>!", {{"gold", 40, "#ffcc00"}, {"!", 40, ""}}},
    {"short hex and alpha",
     "<color=#f00>a</color><color=#00ff0080>b</color>",
     {{"a", 40, "#ff0000"}, {"b", 40, "#00ff00"}}},
    {"named colour",
     "<color=red>x</color><color=Orange>y</color>",
     {{"x", 40, "#ff0000"}, {"y", 40, "#ffa500"}}},
    {"quoted value", "<color=\"blue\">q</color>", {{"q", 40, "#0000ff"}}},
    {"nesting restores",
     "<color=red>a<color=blue>b</color>c</color>d",
     {{"a", 40, "#ff0000"}, {"b", 40, "#0000ff"}, {"c", 40, "#ff0000"}, {"d", 40, ""}}},
    {"size inside colour", "<color=red><size=50%>k</size></color>", {{"k", 20, "#ff0000"}}},
    {"bold", "a<b>b</b>c", {{"a", 40, ""}, {"b", 40, "", true}, {"c", 40, ""}}},
    {"unclosed tag runs to the end", "<size=50%>half", {{"half", 20, ""}}},
    {"unknown tag stays", "<sprite=coin> 5", {{"<sprite=coin> 5", 40, ""}}},
    {"bad colour stays", "<color=nope>x</color>", {{"<color=nope>x", 40, ""}}},
    {"bad size stays", "<size=big>x", {{"<size=big>x", 40, ""}}},
    {"stray closing tag is dropped", "a</color>b", {{"ab", 40, ""}}},
    {"lone angle bracket", "1 < 2 > 0", {{"1 < 2 > 0", 40, ""}}},
    {"newline kept", "top\n<size=50%>bottom</size>", {{"top\n", 40, ""}, {"bottom", 20, ""}}},
};

}  // namespace

TEST(RichText, SplitsTextIntoStyledRuns) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<TextRun> runs = RichText::Parse(c.input, 40.0f, false);
        // Ends the test here on a count mismatch, since the loop indexes both lists.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size);
            EXPECT_EQ(Hex(runs[i]), c.runs[i].color);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
        }
    }
}

TEST(RichText, ColourAlphaAndPlainText) {
    auto half = RichText::ParseColor("#FF000080");
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_EQ(RichText::PlainText("<b>Lv.</b> <color=#fff>3</color><size=60%>/10</size>"), "Lv. 3/10");
    // A bold Text keeps its runs bold.
    EXPECT_TRUE(RichText::Parse("x", 10, true).front().bold);
}
