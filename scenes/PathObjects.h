#pragma once
// Turns a generated path network into segment objects under each island's "Paths":
// a PathCreator with the curve, a PathLogic with the flags and links, and the debug
// drawing. Structure owners are resolved by uid.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
class PathLogic;
class Structures;
struct PathNetwork;

class PathObjects {
public:
    using FindStructure = std::function<Structures*(const std::string& uid)>;

    // One entry per network segment, in network order.
    static std::vector<PathLogic*> Build(const PathNetwork& network,
                                         const std::vector<engine::Transform*>& islands,
                                         const FindStructure& findStructure);
};
