#pragma once
// A row of the shop list: up to three small offer views side by side.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class IAPContent;

class IAPContentRow : public engine::Component {
public:
    std::vector<engine::Ref<IAPContent>> iapContents;
};
