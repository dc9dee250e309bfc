#pragma once
// The low, wide rides: carousels, teacups, bumper cars, spinners, the octopus, the
// pirate ship, the wave ride and the log flume. Each about 8 units across.

namespace desktop {

class ModelLibrary;

class FlatRideModels {
public:
    static void AddTo(ModelLibrary& library);
};

}  // namespace desktop
