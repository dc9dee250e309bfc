#pragma once
// The park around the rides: islands (sized by their radius), ride plazas ("path"),
// walkway slabs, piers, bridges, building sites ("construction"), boats, visitors
// and chest boxes.

namespace desktop {

class ModelLibrary;

class ParkModels {
public:
    // The height of the sea surface when the scene has no sea of its own (the game's sits
    // here too); the islands' grass is at 0.
    static constexpr float kSeaLevel = -0.45f;

    static void AddTo(ModelLibrary& library);
};

}  // namespace desktop
