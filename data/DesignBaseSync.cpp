/*
 * Fills the database, the tuning fields and the version data from named worksheets. Parse runs one
 * Read function per group of sheets, all sharing a Reader that finds sheets and collects problems.
 * A problem does not stop the run, so one pass can report many of them, and whatever was read
 * stays in place even when Parse returns false. Rides must be read before skins, which are
 * attached to them by uniqueID.
 */
#include "data/DesignBaseSync.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameVersionData.h"

namespace {

using Problem = GoogleDataSync::Problem;

// Holds references only, so the sheets and the problem list must outlive it.
class Reader {
public:
    Reader(const SheetMap& sheets, std::vector<Problem>& problems) : sheets_(sheets), problems_(problems) {}

    // Reports a missing sheet itself, so callers just skip their work on nullptr.
    const Sheet* Find(const char* title) {
        const auto it = sheets_.find(title);
        if (it != sheets_.end()) return it->second.get();
        problems_.push_back({title, 0, "", "the worksheet is missing"});
        return nullptr;
    }

    // Turns a row index, counted from the first row under the header, into a sheet row: headerRow
    // 1 and index 0 give 2. A null row gives 0, for a problem with the sheet as a whole.
    void Report(const Sheet& sheet, const Row* row, std::string column, std::string message) {
        problems_.push_back({sheet.Title(), row != nullptr ? sheet.headerRow + 1 + row->row : 0,
                             std::move(column), std::move(message)});
    }

    // A text that must be there.
    std::string Required(const Sheet& sheet, const Row& row, const char* column) {
        // An empty text is reported but still returned, so the record is built and reading goes
        // on.
        std::string text = row.ParseString(column);
        if (text.empty()) Report(sheet, &row, column, "the cell is empty");
        return text;
    }

private:
    const SheetMap& sheets_;
    std::vector<Problem>& problems_;
};

// Sets the tuning fields named in the "Settings" rows.
class SettingsVisitor {
public:
    // GameData's Fields calls this object once per tuning field, and the field's type picks the
    // overload. A field of a type other than bool or float needs an overload of its own.
    SettingsVisitor(const Sheet& sheet, Reader& reader) : sheet_(sheet), reader_(reader) {}

    void operator()(const char* name, bool& field) {
        known_.push_back(name);
        const std::optional<Row> row = sheet_.RowWhere("Key", name);
        // Switches are all here; a lost row would turn one off without a word.
        if (!row) {
            reader_.Report(sheet_, nullptr, "Key", fmt::format("no row has the key \"{}\"", name));
            return;
        }
        field = row->ParseBool("Value");
    }
    void operator()(const char* name, float& field) {
        // Noted even when no row exists, because CheckKeys compares the sheet with every name
        // visited. Without a row the field keeps its present value.
        known_.push_back(name);
        // The numbers "OtherData" holds are not repeated here.
        if (const std::optional<Row> row = sheet_.RowWhere("Key", name)) field = row->ParseFloat("Value", 0);
    }

    // Must run after Fields has filled known_; before that, every row would be reported. It
    // catches misspelt keys, which the look-up by name cannot see.
    void CheckKeys() {
        for (const Row& row : sheet_) {
            const std::string key = row.ParseString("Key");
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                reader_.Report(sheet_, &row, "Key", fmt::format("\"{}\" is no tuning field", key));
        }
    }

private:
    const Sheet& sheet_;
    Reader& reader_;
    std::vector<std::string> known_;
};

// The currency fields of the database by name.
struct CurrencyFields {
    // The pointers lead into the visited database, so writing through them fills it directly.
    std::vector<std::pair<std::string, CurrencyData*>> fields;
    template <class T>
    void operator()(const char* name, T& field) {
        // Fields of other types are dropped at compile time, so a CurrencyData member added to the
        // database's Fields is picked up without a change here.
        if constexpr (std::is_same_v<T, CurrencyData>) fields.emplace_back(name, &field);
    }
};

void ReadStructures(Reader& reader, Database& database) {
    const Sheet* sheet = reader.Find("StructureList");
    if (sheet == nullptr) return;
    for (const Row& row : *sheet) {
        auto ride = std::make_unique<StructuresData>();
        ride->uniqueID = reader.Required(*sheet, row, "UniqueID");
        ride->icon = row.ParseString("Icon");
        ride->isBridge = row.ParseBool("IsBridge");
        ride->unlockAtLv = row.ParseInt("UnlockAtLv", 0);
        ride->consumeCooldown = row.ParseFloat("ConsumeCooldown", 0);
        ride->releaseCooldown = row.ParseFloat("ReleaseCooldown", 0);
        database.data.structuresDatas.push_back(std::move(ride));
    }
}

// Needs the rides already loaded, since each skin looks up its ride by Target_Structure. A skin
// whose ride is not found is still stored, attached to none.
void ReadSkins(Reader& reader, Database& database) {
    const Sheet* sheet = reader.Find("StructureSkins");
    if (sheet == nullptr) return;
    for (const Row& row : *sheet) {
        auto skin = std::make_unique<StructuresSkinsData>();
        skin->uniqueID = reader.Required(*sheet, row, "UID");
        skin->icon = row.ParseString("Icon");
        skin->model = reader.Required(*sheet, row, "Model");
        StructuresData* ride = database.GetStructuresData(row.ParseString("Target_Structure"));
        // The ride borrows the pointer and the database owns the skin. This must come before the
        // move below, which leaves skin null; the skin's address does not change.
        if (ride != nullptr) ride->skinsDatas.push_back(skin.get());
        database.data.structuresSkinsDatas.push_back(std::move(skin));
    }
}

// Fills only the identity and texts; the figures in the booster's own data member keep their
// defaults.
void ReadBoosters(Reader& reader, Database& database) {
    const Sheet* sheet = reader.Find("BoosterData");
    if (sheet == nullptr) return;
    for (const Row& row : *sheet) {
        auto booster = std::make_unique<BoosterContentData>();
        booster->uniqueID = row.ParseString("Booster_UID");
        booster->displayName = row.ParseString("Name");
        booster->icon = row.ParseString("Icon");
        booster->description = row.ParseString("Description");
        database.data.boosterData.data.push_back(std::move(booster));
    }
}

void ReadShopIcons(Reader& reader, Database& database) {
    const Sheet* sheet = reader.Find("IAPstore");
    if (sheet == nullptr) return;
    for (const Row& row : *sheet) {
        auto icon = std::make_unique<IAPRewardData>();
        icon->uniqueID = reader.Required(*sheet, row, "UID");
        icon->displayName = row.ParseString("Name");
        icon->icon = row.ParseString("Icon");
        icon->description = row.ParseString("Description");
        database.data.iapRewardDatas.push_back(std::move(icon));
    }
}

// Goes from the database's currency members to the sheet, so each member needs a row whose Field
// cell holds the member's name, such as softCurrencyData. Rows that match no member are ignored.
void ReadCurrencies(Reader& reader, Database& database) {
    const Sheet* sheet = reader.Find("Currencies");
    if (sheet == nullptr) return;
    CurrencyFields currencies;
    database.data.Fields(currencies);
    for (const auto& [name, currency] : currencies.fields) {
        const std::optional<Row> row = sheet->RowWhere("Field", name);
        if (!row) {
            reader.Report(*sheet, nullptr, "Field", fmt::format("no row fills the currency \"{}\"", name));
            continue;
        }
        currency->uniqueID = reader.Required(*sheet, *row, "UniqueID");
        currency->displayName = row->ParseString("Name");
        currency->icon = row->ParseString("Icon");
        currency->description = row->ParseString("Description");
        const std::string type = row->ParseString("CurrencyType");
        const auto names = EnumNames(CurrencyType{});
        const auto found = std::find(names.begin(), names.end(), type);
        if (found == names.end()) {
            reader.Report(*sheet, &*row, "CurrencyType", fmt::format("\"{}\" is no currency type", type));
            // The texts read above stay, and currencyType keeps the value it had.
            continue;
        }
        // Relies on EnumNames listing names in value order: "heart" is found at index 3, which is
        // CurrencyType::heart.
        currency->currencyType = static_cast<CurrencyType>(found - names.begin());
    }
}

void ReadLists(Reader& reader, Database& database) {
    if (const Sheet* sheet = reader.Find("Visitors")) {
        for (const Row& row : *sheet) {
            auto visitor = std::make_unique<VisitorsData>();
            visitor->speed = row.ParseFloat("Speed", 0);
            database.data.visitorsDatas.push_back(std::move(visitor));
        }
    }
    if (const Sheet* sheet = reader.Find("Worlds")) {
        for (const Row& row : *sheet) database.data.worldData.worlds.push_back(row.ParseString("World"));
    }
}

void ReadSettings(Reader& reader, GameData& gameData, GameVersionData& version) {
    if (const Sheet* sheet = reader.Find("Settings")) {
        SettingsVisitor settings(*sheet, reader);
        // Visits the fields first, then checks the keys against the names this call collected.
        gameData.data.Fields(settings);
        settings.CheckKeys();
    }
    if (const Sheet* sheet = reader.Find("GameVersion")) {
        const std::optional<Row> bundle = sheet->RowWhere("Key", "bundleCode");
        if (bundle) version.bundleCode = bundle->ParseString("Value");
        // Tests the resulting value and not the row: a code already in version stands when no row
        // gives one, while a row with an empty Value clears it and is reported. The buildNumber
        // below is optional and goes unreported.
        if (version.bundleCode.empty())
            reader.Report(*sheet, bundle ? &*bundle : nullptr, "Value", "the build needs its bundleCode");
        if (const std::optional<Row> build = sheet->RowWhere("Key", "buildNumber"))
            version.buildNumber = build->ParseString("Value");
    }
}

}  // namespace

// The readers append to the lists without clearing them, so pass a database whose lists are empty;
// a second run on the same one would hold each ride twice.
bool DesignBaseSync::Parse(const SheetMap& sheets, Database& database, GameData& gameData,
                           GameVersionData& version, std::vector<GoogleDataSync::Problem>& problems) {
    // The caller's list may already hold problems, so success means that none were added: 2 before
    // and 2 after is a success.
    const size_t before = problems.size();
    Reader reader(sheets, problems);
    ReadStructures(reader, database);
    ReadSkins(reader, database);
    ReadBoosters(reader, database);
    ReadShopIcons(reader, database);
    ReadCurrencies(reader, database);
    ReadLists(reader, database);
    ReadSettings(reader, gameData, version);
    return problems.size() == before;
}
