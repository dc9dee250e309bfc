/*
 * Hands its ride and path lists out read-only, and reports through a callback, before Initialize
 * returns, that its rides have been set up.
 */
#pragma once
// A group of rides (and piers) of the park, initialised together at world spawn.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"

class PathLogic;
class PlayerSave;
class Structures;
struct StructuresData;

class Island : public engine::Component {
public:
    using IAPArg = engine::StaticEvent<const std::string&>;

    // The leading :: is needed: inside this class, Structures names the accessor below, not the
    // ride type.
    std::vector<engine::Ref<::Structures>> structures;
    std::vector<engine::Ref<::Structures>> earnAbleStructures;
    std::vector<engine::Ref<PathLogic>> prewarmPathLogic;
    bool isForceShowRepairWhenUnlocked = false;
    // Null turns ForceShowRepairWhenUnlocked off, even with the flag set.
    StructuresData* targetToForceShowRepair = nullptr;
    // Initialize fills this and empties it again before making the call.
    std::function<void()> initializeCallback;

    static inline IAPArg onForceShowIAPInfoPanel{"Island.onForceShowIAPInfoPanel"};

    const std::vector<engine::Ref<::Structures>>& Structures() const { return structures; }
    const std::vector<engine::Ref<::Structures>>& EarnAbleStructures() const { return earnAbleStructures; }
    const std::vector<engine::Ref<PathLogic>>& PrewarmPathLogic() const { return prewarmPathLogic; }

    void Initialize(PlayerSave* playerSave, std::function<void()> callback);
    bool IsUnlocked() const;
    void ForceShowRepairWhenUnlocked();
};
