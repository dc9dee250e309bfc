#pragma once
// The tutorial as the game controller sees it: started on a new park, skipped on a park
// that is past it. The tutorial (ui/TutorialManager) is one; the park never includes it.

#include "engine/Component.h"

class IParkTutorial : public engine::Component {
public:
    virtual void TriggerStartTutorial() = 0;
    virtual void SkipTutorial() = 0;
};
