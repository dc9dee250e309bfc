#include "data/DesignData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "data/Database.h"
#include "data/GameData.h"
#include "engine/AtomicFile.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/NumberText.h"
#include "engine/Record.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kGameDataFile = "gamedata.json";
constexpr const char* kDatabaseFolder = "database/";

// Texts of amounts are read like design-sheet cells, but a data file means the same on
// every machine: read them in the invariant culture, whatever the player's culture is.
class InvariantCulture {
public:
    InvariantCulture() : previous_(engine::Culture::Current()) {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
    }
    ~InvariantCulture() { engine::Culture::SetCurrent(previous_); }
    InvariantCulture(const InvariantCulture&) = delete;
    InvariantCulture& operator=(const InvariantCulture&) = delete;

private:
    const engine::Culture& previous_;
};

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A JSON number as an amount: through a float like the game's own conversions, or, beyond
// the float range, by steps of 1000 in double first.
SuperBigFloat AmountFromNumber(double d) {
    if (std::fabs(d) <= std::numeric_limits<float>::max()) return SuperBigFloat(static_cast<float>(d), 0);
    int notation = 0;
    while (std::fabs(d) >= 1000) {
        d /= 1000;
        ++notation;
    }
    return SuperBigFloat(static_cast<float>(d), notation);
}

Json NumberJson(double d) {
    constexpr double kTwo53 = 9007199254740992.0;
    if (std::trunc(d) == d && std::fabs(d) < kTwo53) return Json(static_cast<int64_t>(d));
    return Json(d);
}

// The data files' own forms: amounts as numbers, texts or {"value", "notation"}, and a
// ride's skins by their uniqueIDs in the skin table.
class DesignCodecs {
public:
    const std::vector<std::unique_ptr<StructuresSkinsData>>* skins = nullptr;

    bool Read(SuperBigFloat& amount, engine::StrictValue<DesignCodecs>& value) {
        const Json& json = value.json();
        SuperBigFloat read;
        if (json.is_number()) {
            read = AmountFromNumber(json.get<double>());
        } else if (json.is_string()) {
            if (!ReadText(read, json.get_ref<const std::string&>(), value)) return false;
        } else if (json.is_object()) {
            if (!value.ReadGeneric(read)) return false;
            read.NotationUpdate();
        } else {
            return value.FailExpected("an amount (a number, a text or {\"value\", \"notation\"})");
        }
        // Amounts below zero exist only at notation 0; larger ones end as -infinity.
        if (!std::isfinite(read.value)) return value.Fail("the amount is too far below zero");
        amount = read;
        return true;
    }

    bool Write(const SuperBigFloat& amount, Json& out, std::string& problem) {
        if (!std::isfinite(amount.value)) {
            problem = "an amount that is not a finite number has no form in the files";
            return false;
        }
        // From 10^15 on, where doubles stop holding every digit, the design sheet's run of digits.
        if (amount.notation >= 5) {
            if (std::optional<std::string> digits = DigitRun(amount)) {
                out = std::move(*digits);
                return true;
            }
        }
        // A plain number where it reads back to exactly this amount (1500, 2.5, 1234560000000);
        // the saved form otherwise, so that a write never changes a value.
        if (amount.notation == 0) {
            out = engine::RecordJson::FloatToJson(amount.value);
            if (ReadsBackAs(out, amount)) return true;
        } else if (amount.notation > 0) {
            // The mantissa's shortest digits, moved by the notation's powers of ten.
            const std::string text = engine::RecordJson::FloatToJson(amount.value).dump() + "e" +
                                     std::to_string(3LL * amount.notation);
            double d = 0;
            auto read = std::from_chars(text.data(), text.data() + text.size(), d);
            if (read.ec == std::errc() && read.ptr == text.data() + text.size() && std::isfinite(d)) {
                out = NumberJson(d);
                if (ReadsBackAs(out, amount)) return true;
            }
        }
        // The design sheet's run of digits, where that reads back to exactly this amount: an
        // amount read from a long cell of digits keeps that form.
        if (std::optional<std::string> digits = DigitRun(amount)) {
            out = std::move(*digits);
            return true;
        }
        out = Json::object();
        out["value"] = engine::RecordJson::FloatToJson(amount.value);
        out["notation"] = amount.notation;
        return true;
    }

    bool Read(float& number, engine::StrictValue<DesignCodecs>& value) { return value.ReadGeneric(number); }

    // A float field keeps a decimal point when whole ("2.0"), as the files always had it,
    // so that it reads apart from the integer fields beside it.
    bool Write(const float& number, Json& out, std::string& problem) {
        if (!std::isfinite(number)) {
            problem = "not a finite number";
            return false;
        }
        out = engine::RecordJson::FloatToJson(number);
        if (out.is_number_integer()) out = static_cast<double>(out.get<int64_t>());
        return true;
    }

    bool Read(StructuresSkinsData*& skin, engine::StrictValue<DesignCodecs>& value) {
        const Json& json = value.json();
        if (!json.is_string()) return value.FailExpected("a skin's uniqueID");
        const std::string& uid = json.get_ref<const std::string&>();
        if (skins != nullptr) {
            for (const auto& candidate : *skins) {
                if (candidate && candidate->uniqueID == uid) {
                    skin = candidate.get();
                    return true;
                }
            }
        }
        return value.Fail(fmt::format("no skin in structuresSkinsDatas.json has the uniqueID \"{}\"",
                                      engine::Debug::Head(uid)));
    }

    bool Write(StructuresSkinsData* const& skin, Json& out, std::string& problem) {
        if (skin == nullptr) {
            problem = "an empty skin reference has no form in the files";
            return false;
        }
        out = skin->uniqueID;
        return true;
    }

private:
    // The whole amount as decimal digits ("3090000000" for 3.09 at notation 3), when the
    // sheet's reading of that text gives the amount back exactly.
    static std::optional<std::string> DigitRun(const SuperBigFloat& amount) {
        if (amount.notation <= 0 || amount.value <= 0) return std::nullopt;
        const std::string mantissa = engine::RecordJson::FloatToJson(amount.value).dump();
        if (mantissa.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
        const size_t point = mantissa.find('.');
        std::string digits = mantissa;
        size_t whole = mantissa.size();
        if (point != std::string::npos) {
            digits.erase(point, 1);
            whole = point;
        }
        whole += static_cast<size_t>(3 * amount.notation);
        if (digits.size() > whole) return std::nullopt;
        digits.append(whole - digits.size(), '0');
        std::optional<SuperBigFloat> back;
        {
            InvariantCulture invariant;
            back = SuperBigFloat::FromString(digits);
        }
        if (!back || back->value != amount.value || back->notation != amount.notation) return std::nullopt;
        return digits;
    }

    static bool ReadsBackAs(const Json& number, const SuperBigFloat& amount) {
        SuperBigFloat back = AmountFromNumber(number.get<double>());
        return back.value == amount.value && back.notation == amount.notation;
    }

    static bool ReadText(SuperBigFloat& amount, const std::string& text,
                         engine::StrictValue<DesignCodecs>& value) {
        // Checked first so that a bad text gives this message instead of the sheet reader's log line.
        double d = 0;
        const bool isNumber = engine::NumberText::TryParseDouble(text, d, engine::Culture::Invariant());
        // A run of digits too long for a double is still an amount (the sheet reader counts
        // its digits); "Infinity", "NaN" and "1e400" are not.
        if (!isNumber || std::isnan(d) || (std::isinf(d) && !AllDigits(text))) {
            return value.Fail(
                fmt::format("expected an amount, found the text \"{}\"", engine::Debug::Head(text)));
        }
        std::optional<SuperBigFloat> parsed;
        {
            InvariantCulture invariant;
            parsed = SuperBigFloat::FromString(text);
        }
        if (!parsed)
            return value.Fail(
                fmt::format("expected an amount, found the text \"{}\"", engine::Debug::Head(text)));
        amount = *parsed;
        return true;
    }
};

std::string BaseName(const std::string& file) {
    auto slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string Problem(const std::string& file, const std::string& problem) {
    return BaseName(file) + ": " + problem;
}

// Two entries of one table with the same identifier: the second could never be found.
template <class List, class Id>
bool CheckUnique(const List& list, const char* prefix, const char* field, Id id, std::string& problem) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& uid = id(list[i]);
        if (uid.empty()) continue;
        for (size_t j = 0; j < i; ++j) {
            if (id(list[j]) == uid) {
                problem = fmt::format("{}/{}/{}: duplicate {} \"{}\" (first at {}/{})", prefix, i, field,
                                      field, engine::Debug::Head(uid), prefix, j);
                return false;
            }
        }
    }
    return true;
}

template <class T>
bool CheckTable(const T&, std::string&) {
    return true;
}
template <std::derived_from<ObjectData> T>
bool CheckTable(const std::vector<std::unique_ptr<T>>& assets, std::string& problem) {
    return CheckUnique(
        assets, "", "uniqueID", [](const std::unique_ptr<T>& a) -> const std::string& { return a->uniqueID; },
        problem);
}
bool CheckTable(const BoosterData& boosters, std::string& problem) {
    return CheckUnique(
        boosters.data, "/data", "uniqueID",
        [](const std::unique_ptr<BoosterContentData>& b) -> const std::string& { return b->uniqueID; },
        problem);
}
bool CheckTable(const std::vector<QuestData>& quests, std::string& problem) {
    return CheckUnique(
        quests, "", "uniqueID", [](const QuestData& q) -> const std::string& { return q.uniqueID; }, problem);
}
bool CheckTable(const IAPData& shop, std::string& problem) {
    return CheckUnique(
        shop.iapContents, "/iapContents", "UID",
        [](const IAPContentData& o) -> const std::string& { return o.UID; }, problem);
}

// A ride's level rows: the next row is found by its number, so numbers that do not run 1, 2,
// 3, ... make upgrades skip or cycle; a negative price would pay the player for an upgrade.
// A price of 0 is a free upgrade and stays allowed.
bool CheckTable(const std::vector<std::unique_ptr<StructuresData>>& rides, std::string& problem) {
    if (!CheckUnique(
            rides, "", "uniqueID",
            [](const std::unique_ptr<StructuresData>& r) -> const std::string& { return r->uniqueID; },
            problem)) {
        return false;
    }
    for (size_t i = 0; i < rides.size(); ++i) {
        const std::vector<StructureLevelData>& levels = rides[i]->levels;
        for (size_t k = 0; k < levels.size(); ++k) {
            const StructureLevelData& row = levels[k];
            const std::string at = fmt::format("/{}/levels/{}", i, k);
            if (row.thisLevel != static_cast<int>(k) + 1) {
                problem = fmt::format(
                    "{}/thisLevel: level {} where level {} belongs (the rows of a ride are "
                    "numbered 1, 2, 3, ...)",
                    at, row.thisLevel, k + 1);
                return false;
            }
            for (const auto& [field, price] : {std::pair<const char*, const SuperBigFloat*>{
                                                   "upgradeCostSoftCurrency", &row.upgradeCostSoftCurrency},
                                               {"upgradeCostHardCurrency", &row.upgradeCostHardCurrency},
                                               {"ticketPrice", &row.ticketPrice}}) {
                if (price->value < 0) {
                    problem = fmt::format("{}/{}: a price below zero ({})", at, field, price->ToString());
                    return false;
                }
            }
        }
    }
    return true;
}

// Visits Database::Data and reads each field from its file. The skin table is read on its
// own first, so that rides can refer to skins.
class TableReader {
public:
    TableReader(const std::map<std::string, Json>& parsed, DesignCodecs& codecs, std::string& error)
        : parsed_(parsed), codecs_(codecs), error_(error) {}

    bool failed() const { return failed_; }
    void Only(const char* name) { only_ = name; }
    void Skip(const char* name) {
        only_ = nullptr;
        skip_ = name;
    }

    template <class T>
    void operator()(const char* name, T& field) {
        if (failed_) return;
        if (only_ != nullptr && std::strcmp(name, only_) != 0) return;
        if (skip_ != nullptr && std::strcmp(name, skip_) == 0) return;
        const std::string file = kDatabaseFolder + std::string(name) + ".json";
        std::string problem;
        if (!engine::RecordJson::ReadStrict(field, parsed_.at(file), &problem, codecs_) ||
            !CheckTable(field, problem)) {
            error_ = Problem(file, problem);
            failed_ = true;
        }
    }

private:
    const std::map<std::string, Json>& parsed_;
    DesignCodecs& codecs_;
    std::string& error_;
    const char* only_ = nullptr;
    const char* skip_ = nullptr;
    bool failed_ = false;
};

class TableWriter {
public:
    TableWriter(DesignData::Texts& files, DesignCodecs& codecs, std::string& error)
        : files_(files), codecs_(codecs), error_(error) {}

    bool failed() const { return failed_; }

    template <class T>
    void operator()(const char* name, const T& field) {
        if (!failed_) Write(kDatabaseFolder + std::string(name) + ".json", field);
    }

    template <class T>
    void Write(const std::string& file, const T& value) {
        Json json;
        std::string problem;
        std::string text;
        if (!engine::RecordJson::WriteStrict(value, json, &problem, codecs_) ||
            !engine::RecordJson::DumpPretty(json, text, &problem)) {
            error_ = Problem(file, problem);
            failed_ = true;
            return;
        }
        files_[file] = std::move(text);
    }

private:
    DesignData::Texts& files_;
    DesignCodecs& codecs_;
    std::string& error_;
    bool failed_ = false;
};

struct NameList {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.push_back(kDatabaseFolder + std::string(name) + ".json");
    }
};

struct Live {
    std::unique_ptr<Database> database = std::make_unique<Database>();
    std::unique_ptr<GameData> gameData = std::make_unique<GameData>();
    bool loaded = false;
};

Live& live() {
    static Live state;
    return state;
}

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    } else {
        engine::Debug::LogError(message);
    }
    return false;
}

bool ReadFolder(const std::string& folder, DesignData::Texts& files, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return Fail(error, fmt::format("{}: the design data folder does not exist", folder));
    }
    for (const std::string& name : DesignData::FileNames()) {
        const std::string path = (std::filesystem::path(folder) / name).string();
        // Something else in the file's place (a folder, say) is not missing: the read says what it is.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            return Fail(error, Problem(name, fmt::format("the file is missing (looked for {})", path)));
        }
        std::string text;
        std::string reason;
        if (!engine::AtomicFile::Read(path, text, &reason)) return Fail(error, Problem(name, reason));
        files[name] = std::move(text);
    }
    return true;
}

bool MakeLive(std::unique_ptr<Database> database, std::unique_ptr<GameData> gameData) {
    Live& state = live();
    state.database = std::move(database);
    state.gameData = std::move(gameData);
    state.loaded = true;
    return true;
}

bool LoadTexts(const DesignData::Texts& files, std::string* error) {
    auto database = std::make_unique<Database>();
    auto gameData = std::make_unique<GameData>();
    std::string message;
    if (!DesignData::Read(files, *database, *gameData, &message)) return Fail(error, std::move(message));
    return MakeLive(std::move(database), std::move(gameData));
}

}  // namespace

const std::vector<std::string>& DesignData::FileNames() {
    static const std::vector<std::string> names = [] {
        NameList list;
        list.names.emplace_back(kGameDataFile);
        Database::Data data;
        data.Fields(list);
        return list.names;
    }();
    return names;
}

bool DesignData::Read(const Texts& files, Database& database, GameData& gameData, std::string* error) {
    for (const auto& [name, text] : files) {
        const auto& known = FileNames();
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            return Fail(error, name + ": not a design data file");
        }
    }
    std::map<std::string, Json> parsed;
    for (const std::string& name : FileNames()) {
        auto it = files.find(name);
        if (it == files.end()) return Fail(error, Problem(name, "the file is missing"));
        std::string problem;
        if (!engine::RecordJson::ParseStrict(it->second, parsed[name], &problem)) {
            return Fail(error, Problem(name, problem));
        }
    }

    DesignCodecs codecs;
    std::string problem;
    if (!engine::RecordJson::ReadStrict(gameData.data, parsed.at(kGameDataFile), &problem, codecs)) {
        return Fail(error, Problem(kGameDataFile, problem));
    }
    std::string message;
    TableReader reader(parsed, codecs, message);
    reader.Only("structuresSkinsDatas");
    database.data.Fields(reader);
    if (reader.failed()) return Fail(error, std::move(message));
    codecs.skins = &database.data.structuresSkinsDatas;
    reader.Skip("structuresSkinsDatas");
    database.data.Fields(reader);
    if (reader.failed()) return Fail(error, std::move(message));
    return true;
}

bool DesignData::ToTexts(const Database& database, const GameData& gameData, Texts& files,
                         std::string* error) {
    Texts texts;
    DesignCodecs codecs;
    std::string message;
    TableWriter writer(texts, codecs, message);
    writer.Write(kGameDataFile, gameData.data);
    // Fields is not const (it serves the readers too); the writer only reads.
    if (!writer.failed()) const_cast<Database&>(database).data.Fields(writer);
    if (writer.failed()) return Fail(error, std::move(message));
    files = std::move(texts);
    return true;
}

bool DesignData::Load(const std::string& folder, std::string* error) {
    Texts files;
    if (!ReadFolder(folder, files, error)) return false;
    return LoadTexts(files, error);
}

bool DesignData::LoadFromTexts(const Texts& files, std::string* error) {
    return LoadTexts(files, error);
}

bool DesignData::Validate(const std::string& folder, std::string* error) {
    Texts files;
    if (!ReadFolder(folder, files, error)) return false;
    Database database;
    GameData gameData;
    std::string message;
    if (!Read(files, database, gameData, &message)) return Fail(error, std::move(message));
    return true;
}

bool DesignData::WriteToTexts(Texts& files, std::string* error) {
    if (!live().loaded) return Fail(error, "no design data is loaded, so there is nothing to write");
    return ToTexts(*live().database, *live().gameData, files, error);
}

bool DesignData::Write(const std::string& folder, std::string* error) {
    // Every text is made before the first file is touched, so a value without a form in
    // the files leaves the folder as it was.
    Texts files;
    if (!WriteToTexts(files, error)) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder) / "database", ec);
    if (ec) return Fail(error, fmt::format("{}: cannot create the folder: {}", folder, ec.message()));
    for (const auto& [name, text] : files) {
        std::string reason;
        if (!engine::AtomicFile::Write((std::filesystem::path(folder) / name).string(), text, &reason)) {
            return Fail(error, Problem(name, reason));
        }
    }
    return true;
}

void DesignData::Install(std::unique_ptr<Database> database, std::unique_ptr<GameData> gameData) {
    if (!database) database = std::make_unique<Database>();
    if (!gameData) gameData = std::make_unique<GameData>();
    MakeLive(std::move(database), std::move(gameData));
}

void DesignData::Unload() {
    Live& state = live();
    state.database = std::make_unique<Database>();
    state.gameData = std::make_unique<GameData>();
    state.loaded = false;
}

bool DesignData::IsLoaded() {
    return live().loaded;
}

Database& DesignData::database() {
    return *live().database;
}

GameData& DesignData::gameData() {
    return *live().gameData;
}
