/*
 * Picks the segment an agent takes at the end of this one, and tells the boat, visitor or owning
 * ride of the arrival on the way. A null result means there is no successor. Asking for a visitor
 * can change a ride's queue, so ask once per arrival.
 */
#include "park/PathLogic.h"

#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "park/Boat.h"
#include "park/Structures.h"
#include "park/Visitor.h"

engine::PathCreator* PathLogic::FindPath() {
    path_ = gameObject()->GetComponent<engine::PathCreator>();
    return path_;
}

PathLogic* PathLogic::ReturnPath(Boat* boat) {
    if (!boat) return nextPath.get();
    if (isEndPath) {
        boat->ReachEndPath();
    } else if (Structures* owner = structuresController.get(); owner && !owner->IsLock()) {
        boat->BoatReachPiers();
    }
    return nextPath.get();
}

PathLogic* PathLogic::ReturnPath(Visitor* visitor) {
    // Tested before forceReturnNextPath, which has no say once an unlocked owner takes the
    // visitor.
    if (Structures* owner = structuresController.get(); owner && !owner->IsLock()) {
        owner->ReachEndPositionPathLogic(visitor);
        return logicPath ? logicPath.get() : nextPath.get();
    }
    if (isEndQueuePath) {
        if (visitor) visitor->CompleteQueuePathLogic();
        return ReturnPathFromEndQueuePath(visitor);
    }
    PathLogic* branch = logicPath.get();
    // The enterability test comes last and only once: a ride that answers yes has already
    // put the visitor into its queue.
    if (forceReturnNextPath || !branch || branch->IsStructureNotEnterable(visitor)) return nextPath.get();
    return branch;
}

PathLogic* PathLogic::ReturnPathFromEndQueuePath(Visitor* visitor) {
    PathLogic* branch = logicPath.get();
    if (forceReturnNextPath || !branch) return nextPath.get();
    if (branch->IsStructureNotEnterable(visitor)) return nextPath.get();
    return branch;
}

bool PathLogic::IsStructureNotEnterable(Visitor* visitor) {
    Structures* owner = structuresController.get();
    // No owner or no visitor counts as not enterable, so callers fall back to nextPath.
    if (!owner || !visitor) return true;
    return owner->IsNotEnterable(visitor->SpawnTeam(), visitor);
}
