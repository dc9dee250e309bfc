/*
 * Checks the strict way of reading and writing records, where the first bad value stops the work
 * and is returned as an error with its path instead of being logged. Text goes through
 * ParseStrict, which rejects repeated keys, into an ordered JSON value; ReadStrict then fills a
 * record through its Fields list, and WriteStrict goes the other way. A codecs object can be
 * passed along to give chosen types a JSON form of their own, while other fields take the general
 * path. The tests compare error strings in full, so wording and paths are part of what is kept.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/Record.h"
#include "engine/VectorCodecs.h"

using engine::RecordJson;
using Json = nlohmann::ordered_json;

namespace {

enum class Shape : int { round = 0, square = 1, star = 2 };
// The argument is there to pick the overload for this enumeration; its value is not used. The
// position of a name is the number of its member, so star must stay third to match 2.
constexpr std::array<std::string_view, 3> EnumNames(Shape) {
    return {"round", "square", "star"};
}

enum class Plain : int { a = 0, b = 1 };  // no names: integers only

struct Part {
    std::string id;
    int count = 0;
    template <class V>
    void Fields(V& v) {
        // Not every visitor has Required: the strict ones enforce it, while the save writer takes
        // a plain field. The requires test makes one Fields list work with both, because the
        // branch that does not fit is never compiled.
        if constexpr (requires { v.Required("id", id); }) {
            v.Required("id", id);
        } else {
            v("id", id);
        }
        v("count", count);
    }
};

struct Thing {
    bool on = false;
    int8_t small = 0;
    float f = 0;
    std::string name;
    Shape shape = Shape::round;
    Plain plain = Plain::a;
    std::vector<Part> parts;
    // The elements are pointers, so the reader has to create a Part for each object in the list,
    // and an empty pointer has no JSON to stand for it.
    std::vector<std::unique_ptr<Part>> owned;
    template <class V>
    void Fields(V& v) {
        v("on", on);
        v("small", small);
        v("f", f);
        v("name", name);
        v("shape", shape);
        v("plain", plain);
        v("parts", parts);
        v("owned", owned);
    }
};

// Uses EXPECT because the fatal ASSERT macros need a function that returns void. A failed parse is
// thus recorded and the caller still gets a Json to go on with.
Json Parse(std::string_view text) {
    Json json;
    std::string error;
    EXPECT_TRUE(RecordJson::ParseStrict(text, json, &error)) << error;
    return json;
}

// Starts from a new Thing for each call, so no case depends on what an earlier failed read left
// behind.
std::string StrictError(std::string_view text) {
    Thing thing;
    std::string error;
    EXPECT_FALSE(RecordJson::ReadStrict(thing, Parse(text), &error)) << text;
    return error;
}

TEST(RecordStrict, BadValuesStopWithTheirPathAndProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Paths count list elements from 0, so the second part is /parts/1. A missing id is reported
    // on the object that lacks it, an empty id on the field itself. Names match by exact case, a
    // null does not count as an empty string here, and an error at the top has no path in front.
    const Case cases[] = {
        {R"({"on": 1})", "/on: expected a boolean, found a number"},
        {R"({"small": 300})", "/small: expected an integer from -128 to 127, found 300"},
        {R"({"small": 1.5})", "/small: expected an integer, found 1.5"},
        {R"({"f": "1"})", "/f: expected a number, found a string"},
        {R"({"f": 1e39})", "/f: expected a number in the float range, found 1e+39"},
        {R"({"name": null})", "/name: expected a string, found null"},
        {R"({"nmae": "x"})", "/nmae: unknown field"},
        {R"({"shape": "Square"})", R"(/shape: unknown name "Square" (expected one of round, square, star))"},
        {R"({"shape": 3})",
         "/shape: 3 is no member: expected one of round, square, star or a number from 0 to 2"},
        {R"({"shape": true})",
         "/shape: expected one of round, square, star (a name or its number), found a boolean"},
        {R"({"plain": "a"})", "/plain: expected an integer, found a string"},
        {R"({"parts": {}})", "/parts: expected an array, found an object"},
        {R"({"parts": [{"id": "p"}, {"count": 2}]})", R"(/parts/1: missing the required field "id")"},
        {R"({"parts": [{"id": ""}]})", "/parts/0/id: must not be empty"},
        {R"({"parts": [{"id": "p", "extra": 1}]})", "/parts/0/extra: unknown field"},
        {R"({"owned": [null]})", "/owned/0: expected an object, found null"},
        {R"([])", "expected an object, found an array"},
    };
    for (const Case& c : cases) EXPECT_EQ(StrictError(c.text), c.error) << c.text;
}

TEST(RecordStrict, GoodValuesReadWithEnumNamesOrNumbersAndWriteBackByName) {
    Thing thing;
    std::string error;
    // A required field needs just to be present and not empty: the second Part gives no count,
    // keeps 0, and is later written with that 0.
    ASSERT_TRUE(RecordJson::ReadStrict(
        thing, Parse(R"({"on": true, "small": -3, "f": 0.1, "name": "<b>x</b>", "shape": "star", "plain": 1,
                  "parts": [{"id": "a", "count": 2}], "owned": [{"id": "b"}]})"),
        &error))
        << error;
    EXPECT_EQ(thing.shape, Shape::star);
    EXPECT_EQ(thing.plain, Plain::b);
    ASSERT_EQ(thing.owned.size(), 1u);
    EXPECT_EQ(thing.owned[0]->id, "b");

    Thing byNumber;
    ASSERT_TRUE(RecordJson::ReadStrict(byNumber, Parse(R"({"shape": 1})"), &error)) << error;
    EXPECT_EQ(byNumber.shape, Shape::square);

    Json out;
    ASSERT_TRUE(RecordJson::WriteStrict(thing, out, &error)) << error;
    // shape comes back as a name and plain as a number, because Plain has no EnumNames. The float
    // is written as 0.1 and not with the digits of its wider double value.
    EXPECT_EQ(out.dump(), R"({"on":true,"small":-3,"f":0.1,"name":"<b>x</b>","shape":"star","plain":1,)"
                          R"("parts":[{"id":"a","count":2}],"owned":[{"id":"b","count":0}]})");
    // The save writer keeps integers for enumerations and writes a required field plainly.
    EXPECT_EQ(RecordJson::ToJson(thing)["shape"], 2);
    EXPECT_EQ(RecordJson::ToJson(Part{"p", 1}).dump(), R"({"id":"p","count":1})");
}

TEST(RecordStrict, MissingFieldsKeepTheirDefaults) {
    Thing thing;
    thing.f = 2.5f;
    std::string error;
    // What stays is the value the record held before the read, 2.5, and not the 0 that the type
    // declares.
    ASSERT_TRUE(RecordJson::ReadStrict(thing, Parse("{}"), &error)) << error;
    EXPECT_EQ(thing.f, 2.5f);
}

// The writer refuses what the strict reader would refuse as well, so a successful write does not
// leave JSON that cannot be read back. After a refusal the tests look at the result and the error,
// not at out.
TEST(RecordStrict, WriteRefusesValuesWithoutAForm) {
    std::string error;
    Json out;
    Thing nan;
    nan.f = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(RecordJson::WriteStrict(nan, out, &error));
    EXPECT_EQ(error, "/f: not a finite number");

    Thing badEnum;
    // The cast is valid because Shape has a fixed underlying type, so it can hold 7 although no
    // member has that number.
    badEnum.shape = static_cast<Shape>(7);
    EXPECT_FALSE(RecordJson::WriteStrict(badEnum, out, &error));
    EXPECT_EQ(error, "/shape: the value 7 is no member of the enumeration");

    Thing unnamed;
    // resize adds a Part with its defaults, and its empty id is what the required field rejects.
    unnamed.parts.resize(1);
    EXPECT_FALSE(RecordJson::WriteStrict(unnamed, out, &error));
    EXPECT_EQ(error, "/parts/0/id: must not be empty");

    Thing empty;
    empty.owned.push_back(nullptr);
    EXPECT_FALSE(RecordJson::WriteStrict(empty, out, &error));
    EXPECT_EQ(error, "/owned/0: an empty entry has no JSON form");
}

// A type with a form of its own: "3/4" or the plain {"n", "d"} record.
struct Ratio {
    int n = 0;
    int d = 1;
    template <class V>
    void Fields(V& v) {
        v("n", n);
        v("d", d);
    }
};

// Gives Ratio its own JSON form. The parameter types of Read and Write decide which fields come
// here, so an int or a list takes the general path, and each Ratio inside a list still arrives one
// by one.
struct RatioCodecs {
    // The test reads this count from its own object after the read, so ReadStrict has to work on
    // the caller's codecs and not on a copy.
    int reads = 0;
    bool Read(Ratio& ratio, engine::StrictValue<RatioCodecs>& value) {
        ++reads;
        // Hands an object back to the normal Fields reading without coming through this Read
        // again, so it counts once. Errors inside keep their deeper path, such as /r/q for an
        // unknown key.
        if (value.json().is_object()) return value.ReadGeneric(ratio);
        // Must come before get_ref, which throws when the JSON value is not a string.
        if (!value.json().is_string()) return value.FailExpected("a ratio");
        const std::string& text = value.json().get_ref<const std::string&>();
        auto slash = text.find('/');
        // The message holds just the problem; the path is put in front of it on the way out,
        // giving /list/1: "x" has no "/".
        if (slash == std::string::npos) return value.Fail("\"" + text + "\" has no \"/\"");
        // For "3/4" the slash is at 1, so the first part is "3" and the part from position 2 is
        // "4".
        ratio.n = std::stoi(text.substr(0, slash));
        ratio.d = std::stoi(text.substr(slash + 1));
        return true;
    }
    // Reports a failure through problem without a path, since this method is not told where the
    // ratio sits. The writer adds the place, as in /list/0.
    bool Write(const Ratio& ratio, Json& out, std::string& problem) {
        if (ratio.d == 0) {
            problem = "a ratio over 0";
            return false;
        }
        // Uses the short form whatever was read, so {"n": 1, "d": 2} is written back as "1/2".
        out = std::to_string(ratio.n) + "/" + std::to_string(ratio.d);
        return true;
    }
};

struct Mix {
    Ratio r;
    std::vector<Ratio> list;
    int plain = 0;  // an int must not be taken for a Ratio by the codecs
    template <class V>
    void Fields(V& v) {
        v("r", r);
        v("list", list);
        v("plain", plain);
    }
};

TEST(RecordStrict, CodecsGiveChosenTypesTheirOwnForm) {
    RatioCodecs codecs;
    Mix mix;
    std::string error;
    ASSERT_TRUE(RecordJson::ReadStrict(
        mix, Parse(R"({"r": "3/4", "list": [{"n": 1, "d": 2}, "5/6"], "plain": 7})"), &error, codecs))
        << error;
    // Three calls: "3/4", the object and "5/6". The plain 7 adds none, which shows that an int was
    // not converted to a Ratio.
    EXPECT_EQ(codecs.reads, 3);
    EXPECT_EQ(mix.r.n, 3);
    EXPECT_EQ(mix.list[0].d, 2);
    EXPECT_EQ(mix.list[1].n, 5);
    EXPECT_EQ(mix.plain, 7);

    Json out;
    ASSERT_TRUE(RecordJson::WriteStrict(mix, out, &error, codecs)) << error;
    EXPECT_EQ(out.dump(), R"({"r":"3/4","list":["1/2","5/6"],"plain":7})");

    EXPECT_FALSE(RecordJson::ReadStrict(mix, Parse(R"({"list": ["1/2", "x"]})"), &error, codecs));
    EXPECT_EQ(error, R"(/list/1: "x" has no "/")");
    EXPECT_FALSE(RecordJson::ReadStrict(mix, Parse(R"({"r": {"n": 1, "q": 2}})"), &error, codecs));
    EXPECT_EQ(error, "/r/q: unknown field");
    EXPECT_FALSE(RecordJson::ReadStrict(mix, Parse(R"({"r": 5})"), &error, codecs));
    EXPECT_EQ(error, "/r: expected a ratio, found a number");

    // Needs mix.list to hold an element even after the failed reads above, because the same record
    // is used again.
    mix.list[0].d = 0;
    EXPECT_FALSE(RecordJson::WriteStrict(mix, out, &error, codecs));
    EXPECT_EQ(error, "/list/0: a ratio over 0");
}

TEST(RecordStrict, ParseFindsKeysGivenTwiceAndReportsSyntaxErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The path to a repeated key goes through lists too: /1/y/2/z is the second element of the
    // outer list, its field y, the third element there, and the key z.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "/a: the field appears twice"},
        {R"([{"x": 1}, {"y": [1, 2, {"z": 1, "z": 2}]}])", "/1/y/2/z: the field appears twice"},
        {"{\"a\": 1,\n \"b\": }",
         "not valid JSON: parse error at line 2, column 7: syntax error while parsing value "
         "- unexpected '}'; expected '[', '{', or a literal"},
        {"",
         "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected "
         "end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        Json json;
        std::string error;
        EXPECT_FALSE(RecordJson::ParseStrict(c.text, json, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // The message stays valid text when the bad bytes are what stopped the parser.
    {
        Json json;
        std::string error;
        // Columns count bytes: the bracket, the quote, "caf", the two bytes of the accented letter
        // and the space take 8, so FF is at 9. The message shows it as the characters \xFF but
        // keeps the valid letter as it is.
        EXPECT_FALSE(RecordJson::ParseStrict("[\"caf\xC3\xA9 \xFF\"]", json, &error));
        EXPECT_EQ(error,
                  "not valid JSON: parse error at line 1, column 9: syntax error while parsing value - "
                  "invalid string: ill-formed UTF-8 byte; last read: '\"caf\xC3\xA9 \\xFF'");
    }
    // Equal keys in different objects are fine, and key order is kept.
    Json json;
    std::string error;
    // A check that gathered keys over the whole text would wrongly reject the two a keys one level
    // down. The z before a also shows that keys are not sorted.
    ASSERT_TRUE(RecordJson::ParseStrict(R"({"z": {"a": 1}, "a": {"a": 2}})", json, &error)) << error;
    EXPECT_EQ(json.dump(), R"({"z":{"a":1},"a":{"a":2}})");
}

struct OneFloat {
    float v = 0;
    template <class V>
    void Fields(V& vis) {
        vis("v", v);
    }
};

TEST(RecordStrict, FloatsAreWrittenShortAndReadBackBitForBit) {
    // Widening 0.1f to a double and printing that would give 0.10000000149011612, so the shortest
    // digits that lead back to the same float are needed. A whole number such as 15 is written
    // without a decimal point.
    EXPECT_EQ(RecordJson::FloatToJson(0.1f).dump(), "0.1");
    EXPECT_EQ(RecordJson::FloatToJson(15.0f).dump(), "15");
    EXPECT_EQ(RecordJson::FloatToJson(-2.5f).dump(), "-2.5");
    EXPECT_EQ(RecordJson::FloatToJson(3.4028235e38f).dump(), "3.4028235e+38");

    std::mt19937 rng(7);
    // Without arguments the distribution spans all of uint32_t, so the loop meets subnormal, huge
    // and negative floats alike.
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 5000; ++i) {
        float f = std::bit_cast<float>(bits(rng));
        // Infinities and NaNs have no JSON number, so they are skipped and the loop compares
        // somewhat fewer than 5000 values.
        if (!std::isfinite(f)) continue;
        std::string text = RecordJson::FloatToJson(f).dump();
        OneFloat one;
        std::string error;
        ASSERT_TRUE(RecordJson::ReadStrict(one, Parse("{\"v\": " + text + "}"), &error))
            << text << " " << error;
        // Zero is written without its sign, so for -0.0f the mask clears the top bit: 0x80000000
        // becomes 0, the bits of plain zero. f == 0 holds for both zeros; other values are
        // compared with all their bits.
        ASSERT_EQ(std::bit_cast<uint32_t>(one.v), std::bit_cast<uint32_t>(f) & (f == 0 ? 0x7fffffffu : ~0u))
            << text;
    }
}

// An unknown number gives an empty name and an unknown name gives nullopt, so callers can tell a
// failed lookup without an exception.
TEST(RecordStrict, EnumNameHelpers) {
    EXPECT_EQ(engine::EnumToName(Shape::square), "square");
    EXPECT_EQ(engine::EnumToName(static_cast<Shape>(9)), "");
    EXPECT_EQ(engine::EnumFromName<Shape>("star"), Shape::star);
    EXPECT_EQ(engine::EnumFromName<Shape>("Star"), std::nullopt);
}

TEST(RecordStrict, AStrictReadLogsNothing) {
    // Has to exist before the read, or a line logged during it would be missed.
    engine::LogCapture log;
    StrictError(R"({"small": "x"})");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace

namespace {

// A sub-record and a number that may each be left out, numbers with lower bounds, a vector.
struct Bounded {
    int64_t big = 0;
    int seats = 0;
    float spacing = 1.0f;
    std::optional<float> stop;
    std::optional<Part> extra;
    glm::vec3 at{0.0f};
    template <class V>
    void Fields(V& v) {
        v("big", big);
        // AtLeast is called without the requires test that Part uses, so this record works just
        // with visitors that offer it. The bound joins the range of the type, which is why the
        // error says 0 to 2147483647.
        v.AtLeast("seats", seats, 0);
        // The bound is a double, and 0.3f is about 0.30000001, not below it, so a spacing of
        // exactly 0.3 is accepted.
        v.AtLeast("spacing", spacing, 0.3);
        // For an optional the bound applies when a value is present; an absent one stays empty and
        // passes.
        v.AtLeast("stop", stop, -90);
        v("extra", extra);
        v("at", at);
    }
};

std::string BoundedError(std::string_view text) {
    Bounded b;
    engine::VectorCodecs codecs;
    std::string error;
    EXPECT_FALSE(RecordJson::ReadStrict(b, Parse(text), &error, codecs)) << text;
    return error;
}

}  // namespace

TEST(RecordStrict, BoundsOptionalFieldsAndVectors) {
    // The first two numbers would look valid if cut to 32 bits before the check: -4294967295 would
    // become 1 and 4294967306 would become 10. The range must therefore be tested on the full
    // value. A null is an error for stop, since leaving an optional out means omitting its key.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {R"({"seats": -4294967295})", "/seats: expected an integer from 0 to 2147483647, found -4294967295"},
        {R"({"seats": 4294967306})", "/seats: expected an integer from 0 to 2147483647, found 4294967306"},
        {R"({"seats": "3"})", "/seats: expected an integer, found a string"},
        {R"({"spacing": 0.1})", "/spacing: expected a number of at least 0.3, found 0.1"},
        {R"({"spacing": 1e300})", "/spacing: expected a number in the float range, found 1e+300"},
        {R"({"stop": -91})", "/stop: expected a number of at least -90, found -91"},
        {R"({"stop": null})", "/stop: expected a number, found null"},
        {R"({"extra": {"count": 2}})", "/extra: missing the required field \"id\""},
        {R"({"at": [1, 2]})", "/at: expected [x, y, z], found 2 values"},
        {R"({"at": {"x": 1}})", "/at: expected [x, y, z], found an object"},
        {R"({"at": [1, "2", 3]})", "/at/1: expected a number, found a string"},
    };
    for (const auto& c : bad) EXPECT_EQ(BoundedError(c.text), c.error) << c.text;

    engine::VectorCodecs codecs;
    Bounded absent;
    std::string error;
    ASSERT_TRUE(RecordJson::ReadStrict(absent, Parse("{}"), &error, codecs)) << error;
    EXPECT_FALSE(absent.stop);
    EXPECT_FALSE(absent.extra);
    EXPECT_EQ(absent.spacing, 1.0f) << "an absent bounded field keeps its default";

    Bounded given;
    // 9007199254740993 is 2^53 + 1, the first positive whole number a double cannot hold. The
    // values for seats, spacing and stop sit exactly on their bounds, which shows that the bounds
    // are inclusive.
    const Json text =
        Parse(R"({"big": 9007199254740993, "seats": 0, "spacing": 0.3, "stop": -90, "extra": {"id": "x"},)"
              R"( "at": [1.5, -2, 3]})");
    ASSERT_TRUE(RecordJson::ReadStrict(given, text, &error, codecs)) << error;
    EXPECT_EQ(given.big, 9007199254740993) << "64-bit integers keep every digit";
    EXPECT_EQ(given.stop, -90.0f);
    ASSERT_TRUE(given.extra);
    EXPECT_EQ(given.extra->id, "x");
    EXPECT_EQ(given.extra->count, 0) << "a present sub-record starts from its defaults";
    EXPECT_EQ(given.at, glm::vec3(1.5f, -2.0f, 3.0f));

    // Written back as read (the sub-record with all its fields); empty optional fields are left out.
    Json out;
    ASSERT_TRUE(RecordJson::WriteStrict(given, out, &error, codecs)) << error;
    EXPECT_EQ(out.dump(),
              R"({"big":9007199254740993,"seats":0,"spacing":0.3,"stop":-90,"extra":{"id":"x","count":0},)"
              R"("at":[1.5,-2,3]})");
    // Writes into the same out as before, and the result has no stop or extra, so a write replaces
    // the old content instead of adding to it.
    ASSERT_TRUE(RecordJson::WriteStrict(absent, out, &error, codecs)) << error;
    EXPECT_EQ(out.dump(), R"({"big":0,"seats":0,"spacing":1,"at":[0,0,0]})");
    absent.at.y = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(RecordJson::WriteStrict(absent, out, &error, codecs));
    // A bad component on writing is named in the message and the path ends at the vector, while a
    // read error points to the element itself, as in /at/1.
    EXPECT_EQ(error, "/at: component 1 is not a finite number");
}
