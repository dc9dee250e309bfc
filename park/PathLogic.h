#pragma once
// One segment of the park's walking and boat network: a curve (the PathCreator on the
// same object) and the rule for where an agent goes when it reaches the segment's end.
// The routing rules here are the whole of a visitor's choice of ride: the first open
// branch it passes whose ride has queue room enrols it; asking a branch is committing.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class PathCreator;
}
class Boat;
class Structures;
class Visitor;

class PathLogic : public engine::Component {
public:
    bool forceReturnNextPath = true;   // the branch is not offered (an unlocked owner is the exception)
    bool setZeroDistance = false;      // visitors switching on start at 0, not at the closest point
    engine::Ref<PathLogic> logicPath;  // the branch: into a queue, onto a bridge, to the pier
    engine::Ref<PathLogic> nextPath;   // the default successor; empty at a dead end
    engine::Ref<PathLogic> jumpPath;   // only its presence matters
    bool isEndPath = false;            // last segment of a route
    bool isEndQueuePath = false;       // ends a queue lane
    engine::Ref<Structures> structuresController;

    // The segment's curve, found on this object on first use.
    engine::PathCreator* thisPath() { return path_ ? path_ : FindPath(); }
    bool IsEndPath() const { return isEndPath; }
    bool IsNextPathIsJumpPath() const { return static_cast<bool>(jumpPath); }

    PathLogic* ReturnPath(Boat* boat);
    PathLogic* ReturnPath(Visitor* visitor);
    PathLogic* ReturnPathFromEndQueuePath(Visitor* visitor);
    bool IsStructureNotEnterable(Visitor* visitor);

private:
    engine::PathCreator* FindPath();
    engine::PathCreator* path_ = nullptr;  // same object: lives as long as this component
};
