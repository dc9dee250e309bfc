#pragma once
// One ride of the park and the base of every structure visitors use (bridges,
// facilities, piers, roller coasters).

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class StructuresData;

class Structures : public engine::Component {
public:
    enum class StructuresState { idle = 0, prepare = 1, action = 2, releaseVisitor = 3, none = 4 };

    bool isReadyToBuy = false;
    bool isFreeStructure = false;
    StructuresData* structuresData = nullptr;
    engine::Ref<engine::GameObject> mainModel;
    engine::Ref<engine::GameObject> objInactive;
    engine::Ref<engine::GameObject> objPathActive;
    StructuresState structuresState = StructuresState::none;

    virtual void Initialize();
    virtual void LevelCheckingVisualize(bool isWatchAds);

    // Locked unless the save holds the ride at a level above 0.
    bool IsLock() const;
    StructuresData& GetStructureData();
    const StructuresData& GetStructureData() const {
        return const_cast<Structures*>(this)->GetStructureData();
    }
    engine::GameObject* MainModel() const;
    StructuresState GetStructuresState() const { return structuresState; }
    bool IsReadyToBuy() const { return isReadyToBuy; }

protected:
    void SetState(StructuresState s);

private:
    std::unique_ptr<StructuresData> missingData_;
};
