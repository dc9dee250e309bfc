#pragma once
// One segment of the park's walking and boat network.

#include "engine/Component.h"

class PathLogic : public engine::Component {};
