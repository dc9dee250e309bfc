#pragma once
// A facility of the park; behaves as any ride.

#include "park/Structures.h"

class Facilities : public Structures {};
