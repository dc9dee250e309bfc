#pragma once
// A marker the scene puts on panels; it has no behaviour of its own.

#include "engine/Component.h"

class UIPanelAutoOpenClose : public engine::Component {};
