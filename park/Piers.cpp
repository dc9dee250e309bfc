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
