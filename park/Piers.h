#pragma once
// A pier: the park's gate where boats land visitors and take them away again.

#include "park/Structures.h"

class PathLogic;

class Piers : public Structures {
public:
    bool isPremium = false;

    void SpawnNextBoat();
    void SpawnBoatAtDistance(float distance);
    void DestroyAllBoatAndVisitor();
    void PrewarmSpawn(PathLogic* prewarmPathLogic);
    int Capacity() const;

    // Earnings rate, for idle earnings.
    SuperBigFloat GetPiersVisitorPerMin();
    SuperBigFloat GetPiersEarningPerMin();
};
