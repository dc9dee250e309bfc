/*
 * Advances a boat by distance along the curve of its current segment and poses it there. OnMove
 * adds speed times frame time to the boat's distanceTravelled; once that passes the curve's
 * length, Switch asks the segment for the next one and OnPathChanged finds the distance to start
 * from on it. Distance, segment and end rule are kept on the Boat.
 */
#include "park/BoatMove.h"

#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "engine/Time.h"
#include "park/Boat.h"
#include "park/PathLogic.h"

void BoatMove::Awake() {
    if (!boat) boat = gameObject()->GetComponent<Boat>();
}

void BoatMove::OnPathChanged() {
    Boat* b = boat.get();
    PathLogic* segment = b ? b->pathLogic.get() : nullptr;
    engine::PathCreator* curve = segment ? segment->thisPath() : nullptr;
    if (!curve) {
        pathUpdated_.Reset();
        return;
    }
    // The same handler runs when the curve changes, so the distance is measured anew from where
    // the boat stands.
    pathUpdated_ = curve->pathUpdated().Subscribe([this] { OnPathChanged(); });
    // Distance only; the position follows with the next drive step.
    b->distanceTravelled = curve->GetClosestDistanceAlongPath(b->transform()->position());
}

void BoatMove::OnSetDistance(float distance) {
    Boat* b = boat.get();
    if (!b) return;
    b->distanceTravelled = distance;
    PathLogic* segment = b->pathLogic.get();
    engine::PathCreator* curve = segment ? segment->thisPath() : nullptr;
    if (!curve) return;
    engine::VertexPath::Pose pose = curve->GetPoseAtDistance(distance, b->endOfPathInstruction);
    b->transform()->SetPositionAndRotation(pose.point, pose.rotation);
}

void BoatMove::OnMove() {
    Boat* b = boat.get();
    if (!b || b->isUsingStructure) return;
    PathLogic* segment = b->pathLogic.get();
    engine::PathCreator* curve = segment ? segment->thisPath() : nullptr;
    if (!curve) return;
    b->distanceTravelled += b->BoatSpeed() * engine::Time::deltaTime();
    // With length 10, distance 9.9 and a step of 0.3, the sum of 10.2 leads to Switch. The boat is
    // not posed in this step, and the 0.2 beyond the end is not carried over, because
    // OnPathChanged sets the distance from the boat's position.
    if (b->distanceTravelled > curve->length()) {
        Switch();
        return;
    }
    engine::VertexPath::Pose pose = curve->GetPoseAtDistance(b->distanceTravelled, b->endOfPathInstruction);
    b->transform()->SetPositionAndRotation(pose.point, pose.rotation);
}

void BoatMove::Switch() {
    Boat* b = boat.get();
    PathLogic* old = b->pathLogic.get();
    // Dropped before the segment changes, so a later change of the old curve no longer touches the
    // distance.
    pathUpdated_.Reset();
    PathLogic* next = old->ReturnPath(b);
    b->pathLogic = next;
    if (b->isUsingStructure) return;  // docked: the pier takes over
    if (!next) {
        b->SetActive(false, nullptr, b->m_Piers(), nullptr);
        return;
    }
    OnPathChanged();
}
