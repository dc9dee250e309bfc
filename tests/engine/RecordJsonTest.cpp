/*
 * Checks how records become JSON and how JSON is read over records that already hold values. The
 * records list their saved members in a Fields template, and that one list serves both directions:
 * RecordJson::ToText and ToJson write it, OverwriteFromText and Overwrite read into it. The reader
 * is lenient: a field with a wrong value keeps what it had, a line goes to the log, and the read
 * still returns true. Text that does not parse, or that has no object at the top, returns false
 * and changes nothing. LogCapture collects the log lines, which the tests compare as exactly as
 * the field values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Record.h"

using engine::LogCapture;
using engine::RecordJson;

namespace {

// Shaped like the game's big-number amount: a float mantissa and a magnitude step.
struct Amount {
    // The tests fill this with brace lists such as {5.0f, 1}, so the member order is part of their
    // meaning, and a member left out of the list takes its default.
    float value = 0.0f;
    int notation = 0;
    int listeners = 0;  // not saved: stands in for the change event hanging on the object
    template <class V>
    void Fields(V& v) {
        // The string is the JSON key and the order of these calls is the order of the written
        // keys. A member not passed to the visitor is neither written nor touched by a read.
        v("value", value);
        v("notation", notation);
    }
};

struct Small {
    bool a = false;
    std::string b;
    Amount c;
    std::vector<Amount> d;
    // V stands for whichever visitor walks the record, so reading and writing share this list and
    // cannot disagree about names.
    template <class V>
    void Fields(V& v) {
        v("a", a);
        v("b", b);
        v("c", c);
        v("d", d);
    }
};

// Has a gap between 1 and 5, so a round trip of pier shows that the number itself is stored and
// not a position in the list.
enum class Kind : int { none = 0, ride = 1, pier = 5 };

struct Entry {
    std::string uid;
    int rank = 0;
    // Left out of Fields on purpose: a list element that comes back with 0 here was newly made,
    // while one that kept 42 would have been reused.
    int notSaved = 0;
    template <class V>
    void Fields(V& v) {
        v("uid", uid);
        v("rank", rank);
    }
};

// One member for each kind of value the visitors must handle, so a field type that stops working
// shows up in the round trip test.
struct Everything {
    bool flag = false;
    int lv = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    // int8_t is a character type in C++, so this checks that it is written as the number 0 and not
    // as a character.
    int8_t tiny = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string text;
    Kind kind = Kind::none;
    Amount amount;
    std::vector<Entry> entries;
    std::vector<int> ints;
    // The elements of vector<bool> are proxy objects that cannot bind to a bool&, so a list reader
    // needs another way to fill them than for the other lists.
    std::vector<bool> flags;
    std::vector<std::vector<float>> grid;
    std::function<void()> callback;  // no JSON form: left out both ways
    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("lv", lv);
        v("big", big);
        v("huge", huge);
        v("tiny", tiny);
        v("f", f);
        v("d", d);
        v("text", text);
        v("kind", kind);
        v("amount", amount);
        v("entries", entries);
        v("ints", ints);
        v("flags", flags);
        v("grid", grid);
        v("callback", callback);
    }
};

// Returns the bit pattern, because == calls -0.0f and 0.0f equal and would hide a lost sign.
// memcpy is the well-defined way to look at the bytes of a float as an integer.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Compares whole strings, so key order, spacing and the form of each default are all fixed: a
// float zero is 0.0, an enumeration is its number, and callback has no key at all.
TEST(RecordJson, NewRecordIsWrittenInDeclarationOrder) {
    EXPECT_EQ(RecordJson::ToText(Small{}), R"({"a":false,"b":"","c":{"value":0.0,"notation":0},"d":[]})");
    Everything e;
    EXPECT_EQ(RecordJson::ToText(e),
              R"({"flag":false,"lv":0,"big":0,"huge":0,"tiny":0,"f":0.0,"d":0.0,"text":"","kind":0,)"
              R"("amount":{"value":0.0,"notation":0},"entries":[],"ints":[],"flags":[],"grid":[]})");
}

TEST(RecordJson, EveryFieldTypeRoundTrips) {
    Everything out;
    out.flag = true;
    // The integer limits show that no value passes through a double on the way, since a double
    // holds 53 bits exactly and int64_t and uint64_t maxima need 63 and 64.
    out.lv = std::numeric_limits<int>::min();
    out.big = std::numeric_limits<int64_t>::max();
    out.huge = std::numeric_limits<uint64_t>::max();
    out.tiny = -128;
    out.f = 0.1f;
    out.d = 1.0 / 3.0;
    // Covers characters that JSON must escape (quote, backslash, newline) and a two-byte UTF-8
    // character.
    out.text = "quote \" backslash \\ newline \n caf\xC3\xA9";
    out.kind = Kind::pier;
    out.amount = {123.456f, 4};
    out.entries = {{"ST00", 3}, {"BR00", 1}};
    out.ints = {1, -2, 3};
    out.flags = {true, false, true};
    // An empty inner list between two filled ones must keep its place, or the rows after it would
    // move up.
    out.grid = {{1.5f}, {}, {2.25f, -0.0f}};

    // Starts from defaults that differ from out in the scalar fields, so a field the reader
    // skipped cannot pass by chance.
    Everything in;
    std::string error;
    ASSERT_TRUE(RecordJson::OverwriteFromText(in, RecordJson::ToText(out), &error)) << error;
    EXPECT_EQ(in.flag, true);
    EXPECT_EQ(in.lv, out.lv);
    EXPECT_EQ(in.big, out.big);
    EXPECT_EQ(in.huge, out.huge);
    EXPECT_EQ(in.tiny, -128);
    EXPECT_EQ(Bits(in.f), Bits(out.f));
    EXPECT_EQ(in.d, out.d);
    EXPECT_EQ(in.text, out.text);
    EXPECT_EQ(in.kind, Kind::pier);
    EXPECT_EQ(Bits(in.amount.value), Bits(out.amount.value));
    EXPECT_EQ(in.amount.notation, 4);
    ASSERT_EQ(in.entries.size(), 2u);
    EXPECT_EQ(in.entries[1].uid, "BR00");
    EXPECT_EQ(in.entries[1].rank, 1);
    EXPECT_EQ(in.ints, out.ints);
    EXPECT_EQ(in.flags, out.flags);
    EXPECT_EQ(in.grid, out.grid);
    EXPECT_EQ(RecordJson::ToText(in), RecordJson::ToText(out));

    // The JSON object (not only the text) reads back too.
    Everything again;
    ASSERT_TRUE(RecordJson::Overwrite(again, RecordJson::ToJson(out)));
    EXPECT_EQ(RecordJson::ToText(again), RecordJson::ToText(out));
}

TEST(RecordJson, FloatsReadBackBitForBit) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The edges come first: the largest float, the smallest normal and subnormal ones, and
    // negative zero. 16777217 is 2^24 + 1, which a float cannot hold, so that entry is really
    // 16777216.
    std::vector<float> values = {std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 -0.0f,
                                 16777217.0f,
                                 3.4028235e38f};
    while (values.size() < 5000) {
        uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Random bits also form infinities and NaNs. They are dropped because the writer replaces
        // them with 0, so they could not come back with the same bits.
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        Amount out{f, 0}, in;
        ASSERT_TRUE(RecordJson::OverwriteFromText(in, RecordJson::ToText(out)));
        ASSERT_EQ(Bits(in.value), Bits(f)) << RecordJson::ToText(out);
    }
    // A float written elsewhere in its shortest form, just above the largest float as a double.
    Amount in;
    // A plain check against the largest float would reject this number. The reader has to accept
    // it because it still rounds to that float, whereas 1e39 is refused as out of range.
    ASSERT_TRUE(RecordJson::OverwriteFromText(in, R"({"value":3.4028235e38})"));
    EXPECT_EQ(in.value, std::numeric_limits<float>::max());
}

TEST(RecordJson, ReadOverwritesInPlaceKeepsMissingFieldsAndRebuildsLists) {
    Everything record;
    record.lv = 9;
    record.text = "kept";
    record.amount = {5.0f, 1};
    record.amount.listeners = 3;
    record.entries = {{"A", 1}, {"B", 2}, {"C", 3}};
    record.entries[0].notSaved = 42;
    // Held to prove that the nested record is filled where it stands. Code that keeps a pointer or
    // a listener on it depends on that.
    const Amount* amountAddress = &record.amount;

    LogCapture log;
    // The amount object gives just value, so notation stays 1. The entries list gives one element,
    // so the three old ones go, and the new one has an empty uid instead of the old "A".
    ASSERT_TRUE(RecordJson::OverwriteFromText(
        record, R"({"amount":{"value":2.5},"entries":[{"rank":7}],"unknown":{"x":[1,2]},"lv":10})"));
    EXPECT_TRUE(log.lines().empty()) << "unknown fields are ignored quietly";
    EXPECT_EQ(&record.amount, amountAddress);
    EXPECT_EQ(record.amount.listeners, 3) << "the same object, not a replacement";
    EXPECT_EQ(record.amount.value, 2.5f);
    EXPECT_EQ(record.amount.notation, 1) << "missing inside a nested record: kept";
    EXPECT_EQ(record.lv, 10);
    EXPECT_EQ(record.text, "kept");
    ASSERT_EQ(record.entries.size(), 1u);
    EXPECT_EQ(record.entries[0].uid, "") << "list elements start from a new element";
    EXPECT_EQ(record.entries[0].rank, 7);
    EXPECT_EQ(record.entries[0].notSaved, 0);
}

// The lines are compared in full, so they fix the wording as well as the path. A range in the
// message comes from the field's type: 200 does not fit tiny, whose limits are -128 and 127.
TEST(RecordJson, WrongTypesKeepTheFieldAndAreLoggedWithTheirPath) {
    struct Case {
        const char* text;
        const char* line;  // after "Save data: "
    };
    const Case cases[] = {
        {R"({"lv":"3"})", "/lv: expected an integer, found a string; kept the current value"},
        {R"({"lv":2.5})", "/lv: expected an integer, found 2.5; kept the current value"},
        {R"({"lv":3000000000})",
         "/lv: expected an integer from -2147483648 to 2147483647, found 3000000000; kept the current value"},
        {R"({"lv":true})", "/lv: expected an integer, found a boolean; kept the current value"},
        {R"({"tiny":200})", "/tiny: expected an integer from -128 to 127, found 200; kept the current value"},
        {R"({"huge":-1})",
         "/huge: expected an integer from 0 to 18446744073709551615, found -1; kept the current value"},
        {R"({"big":1e19})",
         "/big: expected an integer from -9223372036854775808 to 9223372036854775807, found 1e+19; kept the "
         "current value"},
        {R"({"flag":1})", "/flag: expected a boolean, found a number; kept the current value"},
        {R"({"f":1e39})", "/f: expected a number in the float range, found 1e+39; kept the current value"},
        {R"({"f":"1"})", "/f: expected a number, found a string; kept the current value"},
        {R"({"text":5})", "/text: expected a string, found a number; kept the current value"},
        {R"({"kind":"pier"})", "/kind: expected an integer, found a string; kept the current value"},
        {R"({"amount":[1]})", "/amount: expected an object, found an array; kept the current value"},
        {R"({"amount":null})", "/amount: expected an object, found null; kept the current value"},
        {R"({"entries":{"uid":"x"}})",
         "/entries: expected an array, found an object; kept the current value"},
        {R"({"amount":{"notation":"x"}})",
         "/amount/notation: expected an integer, found a string; kept the current value"},
        {R"({"grid":[[1],[2,"x"]]})", "/grid/1/1: expected a number, found a string; kept the current value"},
    };
    for (const Case& c : cases) {
        Everything record;
        // Each value differs from its default, so a field that was reset instead of kept changes
        // the text compared below.
        record.lv = 4;
        record.tiny = 5;
        record.huge = 6;
        record.big = 7;
        record.flag = true;
        record.f = 1.5f;
        record.d = 2.5;
        record.text = "t";
        record.kind = Kind::ride;
        record.amount = {8.0f, 9};
        record.entries = {{"E", 1}};
        const std::string before = RecordJson::ToText(record);

        // Made anew for each case, so the comparison sees the one line that this case logs and
        // would catch a second.
        LogCapture log;
        // Returns true although the field is wrong: one bad value must not cost the player the
        // rest of the save.
        ASSERT_TRUE(RecordJson::OverwriteFromText(record, c.text, nullptr, "Save data")) << c.text;
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("Save data: ") + c.line}) << c.text;
        if (std::string(c.text).find("grid") != std::string::npos) {
            // A bad list element is the new element's default; the rest of the list is read.
            ASSERT_EQ(record.grid.size(), 2u);
            // In [[1],[2,"x"]] the bad element has no earlier value to keep, so it stays as the 0
            // of a new element. Dropping it would shift the positions of those after it.
            EXPECT_EQ(record.grid[1], (std::vector<float>{2.0f, 0.0f}));
        } else {
            EXPECT_EQ(RecordJson::ToText(record), before) << c.text;
        }
    }
}

// JSON text has no way to spell infinity, so this case can arise just from a JSON value built in
// memory, which is why it goes through Overwrite.
TEST(RecordJson, InfinityInABuiltJsonIsRefused) {
    Everything record;
    record.d = 2.5;
    LogCapture log;
    // A list holding one pair whose first part is a string becomes an object, here with the single
    // key d.
    nlohmann::json json = {{"d", std::numeric_limits<double>::infinity()}};
    ASSERT_TRUE(RecordJson::Overwrite(record, json, "Save data"));
    EXPECT_EQ(record.d, 2.5);
    EXPECT_TRUE(log.Contains("Save data: /d: expected a finite number, found inf; kept the current value"));
}

TEST(RecordJson, NullTextReadsAsEmptyAndEachReadLogsItsOwnFields) {
    Everything record;
    record.text = "old";
    LogCapture log;
    // A null is accepted for a string and empties it without a log line, so the two lines counted
    // come from lv and f.
    ASSERT_TRUE(RecordJson::OverwriteFromText(record, R"({"text":null,"lv":"x","f":"y"})"));
    EXPECT_EQ(record.text, "");
    EXPECT_EQ(log.lines().size(), 2u);
    ASSERT_TRUE(RecordJson::OverwriteFromText(record, R"({"lv":"x"})"));
    EXPECT_EQ(log.lines().size(), 3u) << "a new read logs again";

    // A badly damaged list does not flood the log.
    log.Clear();
    std::string many = R"({"ints":[)";
    // The comma is left out before the first element, where i is 0, which keeps the list valid
    // JSON.
    for (int i = 0; i < 50; ++i) many += std::string(i ? "," : "") + "\"x\"";
    many += "]}";
    ASSERT_TRUE(RecordJson::OverwriteFromText(record, many, nullptr, "Save data"));
    // With 50 bad elements, the first 20 get a line each and one closing line counts the other 30,
    // which makes 21. The list still ends up with 50 zeros.
    ASSERT_EQ(log.lines().size(), 21u);
    EXPECT_EQ(log.lines().back(),
              "Save data: 30 more fields had values of the wrong type and kept their current values");
    EXPECT_EQ(record.ints, std::vector<int>(50, 0));
}

TEST(RecordJson, TextThatIsNotAJsonObjectLeavesTheRecordUntouched) {
    struct Case {
        const char* text;
        const char* error;  // the start of the error
    };
    // The record must stay whole even when good fields come first: in the 1e400 case lv is 1
    // before the overflow, yet the record keeps 3. Parsing therefore has to finish before any
    // field is written. In the trailing case the column is 12 because "tr" still fits the literal
    // true and the "a" does not.
    const Case cases[] = {
        {"{\"lv\":1,\n  \"text\": oops}", "not valid JSON: parse error at line 2, column 11: "},
        {"{\"lv\":1", "not valid JSON: parse error at line 1, column 8: "},
        {"", "not valid JSON: parse error at line 1, column 1: "},
        {"{\"lv\":1} trailing", "not valid JSON: parse error at line 1, column 12: "},
        {"{\"lv\":1, \"d\":1e400}", "not valid JSON: number overflow parsing '1e400' (at byte 18)"},
        {"[1,2]", "expected a JSON object at the top level, found an array"},
        {"\"text\"", "expected a JSON object at the top level, found a string"},
    };
    for (const Case& c : cases) {
        Everything record;
        record.lv = 3;
        std::string error;
        EXPECT_FALSE(RecordJson::OverwriteFromText(record, c.text, &error)) << c.text;
        // rfind with position 0 tests whether the error begins with the expected text, so the
        // parser's own wording after it is left open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(record.lv, 3);
    }
    // Without an error string the error is logged under the context.
    LogCapture log;
    Everything record;
    EXPECT_FALSE(RecordJson::OverwriteFromText(record, "[]", nullptr, "Save data"));
    EXPECT_TRUE(log.Contains("Save data: expected a JSON object at the top level, found an array"));
    EXPECT_FALSE(RecordJson::Overwrite(record, nlohmann::json::array(), "Save data"));
    // One line from each of the two refused reads: text and ready JSON follow the same rule for
    // the top level.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(RecordJson, NonFiniteFloatsAreWrittenAsZeroWithOneLogLine) {
    Small record;
    record.c.value = std::numeric_limits<float>::quiet_NaN();
    // The second bad float sits at /d/1/value. The log names the first path, /c/value, and counts
    // this one as "1 more", so a write gives one line however many floats are bad.
    record.d = {{1.0f, 0}, {std::numeric_limits<float>::infinity(), 2}};
    LogCapture log;
    EXPECT_EQ(RecordJson::ToText(record, "Save data"),
              R"({"a":false,"b":"","c":{"value":0.0,"notation":0},"d":[{"value":1.0,"notation":0},)"
              R"({"value":0.0,"notation":2}]})");
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "Save data: /c/value: a float that is not a finite number was written as 0 (and 1 more)"});
}

TEST(RecordJson, BrokenUtf8InATextStillGivesValidJson) {
    Small record;
    record.b = "ok\xC3";  // cut in the middle of a character
    LogCapture log;
    std::string text = RecordJson::ToText(record);
    // The lone lead byte C3 becomes EF BF BD, the UTF-8 form of the replacement character U+FFFD,
    // so the text can be parsed again.
    EXPECT_EQ(text, "{\"a\":false,\"b\":\"ok\xEF\xBF\xBD\",\"c\":{\"value\":0.0,\"notation\":0},\"d\":[]}");
    EXPECT_EQ(log.lines().size(), 1u);
    Small back;
    EXPECT_TRUE(RecordJson::OverwriteFromText(back, text));
}

}  // namespace
