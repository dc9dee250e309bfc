#pragma once
// The store as the game controller sees it: it is started once the save is loaded. The
// store's controller (store/IAPController) is one; the park never includes it.

#include "engine/Component.h"

class IParkStore : public engine::Component {
public:
    virtual void Initialize() = 0;
};
