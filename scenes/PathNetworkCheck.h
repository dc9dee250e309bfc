#pragma once
// The load-time check of a park's path network: every route ends in a structure, an
// end segment or a loop; every ride has its lane, every bridge its two ways, every pier
// its lanes and boat route. A fault names the segment (or structure) and stops the load.

#include <string>

struct PathNetwork;
struct WorldLayout;

class PathNetworkCheck {
public:
    static bool Validate(const PathNetwork& network, const WorldLayout& layout, std::string* error);
};
