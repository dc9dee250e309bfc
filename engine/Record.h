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
// Include this only from .cpp files that save or load: it brings in nlohmann/json.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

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

// The mismatches of one read: one line per field, up to a limit, then a summary.
class ReadLog {
public:
    explicit ReadLog(std::string_view context) : context_(context) {}
    ~ReadLog();
    ReadLog(const ReadLog&) = delete;
    ReadLog& operator=(const ReadLog&) = delete;

    void Mismatch(const PathStep* at, std::string_view expected, JsonType found);
    void Mismatch(const PathStep* at, std::string_view expected, std::string_view found);
    void NotAnObject(JsonType found);

private:
    std::string_view context_;
    int lines_ = 0;
    int suppressed_ = 0;
};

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

    // Parses a text that must hold a JSON object (same error rules as above).
    static bool ParseObject(std::string_view text, nlohmann::json& out, std::string* error,
                            std::string_view context = "Record");

    // Compact text; strings that are not valid UTF-8 get U+FFFD in place of the bad bytes
    // (logged) rather than failing the whole save.
    static std::string Dump(const nlohmann::ordered_json& json, std::string_view context = "Record");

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
