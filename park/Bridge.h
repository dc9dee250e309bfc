#pragma once
// A bridge between islands: visitors cross it and never ride it.

#include "park/Structures.h"

class Bridge : public Structures {};
