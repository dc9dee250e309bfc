/*
 * Reads a world's JSON text into a WorldLayout in two stages. RecordJson fills plain file records,
 * which state names, required fields and lower bounds; ToLayout then flattens them and checks what
 * spans several fields, structures or islands. The first problem found ends the load, and its text
 * travels up through one string to Parse, which puts the file name in front. The conversion moves
 * strings out of the file records, so they are used up afterwards.
 */
#include "scenes/WorldLayout.h"

#include <filesystem>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Record.h"
#include "engine/VectorCodecs.h"

namespace {

using Layout = WorldLayout;

// The file's own form, read by RecordJson::ReadStrict and then turned into the layout. Its
// nested objects (focus, walkway, lane) are the layout's flat fields; the fields only some
// kinds may have are optional, so that one given to another kind is found.
struct LaneFile {
    // The defaults are taken from the layout's own fields, so they are set in one place. A lane
    // that gives just 6 slots keeps the layout's spacing of 0.8.
    int slots = Layout::Structure{}.laneSlots;
    float spacing = Layout::Structure{}.laneSpacing;

    // The visitor gets each key with the field it belongs to. A plain entry may be missing and
    // keeps its default, Required must be present, and AtLeast sets the lowest accepted value.
    template <class V>
    void Fields(V& v) {
        v.AtLeast("slots", slots, 1);
        v.AtLeast("spacing", spacing, 0.3);
    }
};

struct StructureFile {
    std::string uid;
    std::string kind;  // by name only: "ride", not its number
    glm::vec3 at{0.0f};
    float facing = 0.0f;
    std::string model;
    int seats = 0;
    bool earn = false;
    bool premium = false;
    // From here on an empty optional means the key was not given. With a plain default, a
    // footprint of 3 written for a pier could not be told from none at all.
    std::optional<float> stop;
    std::optional<LaneFile> lane;
    std::optional<float> footprint;
    std::optional<std::string> to;
    std::optional<float> backStop;
    std::optional<int> outSlots;
    std::optional<float> route;

    template <class V>
    void Fields(V& v) {
        v.Required("uid", uid);
        v.Required("kind", kind);
        v("at", at);
        v("facing", facing);
        v("model", model);
        v.AtLeast("seats", seats, 0);
        v("earn", earn);
        v("premium", premium);
        v("stop", stop);
        v("lane", lane);
        v("footprint", footprint);
        v("to", to);
        v("backStop", backStop);
        // The bounds here concern a value that was given; a missing one passes, and ToStructure
        // puts in the layout's default.
        v.AtLeast("outSlots", outSlots, 1);
        v.AtLeast("route", route, 15);
    }
};

// Each limit is read on its own; their order is compared in ToLayout, once both are known.
struct FocusFile {
    float minZoom = Layout::Island{}.minZoom;
    float maxZoom = Layout::Island{}.maxZoom;

    template <class V>
    void Fields(V& v) {
        v("minZoom", minZoom);
        v("maxZoom", maxZoom);
    }
};

struct WalkwayFile {
    float radius = Layout::Island{}.walkwayRadius;
    float entry = Layout::Island{}.walkwayEntry;

    template <class V>
    void Fields(V& v) {
        // The entry is an angle in degrees and has no bound, unlike the radius.
        v.AtLeast("radius", radius, 2);
        v("entry", entry);
    }
};

struct IslandFile {
    std::string name;
    glm::vec3 center{0.0f};
    float radius = Layout::Island{}.radius;
    FocusFile focus;
    WalkwayFile walkway;
    int chests = 0;
    bool isForceShowRepairWhenUnlocked = false;
    std::string targetToForceShowRepair;
    std::vector<StructureFile> structures;

    template <class V>
    void Fields(V& v) {
        v.Required("name", name);
        v("center", center);
        v("radius", radius);
        v("focus", focus);
        v("walkway", walkway);
        v.AtLeast("chests", chests, 0);
        v("isForceShowRepairWhenUnlocked", isForceShowRepairWhenUnlocked);
        v("targetToForceShowRepair", targetToForceShowRepair);
        // The key must be there, but ToLayout has no check against an empty list, as it does for
        // the islands.
        v.Required("structures", structures);
    }
};

struct LayoutFile {
    std::string name;
    int maximumVisitor = Layout{}.maximumVisitor;
    std::vector<IslandFile> islands;

    template <class V>
    void Fields(V& v) {
        v.Required("name", name);
        v.AtLeast("maximumVisitor", maximumVisitor, 0);
        v.Required("islands", islands);
    }
};

// Indices count from zero, so the second island is "/islands/1". They equal the positions in the
// layout, because ToLayout adds every island in order or gives up.
std::string IslandAt(size_t i) {
    return "/islands/" + std::to_string(i);
}

// For example, i = 0 and k = 2 give "/islands/0/structures/2".
std::string StructureAt(size_t i, size_t k) {
    return IslandAt(i) + "/structures/" + std::to_string(k);
}

// The structure as the layout holds it, or the first problem as "<pointer>: <problem>".
std::optional<Layout::Structure> ToStructure(StructureFile& file, const std::string& at,
                                             std::string& problem) {
    using Kind = Layout::Kind;
    // The names come from EnumNames beside the enum. A new kind must be added there and to the
    // list in the message below.
    const std::optional<Kind> kind = engine::EnumFromName<Kind>(file.kind);
    if (!kind) {
        problem = at + "/kind: expected ride, bridge, pier or coaster, found \"" + file.kind + "\"";
        return std::nullopt;
    }
    const bool isRide = *kind == Kind::ride || *kind == Kind::coaster;
    // The tests below don't stop at the first hit, so a later one replaces the message: a ride
    // with both a target island and a boat route is told about the route.
    const char* misplaced = nullptr;
    if (!isRide && (file.lane || file.footprint)) misplaced = "only rides have a queue lane";
    if (*kind != Kind::bridge && (file.to || file.backStop))
        misplaced = "only bridges lead to another island";
    if (*kind != Kind::pier && (file.outSlots || file.route))
        misplaced = "only piers have an out-lane and a boat route";
    if (misplaced) {
        problem = at + ": " + misplaced;
        return std::nullopt;
    }
    // A missing target and an empty one are treated alike. Whether an island has that name is
    // checked later, when all of them are known.
    if (*kind == Kind::bridge && file.to.value_or("").empty()) {
        problem = at + "/to: a bridge must name the island it leads to";
        return std::nullopt;
    }
    // The flag is not optional, so writing false on a ride is accepted and just true is refused.
    if (file.premium && *kind != Kind::pier) {
        problem = at + "/premium: only piers have premium boats";
        return std::nullopt;
    }
    // The uid and model are moved out of the record, so the caller must use the returned
    // structure's uid and not the file's.
    Layout::Structure s;
    s.uid = std::move(file.uid);
    s.kind = *kind;
    s.at = file.at;
    s.facing = file.facing;
    s.model = std::move(file.model);
    s.seats = file.seats;
    s.earn = file.earn;
    s.premium = file.premium;
    s.stop = file.stop;
    if (file.lane) {
        s.laneSlots = file.lane->slots;
        s.laneSpacing = file.lane->spacing;
    }
    // Falls back to the value the new structure already has, which keeps the defaults in
    // WorldLayout. The two stops remain optional, because for them absence has a meaning of its
    // own.
    s.footprint = file.footprint.value_or(s.footprint);
    s.to = file.to.value_or("");
    s.backStop = file.backStop;
    s.outSlots = file.outSlots.value_or(s.outSlots);
    s.route = file.route.value_or(s.route);
    return s;
}

// The layout as the park holds it, or the first problem as "<pointer>: <problem>".
std::optional<Layout> ToLayout(LayoutFile& file, std::string& problem) {
    if (file.islands.empty()) {
        problem = "/islands: expected a list of at least one island";
        return std::nullopt;
    }
    Layout layout;
    layout.name = std::move(file.name);
    layout.maximumVisitor = file.maximumVisitor;
    // Spans all islands: WorldBuilder finds a ride by its uid alone, without knowing its island.
    std::set<std::string> uids;
    for (size_t i = 0; i < file.islands.size(); ++i) {
        IslandFile& fi = file.islands[i];
        // Equal limits are allowed and leave a single zoom value.
        if (fi.focus.minZoom > fi.focus.maxZoom) {
            problem = IslandAt(i) + "/focus: minZoom is above maxZoom";
            return std::nullopt;
        }
        Layout::Island island;
        island.name = std::move(fi.name);
        island.center = fi.center;
        island.radius = fi.radius;
        island.minZoom = fi.focus.minZoom;
        island.maxZoom = fi.focus.maxZoom;
        island.walkwayRadius = fi.walkway.radius;
        island.walkwayEntry = fi.walkway.entry;
        island.chests = fi.chests;
        island.isForceShowRepairWhenUnlocked = fi.isForceShowRepairWhenUnlocked;
        island.targetToForceShowRepair = std::move(fi.targetToForceShowRepair);
        for (size_t k = 0; k < fi.structures.size(); ++k) {
            const std::string at = StructureAt(i, k);
            std::optional<Layout::Structure> s = ToStructure(fi.structures[k], at, problem);
            if (!s) return std::nullopt;
            // The set takes a copy, so the uid is still there for the message and for the move
            // below.
            if (!uids.insert(s->uid).second) {
                problem = at + "/uid: \"" + s->uid + "\" is used twice";
                return std::nullopt;
            }
            island.structures.push_back(std::move(*s));
        }
        layout.islands.push_back(std::move(island));
    }
    // Checked before the bridges, so that a bridge's target can match one island at most.
    std::set<std::string> islandNames;
    for (size_t i = 0; i < layout.islands.size(); ++i) {
        if (!islandNames.insert(layout.islands[i].name).second) {
            problem = IslandAt(i) + "/name: \"" + layout.islands[i].name + "\" is used twice";
            return std::nullopt;
        }
    }
    // Bridges lead to another island of this world.
    for (size_t i = 0; i < layout.islands.size(); ++i) {
        const Layout::Island& island = layout.islands[i];
        for (size_t k = 0; k < island.structures.size(); ++k) {
            const Layout::Structure& s = island.structures[k];
            if (s.kind != Layout::Kind::bridge) continue;
            const std::string at = StructureAt(i, k) + "/to";
            bool known = false;
            for (const Layout::Island& other : layout.islands) known |= other.name == s.to;
            if (!known) {
                problem = at + ": no island is named \"" + s.to + "\"";
                return std::nullopt;
            }
            // Comes after the search because the bridge's own island also counts as known there;
            // this gives that case a message of its own.
            if (s.to == island.name) {
                problem = at + ": a bridge cannot lead to its own island";
                return std::nullopt;
            }
        }
    }
    return layout;
}

}  // namespace

const char* WorldLayout::KindName(Kind kind) {
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(kind);
    // A value outside the enum has no name and is reported as a ride, so the result is never null.
    return name.empty() ? "ride" : name.data();
}

std::optional<WorldLayout> WorldLayout::Load(const std::string& file, std::string* error) {
    std::string text, readError;
    if (!engine::AtomicFile::Read(file, text, &readError)) {
        if (error) *error = readError;
        return std::nullopt;
    }
    // Messages carry the bare file name: a file "world/park.json" is reported as "park.json".
    return Parse(text, std::filesystem::path(file).filename().string(), error);
}

std::optional<WorldLayout> WorldLayout::Parse(const std::string& text, const std::string& fileName,
                                              std::string* error) {
    // Every fault reads "<file>: <pointer>: <problem>" (the problem alone for the whole text).
    std::string problem;
    nlohmann::ordered_json root;
    LayoutFile file;
    engine::VectorCodecs codecs;
    std::optional<WorldLayout> layout;
    // Each step runs only if the one before succeeded, so the problem text belongs to the first
    // failing step and the layout stays empty.
    if (engine::RecordJson::ParseStrict(text, root, &problem) &&
        engine::RecordJson::ReadStrict(file, root, &problem, codecs))
        layout = ToLayout(file, problem);
    // On success the caller's error string is left as it was, so test the returned optional and
    // not the string.
    if (!layout && error) *error = fileName + ": " + problem;
    return layout;
}
