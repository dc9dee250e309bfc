#include "park/Piers.h"

#include "data/StructuresData.h"

// The boat system (boats, their routes and the visitors they carry) builds on these;
// until a pier has a spawner it has neither boats nor visitors to look after.
void Piers::SpawnNextBoat() {}
void Piers::SpawnBoatAtDistance(float) {}
void Piers::DestroyAllBoatAndVisitor() {}
void Piers::PrewarmSpawn(PathLogic*) {}

int Piers::Capacity() const {
    return GetStructureData().currentLevel.capacity;
}

SuperBigFloat Piers::GetPiersVisitorPerMin() {
    const StructuresData& data = GetStructureData();
    float duration = data.Duration();
    int capacity = data.Capacity();
    if (duration > 0 && capacity > 0 && data.TicketPrice().IsGreater(0.0f))
        return SuperBigFloat(60.0f / duration * static_cast<float>(capacity));
    return SuperBigFloat();
}

SuperBigFloat Piers::GetPiersEarningPerMin() { return GetStructureData().TicketPrice().Multiply(GetPiersVisitorPerMin()); }
