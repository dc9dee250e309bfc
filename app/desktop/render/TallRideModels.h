#pragma once
// The rides that stand tall: chain swings, drop and free-fall towers, the ferris
// wheel, the balloon, the observation tower, the rocket, the castle, the star flyer
// and the roller coaster.

namespace desktop {

class ModelLibrary;

class TallRideModels {
public:
    static void AddTo(ModelLibrary& library);
};

}  // namespace desktop
