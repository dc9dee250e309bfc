#pragma once
// First frame of the loading scene: picks the scene to open and starts the load.

#include "engine/Component.h"
#include "engine/Ref.h"

class LoadingController;

class SceneInitializeLoadingScene : public engine::Component {
public:
    engine::Ref<LoadingController> loadingController;
    void Start() override;
};
