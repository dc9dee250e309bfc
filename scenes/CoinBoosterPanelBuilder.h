#pragma once
// Lays out the coin booster panel ("UI/CoinBoosterPanel"): the running multiplier with the
// time left at the top, then one view per coin booster record, "Body/Boosters/BC00" to
// "BC06": the boosters won in the park (a video, guests, chests) in the first row, the
// shop's in the second.

struct GameSceneContext;

class CoinBoosterPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
