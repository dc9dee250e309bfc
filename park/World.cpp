#include "park/World.h"

#include <algorithm>

#include "park/GameDataController.h"
#include "park/Island.h"
#include "park/Piers.h"
#include "park/Structures.h"
#include "ui/CenterPointFocus.h"

void World::Awake() {
    subscriptions_.push_back(
        GameDataController::onSetSpawnBoat.Subscribe([this](bool on) { OnSetSpawnBoat(on); }));
    subscriptions_.push_back(
        GameDataController::onForceSpawnBoat.Subscribe([this](float d) { OnForceSpawnOnlyOneBoat(d); }));
}

void World::RefreshCenterPoint(int index) {
    if (index == lastestUnlockIndex) return;
    lastestUnlockIndex = index;
    for (auto& cp : allCenterPointFocus) {
        if (cp) cp->SetIsUnlock(false);
    }
    if (index >= 0 && index < static_cast<int>(allCenterPointFocus.size())) {
        if (CenterPointFocus* cp = allCenterPointFocus[static_cast<size_t>(index)].get()) {
            cp->SetIsUnlock(true);
            cp->SetDefaultCenterPoint();
        }
    }
}

void World::AddAllCenterPoint() {
    for (auto& cp : allCenterPointFocus) {
        if (cp) cp->AddDefaultCenterPoint();
    }
}

std::vector<Structures*> World::GetWorldStructures() const {
    std::vector<Structures*> out;
    for (const auto& island : islands) {
        for (const auto& s : island->Structures()) {
            if (s) out.push_back(s.get());
        }
    }
    return out;
}

std::vector<Structures*> World::GetWorldEarnAbleStructures() const {
    std::vector<Structures*> out;
    for (const auto& island : islands) {
        for (const auto& s : island->EarnAbleStructures()) {
            if (s) out.push_back(s.get());
        }
    }
    return out;
}

void World::DestroyAllBoatAndVisitor() {
    for (auto& pier : piers) {
        if (pier) pier->DestroyAllBoatAndVisitor();
    }
}

void World::OnSetSpawnBoat(bool isOn) {
    if (!isOn) return;
    for (auto& pier : piers) {
        if (pier) pier->SpawnNextBoat();
    }
}

void World::OnForceSpawnOnlyOneBoat(float distance) {
    for (auto& pier : piers) {
        if (pier) pier->SpawnBoatAtDistance(distance);
    }
}
