#pragma once
// Scene hooks on an object's life: each moment is logged ("<name> | Awake") and runs
// the matching scene-wired list.

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

class GameobjectEvents : public engine::Component {
public:
    engine::Event<> awake;
    engine::Event<> start;
    engine::Event<> enable;
    engine::Event<> disable;
    engine::Event<> destroy;

    void Awake() override { Raise(awake, "Awake"); }
    void Start() override { Raise(start, "Start"); }
    void OnEnable() override { Raise(enable, "OnEnable"); }
    void OnDisable() override { Raise(disable, "OnDisable"); }
    void OnDestroy() override { Raise(destroy, "OnDestroy"); }

private:
    void Raise(const engine::Event<>& list, std::string_view moment);
};
