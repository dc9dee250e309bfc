#pragma once
// Saved records list their fields once, in the order they are written:
//
//     struct ExperienceSave {
//         SuperBigFloat currentExp; int lv = 0; bool isGetReward = false;
//         template <class V> void Fields(V& v) { v("currentExp", currentExp); v("lv", lv); v("isGetReward",
//         isGetReward); }
//     };
//
// and one writer and one reader serve every record. Supported field types: bool, the
// integer types, float, double, std::string, enums (as their integer), nested records
// (anything with a Fields member) and std::vector of any of these. A listed field of any
// other type is left out, both ways.
//
// Reading overwrites the existing record: fields missing from the text keep their values,
// nested records are overwritten in place (same objects, so listeners stay attached),
// lists are rebuilt, unknown fields are ignored, and a value of the wrong type keeps the
// field as it was and is logged with its JSON path.
//
// Design data that ships with the game is read strictly instead (ReadStrict, further down):
// the first problem stops the read with its path, unknown fields are errors, enumerations
// may be written by member name, and a codec object can give chosen types a JSON form of
// their own. WriteStrict writes the form ReadStrict reads.
//
// Include this only from .cpp files that save or load: it brings in nlohmann/json.

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// An enumeration with member names for data files: a function found by argument-dependent
// lookup returns the names indexed by value (the members must be 0, 1, 2, ...):
//     enum class Kind { none, ride };
//     constexpr std::array<std::string_view, 2> EnumNames(Kind) { return {"none", "ride"}; }
// Saves keep writing enumerations as integers; strict reads accept either form.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e, size_t i) {
    { EnumNames(e).size() } -> std::convertible_to<size_t>;
    { EnumNames(e)[i] } -> std::convertible_to<std::string_view>;
};

// The member's name; empty for a value that has none.
template <NamedEnum E>
std::string_view EnumToName(E value) {
    const auto names = EnumNames(E{});
    const auto index = static_cast<int64_t>(value);
    if (index < 0 || static_cast<uint64_t>(index) >= names.size()) return {};
    return names[static_cast<size_t>(index)];
}

// The member with exactly this name (case-sensitive), or nothing.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto names = EnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i) {
        if (std::string_view(names[i]) == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

namespace record_detail {
struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};
}  // namespace record_detail

template <class R>
concept RecordType = requires(R& record, record_detail::FieldProbe& probe) {
    record.Fields(probe);
};

namespace record_detail {

using JsonType = nlohmann::json::value_t;

// One step of the JSON path to a value, kept on the stack; turned into text only when
// something is logged, so a clean read or write never builds paths.
struct PathStep {
    const PathStep* parent = nullptr;
    const char* key = nullptr;  // a field name, or null for a list index
    size_t index = 0;
};

std::string PointerText(const PathStep* step);
std::string ParseErrorText(std::string_view text, const nlohmann::json::exception& error);

template <class T>
struct VectorTraits : std::false_type {};
template <class T, class A>
struct VectorTraits<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
constexpr bool IsSupported() {
    if constexpr (std::is_integral_v<T> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string> || std::is_enum_v<T> || RecordType<T>) {
        return true;
    } else if constexpr (VectorTraits<T>::value) {
        return IsSupported<typename VectorTraits<T>::Element>();
    } else {
        return false;
    }
}

// Counts the floats of one write that had no JSON form; logs one line at the end.
class WriteLog {
public:
    explicit WriteLog(std::string_view context) : context_(context) {}
    ~WriteLog();
    WriteLog(const WriteLog&) = delete;
    WriteLog& operator=(const WriteLog&) = delete;
    void NonFinite(const PathStep* at);

private:
    std::string_view context_;
    std::string first_;
    int count_ = 0;
};

// The first problem of a strict read or write: where it is and what is wrong.
struct StrictFailure {
    bool failed = false;
    std::string path;  // JSON pointer; empty for the top-level value
    std::string problem;

    void Set(const PathStep* at, std::string text);  // keeps the first problem only
    std::string Text() const;                        // "<path>: <problem>", or the problem at the top
};

// The mismatches of one read: one line per field, up to a limit, then a summary. A strict
// read logs nothing: its first mismatch goes to the failure and the read stops.
class ReadLog {
public:
    explicit ReadLog(std::string_view context) : context_(context) {}
    explicit ReadLog(StrictFailure& strict) : strict_(&strict) {}
    // Collects "<path>: expected ..., found ..." for each mismatch instead of logging it.
    explicit ReadLog(std::vector<std::string>& collected) : collected_(&collected) {}
    ~ReadLog();
    ReadLog(const ReadLog&) = delete;
    ReadLog& operator=(const ReadLog&) = delete;

    void Mismatch(const PathStep* at, std::string_view expected, JsonType found);
    void Mismatch(const PathStep* at, std::string_view expected, std::string_view found);
    void NotAnObject(JsonType found);
    // Strict reads only: a problem that is not a type mismatch.
    void Fail(const PathStep* at, std::string problem);
    bool Failed() const { return strict_ != nullptr && strict_->failed; }

private:
    std::string_view context_;
    StrictFailure* strict_ = nullptr;
    std::vector<std::string>* collected_ = nullptr;
    int lines_ = 0;
    int suppressed_ = 0;
};

std::string_view Describe(JsonType type);

// A JSON number in whichever form the parser kept it.
struct JsonNumber {
    JsonType type = JsonType::number_integer;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0.0;
};

template <class J>
JsonNumber NumberOf(const J& json) {
    JsonNumber n;
    n.type = json.type();
    if (json.is_number_unsigned()) {
        n.u = json.template get<uint64_t>();
    } else if (json.is_number_integer()) {
        n.i = json.template get<int64_t>();
    } else {
        n.d = json.template get<double>();
    }
    return n;
}

bool ReadSigned(const JsonNumber& n, int64_t min, int64_t max, int64_t& out, const PathStep* at,
                ReadLog& log);
bool ReadUnsigned(const JsonNumber& n, uint64_t max, uint64_t& out, const PathStep* at, ReadLog& log);
bool ReadReal(const JsonNumber& n, bool isFloat, double& out, const PathStep* at, ReadLog& log);
// ReadReal with a lower bound: "expected a number of at least <min>, found <value>".
bool ReadRealAtLeast(const JsonNumber& n, bool isFloat, double min, double& out, const PathStep* at,
                     ReadLog& log);

template <class T>
nlohmann::ordered_json WriteValue(const T& value, const PathStep* at, WriteLog& log);

class Writer {
public:
    Writer(nlohmann::ordered_json::object_t& object, const PathStep* at, WriteLog& log)
        : object_(object), at_(at), log_(log) {}

    template <class T>
    void operator()(const char* name, T& field) {
        using U = std::remove_cv_t<T>;
        if constexpr (IsSupported<U>()) {
            PathStep step{at_, name, 0};
            // Names are unique within one Fields list, so append directly instead of
            // paying ordered_map's linear search for an existing key on every field.
            object_.emplace_back(name, WriteValue<U>(field, &step, log_));
        }
    }

private:
    nlohmann::ordered_json::object_t& object_;
    const PathStep* at_;
    WriteLog& log_;
};

template <class T>
nlohmann::ordered_json WriteValue(const T& value, const PathStep* at, WriteLog& log) {
    using J = nlohmann::ordered_json;
    if constexpr (std::is_same_v<T, bool>) {
        return J(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return J(static_cast<int64_t>(value));
        } else {
            return J(static_cast<uint64_t>(value));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON has no NaN or infinity; 0 keeps the text readable.
        if (!std::isfinite(value)) {
            log.NonFinite(at);
            return J(0.0);
        }
        // The double holds the float exactly, and its shortest text reads back to that
        // same double, so the float comes back bit for bit.
        return J(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return J(value);
    } else if constexpr (std::is_enum_v<T>) {
        return WriteValue(static_cast<std::underlying_type_t<T>>(value), at, log);
    } else if constexpr (RecordType<T>) {
        J object = J::object();
        Writer writer(object.template get_ref<J::object_t&>(), at, log);
        // Fields is shared with the reader and so not const; the writer only reads.
        const_cast<T&>(value).Fields(writer);
        return object;
    } else {
        J array = J::array();
        auto& items = array.template get_ref<J::array_t&>();
        items.reserve(value.size());
        size_t index = 0;
        for (const auto& element : value) {
            PathStep step{at, nullptr, index++};
            items.push_back(WriteValue<typename T::value_type>(element, &step, log));
        }
        return array;
    }
}

// A boolean or a number, the same for the lenient and the strict reader: the type must
// match, and an integer must fit its field exactly.
template <class T, class J>
void ReadScalar(T& field, const J& json, const PathStep* at, ReadLog& log) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) {
            field = json.template get<bool>();
        } else {
            log.Mismatch(at, "a boolean", json.type());
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number()) {
            log.Mismatch(at, "an integer", json.type());
            return;
        }
        if constexpr (std::is_signed_v<T>) {
            int64_t v = 0;
            if (ReadSigned(NumberOf(json), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v,
                           at, log)) {
                field = static_cast<T>(v);
            }
        } else {
            uint64_t v = 0;
            if (ReadUnsigned(NumberOf(json), std::numeric_limits<T>::max(), v, at, log))
                field = static_cast<T>(v);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            log.Mismatch(at, "a number", json.type());
            return;
        }
        double v = 0.0;
        if (ReadReal(NumberOf(json), std::is_same_v<T, float>, v, at, log)) field = static_cast<T>(v);
    }
}

template <class T, class J>
void ReadValue(T& field, const J& json, const PathStep* at, ReadLog& log);

template <class J>
class Reader {
public:
    Reader(const J& object, const PathStep* at, ReadLog& log) : object_(object), at_(at), log_(log) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (IsSupported<T>() && !std::is_const_v<T>) {
            auto it = object_.find(name);
            if (it == object_.end()) return;
            PathStep step{at_, name, 0};
            ReadValue(field, *it, &step, log_);
        }
    }

private:
    const J& object_;
    const PathStep* at_;
    ReadLog& log_;
};

template <class T, class J>
void ReadValue(T& field, const J& json, const PathStep* at, ReadLog& log) {
    if constexpr (std::is_arithmetic_v<T>) {
        ReadScalar(field, json, at, log);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) {
            field = json.template get_ref<const std::string&>();
        } else if (json.is_null()) {
            field.clear();
        } else {
            log.Mismatch(at, "a string", json.type());
        }
    } else if constexpr (std::is_enum_v<T>) {
        auto raw = static_cast<std::underlying_type_t<T>>(field);
        ReadValue(raw, json, at, log);
        field = static_cast<T>(raw);
    } else if constexpr (RecordType<T>) {
        if (json.is_object()) {
            Reader<J> reader(json, at, log);
            field.Fields(reader);
        } else {
            log.Mismatch(at, "an object", json.type());
        }
    } else {
        if (!json.is_array()) {
            log.Mismatch(at, "an array", json.type());
            return;
        }
        T rebuilt;
        rebuilt.reserve(json.size());
        size_t index = 0;
        for (const auto& item : json) {
            PathStep step{at, nullptr, index++};
            typename T::value_type element{};
            ReadValue(element, item, &step, log);
            rebuilt.push_back(std::move(element));
        }
        field = std::move(rebuilt);
    }
}

}  // namespace record_detail

// ---- Strict reading and writing (design data) ----
//
// A record marks a field that a strict read insists on (present, and not empty for a text)
// by calling `Required` on visitors that have it; the save visitors do not, so they see a
// plain field:
//     if constexpr (requires { v.Required("uniqueID", uniqueID); }) v.Required("uniqueID", uniqueID);
//     else v("uniqueID", uniqueID);
// A number with a lower bound is read by `AtLeast` ("expected an integer from 0 to 2147483647,
// found -3"; "expected a number of at least 0.3, found 0.1"):
//     v.AtLeast("seats", seats, 0);
// A std::optional field is empty when absent from the text and read as its element when
// present (a sub-record starts from its own defaults); the writer leaves an empty one out.

// The codecs object of a strict read or write gives chosen field types a JSON form of their
// own (say, an amount that may also be written as a text, or a reference to another table
// entry written as that entry's identifier). It handles a type T when it has
//     bool Read(T& field, engine::StrictValue<Codecs>& value);
//     bool Write(const T& field, nlohmann::ordered_json& out, std::string& problem);
// Read reports its problem through `value` (Fail, FailExpected) and returns false; Write
// returns false with the problem. Read's parameter decides: a T& binds only T (and classes
// derived from it), so implicit conversions never pull a field into the wrong codec.
struct NoCodecs {};

template <class P>
class StrictValue;

namespace record_detail {

using OrderedJson = nlohmann::ordered_json;

template <class>
constexpr bool kAlwaysFalse = false;

template <class T>
struct UniquePtrTraits : std::false_type {};
template <class T>
struct UniquePtrTraits<std::unique_ptr<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct OptionalTraits : std::false_type {};
template <class T>
struct OptionalTraits<std::optional<T>> : std::true_type {
    using Element = T;
};

// A number with a lower bound (the strict reader's AtLeast); the upper bound is the type's.
// An integer is read wide first, so a value far past either end is named, never wrapped.
template <class T, class M>
void StrictReadAtLeast(T& field, const OrderedJson& json, const PathStep* at, ReadLog& log, M min) {
    static_assert((std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool>) ||
                      std::is_floating_point_v<T>,
                  "AtLeast reads signed integers and floating-point numbers");
    if constexpr (std::is_integral_v<T>) {
        if (!json.is_number()) {
            log.Mismatch(at, "an integer", json.type());
            return;
        }
        int64_t v = 0;
        if (ReadSigned(NumberOf(json), static_cast<int64_t>(min), std::numeric_limits<T>::max(), v, at, log))
            field = static_cast<T>(v);
    } else {
        if (!json.is_number()) {
            log.Mismatch(at, "a number", json.type());
            return;
        }
        // The bound stays a double, so 0.3 is named as written, not as the float nearest it.
        double v = 0.0;
        if (ReadRealAtLeast(NumberOf(json), std::is_same_v<T, float>, static_cast<double>(min), v, at, log))
            field = static_cast<T>(v);
    }
}

template <class T, class P>
void StrictReadValue(T& field, const OrderedJson& json, const PathStep* at, ReadLog& log, P& codecs);
template <class T, class P>
void StrictReadGeneric(T& field, const OrderedJson& json, const PathStep* at, ReadLog& log, P& codecs);

void FailEnumName(const PathStep* at, ReadLog& log, std::string_view found,
                  const std::vector<std::string_view>& names);
void FailEnumNumber(const PathStep* at, ReadLog& log, int64_t found,
                    const std::vector<std::string_view>& names);
void FailEnumType(const PathStep* at, ReadLog& log, JsonType found,
                  const std::vector<std::string_view>& names);

template <class E>
std::vector<std::string_view> NameList() {
    const auto names = EnumNames(E{});
    std::vector<std::string_view> list;
    list.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) list.emplace_back(names[i]);
    return list;
}

}  // namespace record_detail

template <class P, class T>
concept CodecReads = requires(P& codecs, T& field, StrictValue<P>& value) {
    { codecs.Read(field, value) } -> std::same_as<bool>;
};

// One value of a strict read, as a codec's Read sees it.
template <class P>
class StrictValue {
public:
    StrictValue(const nlohmann::ordered_json& json, const record_detail::PathStep* at,
                record_detail::ReadLog& log, P& codecs)
        : json_(json), at_(at), log_(log), codecs_(codecs) {}

    const nlohmann::ordered_json& json() const { return json_; }
    P& codecs() { return codecs_; }

    // Stops the read with this problem at this value's path; returns false.
    bool Fail(std::string problem) {
        log_.Fail(at_, std::move(problem));
        return false;
    }
    // "expected <what>, found <the value's JSON type>"; returns false.
    bool FailExpected(std::string_view what) {
        log_.Mismatch(at_, what, json_.type());
        return false;
    }
    // Reads this value by the built-in rules (the fields of a record, a number, ...), not by
    // the codec, so a codec can fall back to the plain form of its own type.
    template <class T>
    bool ReadGeneric(T& value) {
        record_detail::StrictReadGeneric(value, json_, at_, log_, codecs_);
        return !log_.Failed();
    }

private:
    const nlohmann::ordered_json& json_;
    const record_detail::PathStep* at_;
    record_detail::ReadLog& log_;
    P& codecs_;
};

namespace record_detail {

// The field names of one record, for finding unknown keys.
class FieldNames {
public:
    template <class T>
    void operator()(const char* name, T&) {
        names_.push_back(name);
    }
    template <class T>
    void Required(const char* name, T&) {
        names_.push_back(name);
    }
    template <class T, class M>
    void AtLeast(const char* name, T&, M) {
        names_.push_back(name);
    }
    bool Has(std::string_view key) const {
        for (const char* name : names_) {
            if (key == name) return true;
        }
        return false;
    }

private:
    std::vector<const char*> names_;
};

template <class P>
class StrictReader {
public:
    StrictReader(const OrderedJson& object, const PathStep* at, ReadLog& log, P& codecs)
        : object_(object), at_(at), log_(log), codecs_(codecs) {}

    template <class T>
    void operator()(const char* name, T& field) {
        Read(name, field, false);
    }
    template <class T>
    void Required(const char* name, T& field) {
        Read(name, field, true);
    }
    // A number (or an optional one) that must be at least `min` (give a double bound as
    // written: 0.3, not 0.3f).
    template <class T, class M>
    void AtLeast(const char* name, T& field, M min) {
        if (log_.Failed()) return;
        auto it = object_.find(name);
        if (it == object_.end()) return;
        PathStep step{at_, name, 0};
        if constexpr (OptionalTraits<T>::value) {
            typename OptionalTraits<T>::Element value{};
            StrictReadAtLeast(value, *it, &step, log_, min);
            if (!log_.Failed()) field = value;
        } else {
            StrictReadAtLeast(field, *it, &step, log_, min);
        }
    }

private:
    template <class T>
    void Read(const char* name, T& field, bool isRequired) {
        if (log_.Failed()) return;
        auto it = object_.find(name);
        if (it == object_.end()) {
            if (isRequired) log_.Fail(at_, std::string("missing the required field \"") + name + "\"");
            return;
        }
        PathStep step{at_, name, 0};
        StrictReadValue(field, *it, &step, log_, codecs_);
        if constexpr (std::is_same_v<T, std::string>) {
            if (isRequired && !log_.Failed() && field.empty()) log_.Fail(&step, "must not be empty");
        }
    }

    const OrderedJson& object_;
    const PathStep* at_;
    ReadLog& log_;
    P& codecs_;
};

template <class R, class P>
void StrictReadRecord(R& record, const OrderedJson& json, const PathStep* at, ReadLog& log, P& codecs) {
    // Unknown keys first: they are almost always typos, and the typo explains the rest.
    FieldNames names;
    record.Fields(names);
    for (const auto& [key, value] : json.template get_ref<const OrderedJson::object_t&>()) {
        if (!names.Has(key)) {
            PathStep step{at, key.c_str(), 0};
            log.Fail(&step, "unknown field");
            return;
        }
    }
    StrictReader<P> reader(json, at, log, codecs);
    record.Fields(reader);
}

template <class E>
void StrictReadEnum(E& field, const OrderedJson& json, const PathStep* at, ReadLog& log) {
    const auto names = EnumNames(E{});
    if (json.is_string()) {
        const auto& text = json.template get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i) {
            if (std::string_view(names[i]) == text) {
                field = static_cast<E>(i);
                return;
            }
        }
        FailEnumName(at, log, text, NameList<E>());
    } else if (json.is_number()) {
        int64_t v = 0;
        if (!ReadSigned(NumberOf(json), std::numeric_limits<int64_t>::min(),
                        std::numeric_limits<int64_t>::max(), v, at, log)) {
            return;
        }
        if (v < 0 || static_cast<uint64_t>(v) >= names.size()) {
            FailEnumNumber(at, log, v, NameList<E>());
            return;
        }
        field = static_cast<E>(v);
    } else {
        FailEnumType(at, log, json.type(), NameList<E>());
    }
}

template <class T, class P>
void StrictReadValue(T& field, const OrderedJson& json, const PathStep* at, ReadLog& log, P& codecs) {
    if constexpr (CodecReads<P, T>) {
        StrictValue<P> value(json, at, log, codecs);
        if (!codecs.Read(field, value) && !log.Failed()) log.Fail(at, "could not be read");
    } else {
        StrictReadGeneric(field, json, at, log, codecs);
    }
}

template <class T, class P>
void StrictReadGeneric(T& field, const OrderedJson& json, const PathStep* at, ReadLog& log, P& codecs) {
    if constexpr (std::is_arithmetic_v<T>) {
        ReadScalar(field, json, at, log);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) {
            field = json.template get_ref<const std::string&>();
        } else {
            log.Mismatch(at, "a string", json.type());
        }
    } else if constexpr (NamedEnum<T>) {
        StrictReadEnum(field, json, at, log);
    } else if constexpr (std::is_enum_v<T>) {
        auto raw = static_cast<std::underlying_type_t<T>>(field);
        StrictReadGeneric(raw, json, at, log, codecs);
        if (!log.Failed()) field = static_cast<T>(raw);
    } else if constexpr (RecordType<T>) {
        if (json.is_object()) {
            StrictReadRecord(field, json, at, log, codecs);
        } else {
            log.Mismatch(at, "an object", json.type());
        }
    } else if constexpr (VectorTraits<T>::value) {
        if (!json.is_array()) {
            log.Mismatch(at, "an array", json.type());
            return;
        }
        T rebuilt;
        rebuilt.reserve(json.size());
        size_t index = 0;
        for (const auto& item : json) {
            PathStep step{at, nullptr, index++};
            typename T::value_type element{};
            StrictReadValue(element, item, &step, log, codecs);
            if (log.Failed()) return;
            rebuilt.push_back(std::move(element));
        }
        field = std::move(rebuilt);
    } else if constexpr (UniquePtrTraits<T>::value) {
        auto element = std::make_unique<typename UniquePtrTraits<T>::Element>();
        StrictReadValue(*element, json, at, log, codecs);
        if (!log.Failed()) field = std::move(element);
    } else if constexpr (OptionalTraits<T>::value) {
        // Present: read as its element (a sub-record starts from its defaults); absent, the
        // reader never comes here and the field stays empty.
        typename OptionalTraits<T>::Element element{};
        StrictReadValue(element, json, at, log, codecs);
        if (!log.Failed()) field = std::move(element);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "this field type has no strict JSON form; give the codecs a Read/Write");
    }
}

template <class T, class P>
OrderedJson StrictWriteValue(const T& value, const PathStep* at, StrictFailure& failure, P& codecs);

template <class P>
class StrictWriter {
public:
    StrictWriter(OrderedJson::object_t& object, const PathStep* at, StrictFailure& failure, P& codecs)
        : object_(object), at_(at), failure_(failure), codecs_(codecs) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if (failure_.failed) return;
        // An empty optional field is left out, as the reader leaves it empty when it is absent.
        if constexpr (OptionalTraits<std::remove_cv_t<T>>::value) {
            if (!field) return;
        }
        PathStep step{at_, name, 0};
        object_.emplace_back(name, StrictWriteValue<std::remove_cv_t<T>>(field, &step, failure_, codecs_));
    }
    template <class T, class M>
    void AtLeast(const char* name, T& field, M) {
        (*this)(name, field);
    }
    // What the strict reader insists on, the writer does not write either.
    template <class T>
    void Required(const char* name, T& field) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, std::string>) {
            if (!failure_.failed && field.empty()) {
                PathStep step{at_, name, 0};
                failure_.Set(&step, "must not be empty");
                return;
            }
        }
        (*this)(name, field);
    }

private:
    OrderedJson::object_t& object_;
    const PathStep* at_;
    StrictFailure& failure_;
    P& codecs_;
};

// The shortest text that reads back to the same float ("0.1", not 0.10000000149011612);
// whole values as integers.
OrderedJson ShortFloatJson(float value);

template <class T, class P>
OrderedJson StrictWriteValue(const T& value, const PathStep* at, StrictFailure& failure, P& codecs) {
    using J = OrderedJson;
    if constexpr (CodecReads<P, T>) {
        J out;
        std::string problem;
        if (!codecs.Write(value, out, problem)) {
            failure.Set(at, std::move(problem));
            return J();
        }
        return out;
    } else if constexpr (std::is_same_v<T, bool>) {
        return J(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return J(static_cast<int64_t>(value));
        } else {
            return J(static_cast<uint64_t>(value));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            failure.Set(at, "not a finite number");
            return J();
        }
        if constexpr (std::is_same_v<T, float>) {
            return ShortFloatJson(value);
        } else {
            return J(static_cast<double>(value));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        return J(value);
    } else if constexpr (NamedEnum<T>) {
        std::string_view name = EnumToName(value);
        if (name.empty()) {
            failure.Set(at, "the value " + std::to_string(static_cast<int64_t>(value)) +
                                " is no member of the enumeration");
            return J();
        }
        return J(std::string(name));
    } else if constexpr (std::is_enum_v<T>) {
        return StrictWriteValue(static_cast<std::underlying_type_t<T>>(value), at, failure, codecs);
    } else if constexpr (RecordType<T>) {
        J object = J::object();
        StrictWriter<P> writer(object.template get_ref<J::object_t&>(), at, failure, codecs);
        // Fields is shared with the reader and so not const; the writer only reads.
        const_cast<T&>(value).Fields(writer);
        return object;
    } else if constexpr (VectorTraits<T>::value) {
        J array = J::array();
        auto& items = array.template get_ref<J::array_t&>();
        items.reserve(value.size());
        size_t index = 0;
        for (const auto& element : value) {
            if (failure.failed) break;
            PathStep step{at, nullptr, index++};
            items.push_back(StrictWriteValue<typename T::value_type>(element, &step, failure, codecs));
        }
        return array;
    } else if constexpr (UniquePtrTraits<T>::value) {
        if (!value) {
            failure.Set(at, "an empty entry has no JSON form");
            return J();
        }
        return StrictWriteValue<typename UniquePtrTraits<T>::Element>(*value, at, failure, codecs);
    } else if constexpr (OptionalTraits<T>::value) {
        if (!value) return J();  // a list's empty entry; a field's is left out by the writer
        return StrictWriteValue<typename OptionalTraits<T>::Element>(*value, at, failure, codecs);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "this field type has no strict JSON form; give the codecs a Read/Write");
    }
}

}  // namespace record_detail

class RecordJson {
public:
    // The record as JSON, fields in declaration order. `context` starts the log line
    // written when a float had no JSON form (written as 0).
    template <RecordType R>
    static nlohmann::ordered_json ToJson(const R& record, std::string_view context = "Record") {
        record_detail::WriteLog log(context);
        return record_detail::WriteValue(record, nullptr, log);
    }

    // The record as one line of JSON text without indentation.
    template <RecordType R>
    static std::string ToText(const R& record, std::string_view context = "Record") {
        return Dump(ToJson(record, context), context);
    }

    // Overwrites the record from a JSON object; false (logged, record untouched) when the
    // value is not an object. Mismatched fields are logged as "<context>: <path>: ...".
    template <RecordType R>
    static bool Overwrite(R& record, const nlohmann::json& json, std::string_view context = "Record") {
        return OverwriteFrom(record, json, context);
    }
    template <RecordType R>
    static bool Overwrite(R& record, const nlohmann::ordered_json& json,
                          std::string_view context = "Record") {
        return OverwriteFrom(record, json, context);
    }

    // Parses and overwrites. False with the record untouched when the text is not JSON
    // (the error names the line and column) or not an object; the error goes to *error,
    // or to the log when no error string is given.
    template <RecordType R>
    static bool OverwriteFromText(R& record, std::string_view text, std::string* error = nullptr,
                                  std::string_view context = "Record") {
        nlohmann::json json;
        if (!ParseObject(text, json, error, context)) return false;
        return OverwriteFrom(record, json, context);
    }

    // Overwrites the record from a JSON object without logging: each field of the wrong type
    // keeps its value and is listed in *mismatches as "<path>: expected ..., found ...".
    // False (record untouched) when the value is not an object.
    template <RecordType R>
    static bool OverwriteCollecting(R& record, const nlohmann::json& json,
                                    std::vector<std::string>& mismatches) {
        if (!json.is_object()) return false;
        record_detail::ReadLog log(mismatches);
        record_detail::Reader<nlohmann::json> reader(json, nullptr, log);
        record.Fields(reader);
        return true;
    }

    // Parses a text that must hold a JSON object (same error rules as above).
    static bool ParseObject(std::string_view text, nlohmann::json& out, std::string* error,
                            std::string_view context = "Record");

    // Compact text; strings that are not valid UTF-8 get U+FFFD in place of the bad bytes
    // (logged) rather than failing the whole save.
    static std::string Dump(const nlohmann::ordered_json& json, std::string_view context = "Record");

    // Strict read for data that ships with the game: the value must fit `value`'s type
    // exactly (no unknown fields, no wrong types, enumerations by member name or number,
    // required fields present). Stops at the first problem with *error =
    // "<JSON pointer>: <problem>" (the problem alone for the top-level value). On failure
    // `value` may be partly overwritten, so read into a fresh value and keep it on success.
    template <class T, class P>
    static bool ReadStrict(T& value, const nlohmann::ordered_json& json, std::string* error, P& codecs) {
        record_detail::StrictFailure failure;
        {
            record_detail::ReadLog log(failure);
            record_detail::StrictReadValue(value, json, nullptr, log, codecs);
        }
        if (!failure.failed) return true;
        if (error != nullptr) *error = failure.Text();
        return false;
    }
    template <class T>
    static bool ReadStrict(T& value, const nlohmann::ordered_json& json, std::string* error) {
        NoCodecs codecs;
        return ReadStrict(value, json, error, codecs);
    }

    // The form ReadStrict reads: enumerations by name, floats in their shortest text, the
    // codecs' types by the codecs. False (with the path) for a value that has no such form:
    // a float that is not finite, an enumeration value without a name, an empty pointer.
    template <class T, class P>
    static bool WriteStrict(const T& value, nlohmann::ordered_json& out, std::string* error, P& codecs) {
        record_detail::StrictFailure failure;
        nlohmann::ordered_json json = record_detail::StrictWriteValue(value, nullptr, failure, codecs);
        if (failure.failed) {
            if (error != nullptr) *error = failure.Text();
            return false;
        }
        out = std::move(json);
        return true;
    }
    template <class T>
    static bool WriteStrict(const T& value, nlohmann::ordered_json& out, std::string* error) {
        NoCodecs codecs;
        return WriteStrict(value, out, error, codecs);
    }

    // Parses any JSON value, keeping the order of object keys. False with *error for a text
    // that is not JSON ("not valid JSON: parse error at line 3, column 5: ...") or that has
    // a key twice in one object ("/levels/2/capacity: the field appears twice").
    static bool ParseStrict(std::string_view text, nlohmann::ordered_json& out, std::string* error);

    // A float as its shortest JSON number ("0.1", and "15" for a whole value), reading back
    // to the same float; what WriteStrict writes for floats.
    static nlohmann::ordered_json FloatToJson(float value) { return record_detail::ShortFloatJson(value); }

    // Indented text (2 spaces) with a final line break, for files people read and diff.
    // False with *error when a text is not valid UTF-8.
    static bool DumpPretty(const nlohmann::ordered_json& json, std::string& out, std::string* error);

private:
    template <RecordType R, class J>
    static bool OverwriteFrom(R& record, const J& json, std::string_view context) {
        record_detail::ReadLog log(context);
        if (!json.is_object()) {
            log.NotAnObject(json.type());
            return false;
        }
        record_detail::Reader<J> reader(json, nullptr, log);
        record.Fields(reader);
        return true;
    }
};

}  // namespace engine
