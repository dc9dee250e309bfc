#pragma once
// Mirrors another progress bar's fill into a second image.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Image;
}
class UI_Process;

class UI_Process_Duplicate : public engine::Component {
public:
    engine::Ref<UI_Process> targetToDuplicate;
    engine::Ref<engine::Image> img;

    void Awake() override;

private:
    engine::Subscription fill_;
};
