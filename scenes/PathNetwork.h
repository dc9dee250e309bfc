#pragma once
// The park's path network generated from a layout: every segment's curve (in its
// island's space), its flags and links, and which segments each structure and island
// use. Pure data: the loader checks it (PathNetworkCheck) and the world template turns
// it into segment objects.
//
// Per island: a walkway ring from the entry point round the island centre, cut into one
// segment per stop; the end of segment k branches to stop k. Rides and forward bridges
// come first in walking order, then the island's piers, then the ways back over bridges
// from other islands, so that a visitor passes every ride before it reaches the way out.
//   ride:   Branch -> Slot[n-1] -> ... -> Slot[0] (ends the queue) -> Exit -> walkway
//   bridge: Cross -> the other island's entry; Return (from the other island) -> walkway
//           after the bridge's stop
//   pier:   Reserve -> Bridge (ends the pier queue) -> the island's first walkway segment;
//           ExitBranch (the pier takes the visitor); Leave -> Out[n-1] -> ... -> Out[0] ->
//           Board (a loop); boats: BoatStart -> Dock -> Depart -> BoatEnd (end of route)

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/BezierPath.h"

struct WorldLayout;

struct PathNetwork {
    enum class Kind { walkway, lane, branch, exit, crossing, pier, boat };

    struct Segment {
        std::string name;  // unique in its island: "Walk0", "ST00Slot2", "PR00Dock"
        int island = 0;
        Kind kind = Kind::walkway;
        engine::BezierPath path;  // in the island's space
        int next = -1;
        int logic = -1;
        int jump = -1;
        bool forceReturnNextPath = true;
        bool setZeroDistance = false;
        bool isEndPath = false;
        bool isEndQueuePath = false;
        std::string structure;  // the owner's uid, or empty
    };

    // The segments a structure uses (rides: lane and exit; piers: lanes and boat route).
    struct Links {
        std::string uid;
        int island = 0;
        int branch = -1;              // the walkway's branch to it (a bridge: its crossing)
        std::vector<int> queuePaths;  // front place first
        int reservePath = -1;
        int returnPath = -1;             // bridges: the way back
        std::vector<int> queuePathsOut;  // piers: out-lane, boarding end first
        int leavePath = -1;
        int jumpPath = -1;
        int boatStartPath = -1;
        std::vector<int> boatTrip;  // start to dock, in driving order
    };

    struct IslandLinks {
        std::vector<int> walkway;  // in walking order; [0] starts at the entry
        std::vector<glm::vec3> chestSpots;
    };

    std::string world;
    std::vector<std::string> islandNames;
    std::vector<Segment> segments;
    std::vector<Links> structures;
    std::vector<IslandLinks> islands;

    const Links* Find(const std::string& uid) const;
    // "Island0/Paths/Walk0": the segment's object below the world.
    std::string Name(int segment) const;

    static std::optional<PathNetwork> Generate(const WorldLayout& layout, std::string* error);
};
