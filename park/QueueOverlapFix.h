#pragma once
// A short hold on a visitor that has just joined a queue, so visitors joining in
// quick succession do not walk into each other. Removes itself when done.

#include "engine/Component.h"
#include "engine/Ref.h"

class Visitor;

class QueueOverlapFix : public engine::Component {
public:
    float delayTimer = 0;
    engine::Ref<Visitor> visitor;

    void DelayQueue(float timer, Visitor* held);
    void Update() override;
};
