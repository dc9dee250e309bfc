#pragma once
// Makes the layout groups on this object lay their children out afresh when it is
// shown: they are switched off and on again at the end of the frame.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class LayoutGroup;
}

class LayoutFix : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum Slot { kRestore };
    engine::Routine Restore();
    void EnableAgain();

    std::vector<engine::Ref<engine::LayoutGroup>> switchedOff_;  // only those this switched off
};
