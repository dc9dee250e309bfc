#include "scenes/WorldLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Record.h"

namespace {

using nlohmann::json;

// Reading with a path: every failure becomes "<file>: <pointer>: <problem>".
struct Reader {
    std::string file;
    std::string error;

    bool Fail(const std::string& pointer, const std::string& problem) {
        if (error.empty()) error = file + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem;
        return false;
    }

    bool Object(const json& j, const std::string& at) {
        return j.is_object() || Fail(at, "expected an object");
    }

    bool Keys(const json& j, const std::string& at, std::initializer_list<const char*> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known |= it.key() == k;
            if (!known) return Fail(at + "/" + it.key(), "unknown field");
        }
        return true;
    }

    bool Text(const json& j, const char* key, const std::string& at, std::string& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) return !required || Fail(at + "/" + key, "missing");
        if (!it->is_string()) return Fail(at + "/" + key, "expected a text");
        out = it->get<std::string>();
        if (required && out.empty()) return Fail(at + "/" + key, "must not be empty");
        return true;
    }

    bool Number(const json& j, const char* key, const std::string& at, float& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return Fail(at + "/" + key, "expected a number");
        return Finite(it->get<double>(), at + "/" + key, out);
    }

    // A value beyond float range would become infinity and spread through the layout.
    bool Finite(double value, const std::string& where, float& out) {
        if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
            return Fail(where, "out of range");
        out = static_cast<float>(value);
        return true;
    }

    bool Int(const json& j, const char* key, const std::string& at, int& out, int min) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number_integer()) return Fail(at + "/" + key, "expected a whole number");
        // Read wide first: get<int>() would silently wrap a large value.
        const int64_t wide = it->is_number_unsigned()
                                 ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX))
                                 : it->get<int64_t>();
        if (wide > std::numeric_limits<int>::max()) return Fail(at + "/" + key, "out of range");
        if (wide < min) return Fail(at + "/" + key, "must be at least " + std::to_string(min));
        out = static_cast<int>(wide);
        return true;
    }

    bool Bool(const json& j, const char* key, const std::string& at, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return Fail(at + "/" + key, "expected true or false");
        out = it->get<bool>();
        return true;
    }

    bool Optional(const json& j, const char* key, const std::string& at, std::optional<float>& out) {
        if (!j.contains(key)) return true;
        float value = 0;
        if (!Number(j, key, at, value)) return false;
        out = value;
        return true;
    }

    bool Vec3(const json& j, const char* key, const std::string& at, glm::vec3& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_array() || it->size() != 3) return Fail(at + "/" + key, "expected [x, y, z]");
        for (int i = 0; i < 3; ++i) {
            if (!(*it)[static_cast<size_t>(i)].is_number()) return Fail(at + "/" + key, "expected [x, y, z]");
            if (!Finite((*it)[static_cast<size_t>(i)].get<double>(), at + "/" + key, out[i])) return false;
        }
        return true;
    }
};

bool ReadKind(Reader& r, const json& j, const std::string& at, WorldLayout::Kind& out) {
    std::string kind;
    if (!r.Text(j, "kind", at, kind, true)) return false;
    const std::optional<WorldLayout::Kind> found = engine::EnumFromName<WorldLayout::Kind>(kind);
    if (!found) return r.Fail(at + "/kind", "expected ride, bridge, pier or coaster, found \"" + kind + "\"");
    out = *found;
    return true;
}

}  // namespace

const char* WorldLayout::KindName(Kind kind) {
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(kind);
    return name.empty() ? "ride" : name.data();
}

std::optional<WorldLayout> WorldLayout::Load(const std::string& file, std::string* error) {
    std::string text, readError;
    if (!engine::AtomicFile::Read(file, text, &readError)) {
        if (error) *error = readError;
        return std::nullopt;
    }
    return Parse(text, std::filesystem::path(file).filename().string(), error);
}

std::optional<WorldLayout> WorldLayout::Parse(const std::string& text, const std::string& fileName,
                                              std::string* error) {
    Reader r{fileName, {}};
    json root = json::parse(text, nullptr, false);
    auto failed = [&]() -> std::optional<WorldLayout> {
        if (error) *error = r.error;
        return std::nullopt;
    };
    if (root.is_discarded()) {
        r.Fail("", "not valid JSON");
        return failed();
    }
    WorldLayout layout;
    if (!r.Object(root, "") || !r.Keys(root, "", {"name", "maximumVisitor", "islands"}) ||
        !r.Text(root, "name", "", layout.name, true) ||
        !r.Int(root, "maximumVisitor", "", layout.maximumVisitor, 0))
        return failed();
    auto islands = root.find("islands");
    if (islands == root.end() || !islands->is_array() || islands->empty()) {
        r.Fail("/islands", "expected a list of at least one island");
        return failed();
    }
    std::set<std::string> uids;
    for (size_t i = 0; i < islands->size(); ++i) {
        const json& ji = (*islands)[i];
        std::string at = "/islands/" + std::to_string(i);
        Island island;
        if (!r.Object(ji, at) ||
            !r.Keys(ji, at,
                    {"name", "center", "radius", "focus", "walkway", "chests",
                     "isForceShowRepairWhenUnlocked", "targetToForceShowRepair", "structures"}) ||
            !r.Int(ji, "chests", at, island.chests, 0) || !r.Text(ji, "name", at, island.name, true) ||
            !r.Vec3(ji, "center", at, island.center) || !r.Number(ji, "radius", at, island.radius) ||
            !r.Bool(ji, "isForceShowRepairWhenUnlocked", at, island.isForceShowRepairWhenUnlocked) ||
            !r.Text(ji, "targetToForceShowRepair", at, island.targetToForceShowRepair, false))
            return failed();
        if (auto focus = ji.find("focus"); focus != ji.end()) {
            std::string fat = at + "/focus";
            if (!r.Object(*focus, fat) || !r.Keys(*focus, fat, {"minZoom", "maxZoom"}) ||
                !r.Number(*focus, "minZoom", fat, island.minZoom) ||
                !r.Number(*focus, "maxZoom", fat, island.maxZoom))
                return failed();
            if (island.minZoom > island.maxZoom) {
                r.Fail(fat, "minZoom is above maxZoom");
                return failed();
            }
        }
        if (auto walkway = ji.find("walkway"); walkway != ji.end()) {
            std::string wat = at + "/walkway";
            if (!r.Object(*walkway, wat) || !r.Keys(*walkway, wat, {"radius", "entry"}) ||
                !r.Number(*walkway, "radius", wat, island.walkwayRadius) ||
                !r.Number(*walkway, "entry", wat, island.walkwayEntry))
                return failed();
            if (island.walkwayRadius < 2.0f) {
                r.Fail(wat + "/radius", "must be at least 2");
                return failed();
            }
        }
        auto structures = ji.find("structures");
        if (structures == ji.end() || !structures->is_array()) {
            r.Fail(at + "/structures", "expected a list");
            return failed();
        }
        for (size_t k = 0; k < structures->size(); ++k) {
            const json& js = (*structures)[k];
            std::string sat = at + "/structures/" + std::to_string(k);
            Structure s;
            if (!r.Object(js, sat) ||
                !r.Keys(js, sat,
                        {"uid", "kind", "at", "facing", "model", "seats", "earn", "premium", "stop", "lane",
                         "footprint", "to", "backStop", "outSlots", "route"}) ||
                !r.Text(js, "uid", sat, s.uid, true) || !ReadKind(r, js, sat, s.kind) ||
                !r.Vec3(js, "at", sat, s.at) || !r.Number(js, "facing", sat, s.facing) ||
                !r.Text(js, "model", sat, s.model, false) || !r.Int(js, "seats", sat, s.seats, 0) ||
                !r.Bool(js, "earn", sat, s.earn) || !r.Bool(js, "premium", sat, s.premium) ||
                !r.Optional(js, "stop", sat, s.stop) || !r.Optional(js, "backStop", sat, s.backStop) ||
                !r.Number(js, "footprint", sat, s.footprint) || !r.Text(js, "to", sat, s.to, false) ||
                !r.Int(js, "outSlots", sat, s.outSlots, 1) || !r.Number(js, "route", sat, s.route))
                return failed();
            if (auto lane = js.find("lane"); lane != js.end()) {
                std::string lat = sat + "/lane";
                if (!r.Object(*lane, lat) || !r.Keys(*lane, lat, {"slots", "spacing"}) ||
                    !r.Int(*lane, "slots", lat, s.laneSlots, 1) ||
                    !r.Number(*lane, "spacing", lat, s.laneSpacing))
                    return failed();
                if (s.laneSpacing < 0.3f) {
                    r.Fail(lat + "/spacing", "must be at least 0.3");
                    return failed();
                }
            }
            const bool isRide = s.kind == Kind::ride || s.kind == Kind::coaster;
            const char* misplaced = nullptr;
            if (!isRide && (js.contains("lane") || js.contains("footprint")))
                misplaced = "only rides have a queue lane";
            if (s.kind != Kind::bridge && (js.contains("to") || js.contains("backStop")))
                misplaced = "only bridges lead to another island";
            if (s.kind != Kind::pier && (js.contains("outSlots") || js.contains("route")))
                misplaced = "only piers have an out-lane and a boat route";
            if (misplaced) {
                r.Fail(sat, misplaced);
                return failed();
            }
            if (s.kind == Kind::bridge && s.to.empty()) {
                r.Fail(sat + "/to", "a bridge must name the island it leads to");
                return failed();
            }
            if (s.kind == Kind::pier && s.route < 15.0f) {
                r.Fail(sat + "/route", "must be at least 15");
                return failed();
            }
            if (!uids.insert(s.uid).second) {
                r.Fail(sat + "/uid", "\"" + s.uid + "\" is used twice");
                return failed();
            }
            if (s.premium && s.kind != Kind::pier) {
                r.Fail(sat + "/premium", "only piers have premium boats");
                return failed();
            }
            island.structures.push_back(std::move(s));
        }
        layout.islands.push_back(std::move(island));
    }
    std::set<std::string> islandNames;
    for (size_t i = 0; i < layout.islands.size(); ++i) {
        if (!islandNames.insert(layout.islands[i].name).second) {
            r.Fail("/islands/" + std::to_string(i) + "/name",
                   "\"" + layout.islands[i].name + "\" is used twice");
            return failed();
        }
    }
    // Bridges lead to another island of this world.
    for (size_t i = 0; i < layout.islands.size(); ++i) {
        const Island& island = layout.islands[i];
        for (size_t k = 0; k < island.structures.size(); ++k) {
            const Structure& s = island.structures[k];
            if (s.kind != Kind::bridge) continue;
            std::string at = "/islands/" + std::to_string(i) + "/structures/" + std::to_string(k) + "/to";
            bool known = false;
            for (const Island& other : layout.islands) known |= other.name == s.to;
            if (!known) {
                r.Fail(at, "no island is named \"" + s.to + "\"");
                return failed();
            }
            if (s.to == island.name) {
                r.Fail(at, "a bridge cannot lead to its own island");
                return failed();
            }
        }
    }
    return layout;
}
