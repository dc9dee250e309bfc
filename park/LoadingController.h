#pragma once
// The loading scene's progress screen: loads the next scene with activation held
// back, shows "Loading... N%", and closes one second after the game scene's panels
// have been prewarmed. It survives the switch to the game scene.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

class LoadingController : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;

    engine::Ref<engine::Image> loadingProgressFill;
    engine::Ref<engine::Text> loadingProgressText;
    std::shared_ptr<engine::AsyncOperation> ao;
    bool isRegisterUIPrewarmEvent = false;

    static inline NoArg onLoadingCompleted{"LoadingController.onLoadingCompleted"};

    void GoToScene(const std::string& sceneName);
    void RefreshLoadingText();
    void OnPrewarmCompleted();
    void OnDestroy() override;

    float fill() const;

private:
    enum Slot { kLoading, kDone };
    engine::Routine Loading();
    engine::Routine DoneLoading();
    void SetFill(float f);

    engine::Subscription prewarmCompleted_;
};
