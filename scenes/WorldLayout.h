#pragma once
// The park layout of a world template, read from assets/world/<name>.json: islands
// with their centre, focus-point zoom limits and structures (identifier, kind, place
// and look). Checked on load; a fault names the file, the JSON path and the problem.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

struct WorldLayout {
    enum class Kind { ride, bridge, pier, coaster };

    struct Structure {
        std::string uid;
        Kind kind = Kind::ride;
        glm::vec3 at{0.0f};   // relative to the island centre
        float facing = 0.0f;  // degrees about the vertical axis
        std::string model;
        int seats = 0;
        bool earn = false;
        bool premium = false;  // piers: premium boats
    };

    struct Island {
        std::string name;
        glm::vec3 center{0.0f};
        float radius = 20.0f;
        float minZoom = 10.0f;
        float maxZoom = 30.0f;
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
