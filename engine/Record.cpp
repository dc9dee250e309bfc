/*
 * Helps read and write records as JSON. Numbers pass through range checks that write their result
 * only on success, and a value that does not fit is reported with the path to its field. ReadLog
 * sends such reports to a strict failure, a list or the log; WriteLog gathers non-finite floats
 * and reports them when it is destroyed. RecordJson parses and prints whole texts and turns the
 * JSON library's exceptions into messages.
 */
#include "engine/Record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace engine {
namespace record_detail {
namespace {

// A bad save should not flood the log; the first lines say what is wrong.
constexpr int kMaxMismatchLines = 20;

// The type tells which of u, i and d holds the value; whatever is not an integer type is printed
// from d.
std::string NumberText(const JsonNumber& n) {
    switch (n.type) {
        case JsonType::number_unsigned:
            return fmt::format("{}", n.u);
        case JsonType::number_integer:
            return fmt::format("{}", n.i);
        default:
            return fmt::format("{}", n.d);
    }
}

// Works in one pass, so the tilde written for a slash is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// 2^63 and 2^64 are exact doubles; anything at or above them does not fit.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

}  // namespace

// The words carry their article so that they fit straight into "expected ..., found ...". The
// three number types share one wording; where the value itself matters, callers pass NumberText
// instead.
std::string_view Describe(JsonType type) {
    switch (type) {
        case JsonType::null:
            return "null";
        case JsonType::object:
            return "an object";
        case JsonType::array:
            return "an array";
        case JsonType::string:
            return "a string";
        case JsonType::boolean:
            return "a boolean";
        case JsonType::number_integer:
        case JsonType::number_unsigned:
        case JsonType::number_float:
            return "a number";
        case JsonType::binary:
            return "binary data";
        case JsonType::discarded:
            return "nothing";
    }
    // Reached only by a value outside the enumeration, since each listed type returns above.
    return "an unknown value";
}

// Steps link from the innermost field to the root, so they are collected first and written in
// reverse. A step with a null key is an array element: "items", 2, "name" gives "/items/2/name". A
// null step gives "", the root itself.
std::string PointerText(const PathStep* step) {
    std::vector<const PathStep*> steps;
    for (; step != nullptr; step = step->parent) steps.push_back(step);
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        out += '/';
        out += (*it)->key != nullptr ? Escape((*it)->key) : std::to_string((*it)->index);
    }
    return out;
}

// Reports once for the whole write: three bad floats give the path of the first and "(and 2
// more)".
WriteLog::~WriteLog() {
    if (count_ == 0) return;
    std::string more = count_ > 1 ? fmt::format(" (and {} more)", count_ - 1) : std::string();
    Debug::LogError(fmt::format("{}: {}: a float that is not a finite number was written as 0{}", context_,
                                first_, more));
}

void WriteLog::NonFinite(const PathStep* at) {
    // The path is turned into text for the first bad float only; later ones just raise the count.
    if (count_++ == 0) first_ = PointerText(at);
}

// Sums up the mismatches beyond the line limit: with 25 of them, 20 were logged one by one and
// this line stands for the other 5.
ReadLog::~ReadLog() {
    if (suppressed_ > 0) {
        Debug::LogWarning(
            fmt::format("{}: {} more fields had values of the wrong type and kept their current values",
                        context_, suppressed_));
    }
}

void ReadLog::Mismatch(const PathStep* at, std::string_view expected, JsonType found) {
    Mismatch(at, expected, Describe(found));
}

// Exactly one destination gets the report: the strict failure if set, else the collecting list,
// else the log. The line limit applies to the log alone, so a list receives every mismatch.
void ReadLog::Mismatch(const PathStep* at, std::string_view expected, std::string_view found) {
    if (strict_ != nullptr) {
        strict_->Set(at, fmt::format("expected {}, found {}", expected, found));
        return;
    }
    if (collected_ != nullptr) {
        collected_->push_back(fmt::format("{}: expected {}, found {}", PointerText(at), expected, found));
        return;
    }
    if (lines_ >= kMaxMismatchLines) {
        ++suppressed_;
        return;
    }
    ++lines_;
    Debug::LogWarning(fmt::format("{}: {}: expected {}, found {}; kept the current value", context_,
                                  PointerText(at), expected, found));
}

// Chooses its destination as Mismatch does, but its log lines do not count towards the line limit.
void ReadLog::Fail(const PathStep* at, std::string problem) {
    if (strict_ != nullptr) {
        strict_->Set(at, std::move(problem));
    } else if (collected_ != nullptr) {
        collected_->push_back(fmt::format("{}: {}", PointerText(at), problem));
    } else {
        Debug::LogWarning(fmt::format("{}: {}: {}", context_, PointerText(at), problem));
    }
}

void StrictFailure::Set(const PathStep* at, std::string text) {
    // The first problem is kept; later ones, which may only follow from it, do not replace it.
    if (failed) return;
    failed = true;
    path = PointerText(at);
    problem = std::move(text);
}

std::string StrictFailure::Text() const {
    // The path is empty when the problem lies at the root, and then no colon is put in front.
    return path.empty() ? problem : path + ": " + problem;
}

namespace {

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += ", ";
        out += names[i];
    }
    return out;
}

}  // namespace

void FailEnumName(const PathStep* at, ReadLog& log, std::string_view found,
                  const std::vector<std::string_view>& names) {
    log.Fail(at, fmt::format("unknown name \"{}\" (expected one of {})", found, JoinNames(names)));
}

void FailEnumNumber(const PathStep* at, ReadLog& log, int64_t found,
                    const std::vector<std::string_view>& names) {
    // The highest number is one less than the count of names, so three names allow 0 to 2. The
    // empty list is handled apart because size() - 1 would wrap round to a huge number.
    log.Fail(at, fmt::format("{} is no member: expected one of {} or a number from 0 to {}", found,
                             JoinNames(names), names.empty() ? 0 : names.size() - 1));
}

void FailEnumType(const PathStep* at, ReadLog& log, JsonType found,
                  const std::vector<std::string_view>& names) {
    // Goes through Mismatch rather than Fail, so a value of the wrong type counts towards the line
    // limit.
    log.Mismatch(at, fmt::format("one of {} (a name or its number)", JoinNames(names)), found);
}

// For example, 0.1f is 0.10000000149011612 as a double; its shortest text is "0.1", which reads
// back to the same float, so 0.1 is written.
OrderedJson ShortFloatJson(float value) {
    // to_chars gives the shortest digits that read back to this float; as a double those
    // digits print the same way. Should the double not come back to the same float (a
    // double rounding at a tie), the exact double of the float is written instead.
    char digits[64];
    auto written = std::to_chars(digits, digits + sizeof digits, value);
    double d = static_cast<double>(value);
    if (written.ec == std::errc()) {
        double parsed = 0.0;
        auto read = std::from_chars(digits, written.ptr, parsed);
        if (read.ec == std::errc() && static_cast<float>(parsed) == value) d = parsed;
    }
    constexpr double kTwo53 = 9007199254740992.0;
    // Whole values are written without a fraction, 3.0f as 3. Below 2^53 a double holds every
    // integer exactly, and the limit also keeps the cast to int64_t defined.
    if (std::trunc(d) == d && std::fabs(d) < kTwo53) return OrderedJson(static_cast<int64_t>(d));
    return OrderedJson(d);
}

void ReadLog::NotAnObject(JsonType found) {
    Debug::LogError(fmt::format("{}: expected a JSON object at the top level, found {}; nothing was read",
                                context_, Describe(found)));
}

// On success stores the value in out and returns true; on failure reports at the given path and
// leaves out alone, so the caller's current value survives.
bool ReadSigned(const JsonNumber& n, int64_t min, int64_t max, int64_t& out, const PathStep* at,
                ReadLog& log) {
    bool fits = false;
    int64_t value = 0;
    if (n.type == JsonType::number_integer) {
        fits = n.i >= min && n.i <= max;
        value = n.i;
    } else if (n.type == JsonType::number_unsigned) {
        // An unsigned value cannot be negative, so only the upper bound is tested; this relies on
        // max not being negative and min not being above zero.
        fits = n.u <= static_cast<uint64_t>(max);
        // Clamped before the cast so that the conversion stays in range even for a number above
        // max, which fits has already ruled out.
        value = static_cast<int64_t>(std::min<uint64_t>(n.u, static_cast<uint64_t>(max)));
    } else {
        // A number written with a fraction part is accepted when it is whole: 3.0 reads as 3,
        // while 3.5 is refused.
        if (!std::isfinite(n.d) || std::trunc(n.d) != n.d) {
            log.Mismatch(at, "an integer", NumberText(n));
            return false;
        }
        // Compare in double first so the conversion below is always defined.
        fits = n.d >= -kTwo63 && n.d < kTwo63;
        // The lower bound is inclusive because -2^63 is itself an int64_t, while 2^63 is one past
        // the largest.
        if (fits) {
            value = static_cast<int64_t>(n.d);
            fits = value >= min && value <= max;
        }
    }
    if (!fits) {
        log.Mismatch(at, fmt::format("an integer from {} to {}", min, max), NumberText(n));
        return false;
    }
    out = value;
    return true;
}

// Follows the same contract as ReadSigned, with zero as the fixed lower bound.
bool ReadUnsigned(const JsonNumber& n, uint64_t max, uint64_t& out, const PathStep* at, ReadLog& log) {
    bool fits = false;
    uint64_t value = 0;
    if (n.type == JsonType::number_integer) {
        // The sign is tested first; cast to unsigned, -1 would turn into the largest value and
        // could pass as being within max.
        fits = n.i >= 0 && static_cast<uint64_t>(n.i) <= max;
        value = fits ? static_cast<uint64_t>(n.i) : 0;
    } else if (n.type == JsonType::number_unsigned) {
        fits = n.u <= max;
        value = n.u;
    } else {
        if (!std::isfinite(n.d) || std::trunc(n.d) != n.d) {
            log.Mismatch(at, "an integer", NumberText(n));
            return false;
        }
        fits = n.d >= 0 && n.d < kTwo64;
        if (fits) {
            value = static_cast<uint64_t>(n.d);
            fits = value <= max;
        }
    }
    if (!fits) {
        log.Mismatch(at, fmt::format("an integer from 0 to {}", max), NumberText(n));
        return false;
    }
    out = value;
    return true;
}

// Accepts all three number types, converting integers to double. With isFloat set, the result is
// also certain to lie within the float range; out changes only on success.
bool ReadReal(const JsonNumber& n, bool isFloat, double& out, const PathStep* at, ReadLog& log) {
    double value = n.type == JsonType::number_unsigned  ? static_cast<double>(n.u)
                   : n.type == JsonType::number_integer ? static_cast<double>(n.i)
                                                        : n.d;
    // Our JSON parser refuses numbers too large for a double (1e400: the whole text is
    // unreadable), so this only guards values that reach us some other way.
    if (!std::isfinite(value)) {
        log.Mismatch(at, "a finite number", NumberText(n));
        return false;
    }
    if (isFloat) {
        constexpr double kMax = std::numeric_limits<float>::max();
        // Up to half a step above the largest float still rounds to it (a shortest float
        // text such as 3.4028235e38 reads as a double just above it).
        constexpr double kRoundsToMax = kMax + 0x1p103 * 0.999999;
        if (std::fabs(value) > kRoundsToMax) {
            log.Mismatch(at, "a number in the float range", NumberText(n));
            return false;
        }
        // Brings an accepted overshoot back to the limit, so narrowing to float later is well
        // defined: 3.4028235e38 becomes exactly the largest float, while 3.5e38 was refused above.
        value = std::clamp(value, -kMax, kMax);
    }
    out = value;
    return true;
}

bool ReadRealAtLeast(const JsonNumber& n, bool isFloat, double min, double& out, const PathStep* at,
                     ReadLog& log) {
    // Read into a local first, so out stays unchanged when the number is valid but below the
    // bound.
    double value = 0.0;
    if (!ReadReal(n, isFloat, value, at, log)) return false;
    // The bound itself is accepted. The negated form also refuses when min is NaN, as every
    // comparison with NaN is false.
    if (!(value >= min)) {
        log.Mismatch(at, fmt::format("a number of at least {}", min), NumberText(n));
        return false;
    }
    out = value;
    return true;
}

namespace {

// Finds where a text stops being readable; only run once parsing has already failed.
class ErrorFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Each handler returns true to keep the parser going and drops what it is given; only the
    // position of the error is wanted.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse, and sax_parse then returns normally instead of throwing.
    bool parse_error(std::size_t at, const std::string&, const nlohmann::json::exception&) override {
        position = at;
        return false;
    }
    size_t position = 0;
};

std::string WithoutTag(std::string_view what) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
    if (auto tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
    constexpr size_t kMaxText = 240;
    // The library's message can quote a long stretch of the input, so it is cut to 240 bytes and
    // marked with dots.
    std::string text(what.substr(0, kMaxText));
    if (what.size() > kMaxText) text += "...";
    return text;
}

}  // namespace

std::string ParseErrorText(std::string_view text, const nlohmann::json::exception& e) {
    // Syntax errors carry their line and column; others (a number too large for a
    // double) do not, so find the byte where reading stopped.
    if (dynamic_cast<const nlohmann::json::parse_error*>(&e) != nullptr) return WithoutTag(e.what());
    ErrorFinder finder;
    // Parses the text a second time, with the finder standing in for the code that builds values,
    // so the cost falls on failed texts alone.
    nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    return fmt::format("{} (at byte {})", WithoutTag(e.what()), finder.position);
}

}  // namespace record_detail

bool RecordJson::ParseObject(std::string_view text, nlohmann::json& out, std::string* error,
                             std::string_view context) {
    // The shared way out for both failures: fills the caller's string if there is one, logs with
    // the context otherwise, and returns false so that it can be used in a return statement.
    auto fail = [&](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        } else {
            Debug::LogError(fmt::format("{}: {}", context, message));
        }
        return false;
    };
    // Parsed into a local, so out keeps its old content unless the text is valid and its top level
    // is an object.
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return fail(fmt::format("not valid JSON: {}", record_detail::ParseErrorText(text, e)));
    }
    if (!parsed.is_object()) {
        return fail(fmt::format("expected a JSON object at the top level, found {}",
                                record_detail::Describe(parsed.type())));
    }
    out = std::move(parsed);
    return true;
}

namespace {

// The parser quotes the bytes it stopped at; a bad byte in an error message would make the
// message itself bad text wherever it is shown or stored, so such bytes are spelled out.
std::string Printable(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A length left at 0 marks a byte that cannot start a character: 0x80 to 0xC1, or 0xF5 and
        // above.
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (byte < 0x80) {
            length = 1;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            // Some lead bytes narrow the range of the second byte: after E0 and F0 this refuses
            // overlong forms, after ED the surrogates, and after F4 anything above U+10FFFF.
            if (byte == 0xE0) low = 0xA0;
            if (byte == 0xED) high = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            if (byte == 0xF0) low = 0x90;
            if (byte == 0xF4) high = 0x8F;
        }
        // A sequence cut off by the end of the text is invalid; testing that here also keeps the
        // loop below from reading past the end.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Only this one byte is spelled out, and the scan goes on at the next, so good text
            // after it survives: the bytes C3 28 become "\xC3(".
            out += fmt::format("\\x{:02X}", byte);
            ++i;
        }
    }
    return out;
}

}  // namespace

// Refuses a text that repeats a key within one object, at any depth. Any JSON type is accepted at
// the top level. On failure out is untouched and the reason goes to error if given; unlike
// ParseObject, nothing is logged.
bool RecordJson::ParseStrict(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
    using J = nlohmann::ordered_json;
    // The parser keeps the last of two equal keys; a hand-edited file with a copied line
    // would then lose a value silently, so equal keys are found while parsing.
    struct Frame {
        // There is one frame per object or array still open. An object uses keys and key, the
        // latest key read; an array uses index, the element being read.
        bool isObject = false;
        std::set<std::string> keys;
        std::string key;
        size_t index = 0;
    };
    std::vector<Frame> frames;
    std::string duplicate;
    // Runs after each finished value so that an enclosing array's index moves to the next element.
    // Objects need no step, as their next key event sets the position.
    auto childDone = [&frames] {
        if (!frames.empty() && !frames.back().isObject) ++frames.back().index;
    };
    auto callback = [&](int, J::parse_event_t event, J& parsed) {
        switch (event) {
            case J::parse_event_t::object_start:
                frames.push_back(Frame{true, {}, {}, 0});
                break;
            case J::parse_event_t::array_start:
                frames.push_back(Frame{false, {}, {}, 0});
                break;
            case J::parse_event_t::key: {
                // A key arrives only inside an object, whose start has already pushed a frame.
                Frame& frame = frames.back();
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second && duplicate.empty()) {
                    // Sized in full beforehand because each step points at the one before it, and
                    // growth would move them. In {"items":[{"id":1},{"id":2,"id":3}]} the frames
                    // hold "items", index 1 and "id", which gives "/items/1/id".
                    std::vector<record_detail::PathStep> steps(frames.size());
                    for (size_t i = 0; i < frames.size(); ++i) {
                        steps[i].parent = i > 0 ? &steps[i - 1] : nullptr;
                        steps[i].key = frames[i].isObject ? frames[i].key.c_str() : nullptr;
                        steps[i].index = frames[i].index;
                    }
                    duplicate = record_detail::PointerText(&steps.back());
                }
                break;
            }
            case J::parse_event_t::object_end:
            case J::parse_event_t::array_end:
                // The closed frame goes first, so that childDone advances the array around it and
                // not the one just finished.
                frames.pop_back();
                childDone();
                break;
            case J::parse_event_t::value:
                childDone();
                break;
        }
        // True keeps the parsed value; false would make the parser leave it out of the result.
        return true;
    };
    J parsed;
    try {
        parsed = J::parse(text.begin(), text.end(), callback);
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr)
            *error = fmt::format("not valid JSON: {}", Printable(record_detail::ParseErrorText(text, e)));
        return false;
    }
    // Looked at only after the parse has succeeded, so a syntax error is reported ahead of a
    // repeated key.
    if (!duplicate.empty()) {
        if (error != nullptr) *error = Printable(duplicate) + ": the field appears twice";
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool RecordJson::DumpPretty(const nlohmann::ordered_json& json, std::string& out, std::string* error) {
    try {
        // Indents by two spaces. dump throws on invalid UTF-8 before the assignment happens, so
        // out keeps its old content on failure.
        out = json.dump(2);
    } catch (const nlohmann::json::type_error& e) {
        if (error != nullptr) *error = fmt::format("a text is not valid UTF-8 ({})", e.what());
        return false;
    }
    out += '\n';
    return true;
}

// Gives a result even for bad text, where DumpPretty refuses: it tries the strict form first and
// falls back to replacing bytes only when that throws.
std::string RecordJson::Dump(const nlohmann::ordered_json& json, std::string_view context) {
    try {
        return json.dump();
    } catch (const nlohmann::json::type_error&) {
        Debug::LogError(
            fmt::format("{}: a text was not valid UTF-8; its bad bytes were written as U+FFFD", context));
        // An indent of -1 keeps the compact one-line layout of the plain dump; only the handling
        // of bad bytes differs.
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace engine
