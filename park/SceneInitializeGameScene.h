#pragma once
// First frame of the game scene: resets the in-memory save record, applies the
// device defaults and starts the game controller.

#include "engine/Component.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"

class GameController;
struct GameData;
class PlayerSave;

class SceneInitializeGameScene : public engine::Component {
public:
    using OnInitialize = engine::StaticEvent<>;

    ::GameData* gameData = nullptr;
    ::PlayerSave* playerSave = nullptr;
    engine::Ref<GameController> gameController;

    // The screen size first seen by the process; a reload does not shrink it again.
    static inline engine::ProcessStatic<int> oriWidth{"SceneInitializeGameScene.oriWidth", 0};
    static inline engine::ProcessStatic<int> oriHeight{"SceneInitializeGameScene.oriHeight", 0};
    static inline OnInitialize onInitialize{"SceneInitializeGameScene.onInitialize"};

    void Start() override;
    void DeviceDefaultSettings();

private:
    void AfterClear();
};
