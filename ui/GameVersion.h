#pragma once
// The version label: "v." + the application's version + "(" + the bundle code + ")",
// written when it first becomes active.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}
struct GameVersionData;

class GameVersion : public engine::Component {
public:
    const GameVersionData* gameVersionData = nullptr;
    engine::Ref<engine::Text> text;

    void OnEnable() override;

private:
    bool shown_ = false;
};
