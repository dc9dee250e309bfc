#pragma once
// The park layout of a world template, read from assets/world/<name>.json: islands
// with their centre, focus-point zoom limits, walkway and structures (identifier, kind,
// place, look, queue lane, bridge target, pier lanes). The path network is generated from
// it (PathNetwork). Checked on load; a fault names the file, the JSON path and the problem.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

struct WorldLayout {
    enum class Kind { ride, bridge, pier, coaster };

    struct Structure {
        std::string uid;
        Kind kind = Kind::ride;
        glm::vec3 at{0.0f};   // relative to the island centre
        float facing = 0.0f;  // degrees about the vertical axis; a pier faces the sea
        std::string model;
        int seats = 0;
        bool earn = false;
        bool premium = false;  // piers: premium boats
        // Where the walkway branches off to it (degrees round the island centre); when not
        // given: towards the structure (rides, bridges) or spread over the walkway's last
        // stretch (piers and returning bridges come last, after every ride).
        std::optional<float> stop;
        int laneSlots = 4;              // rides: places in the visible queue lane
        float laneSpacing = 0.8f;       // rides: length of one place
        float footprint = 3.0f;         // rides: radius kept clear round the ride
        std::string to;                 // bridges: the island it leads to
        std::optional<float> backStop;  // bridges: where the way back leaves the other island
        int outSlots = 4;               // piers: places in the out-lane
        float route = 40.0f;            // piers: how far out at sea boats start and end
    };

    struct Island {
        std::string name;
        glm::vec3 center{0.0f};
        float radius = 20.0f;
        float minZoom = 10.0f;
        float maxZoom = 30.0f;
        float walkwayRadius = 7.0f;   // the walkway: a ring round the island centre
        float walkwayEntry = 180.0f;  // degrees: where piers' bridges and bridges from elsewhere arrive
        int chests = 0;               // chest spots out on the water
        bool isForceShowRepairWhenUnlocked = false;
        std::string targetToForceShowRepair;
        std::vector<Structure> structures;
    };

    std::string name;
    int maximumVisitor = 60;
    std::vector<Island> islands;

    static std::optional<WorldLayout> Load(const std::string& file, std::string* error);
    static std::optional<WorldLayout> Parse(const std::string& text, const std::string& fileName,
                                            std::string* error);
    static const char* KindName(Kind kind);
};

constexpr std::array<std::string_view, 4> EnumNames(WorldLayout::Kind) {
    return {"ride", "bridge", "pier", "coaster"};
}
