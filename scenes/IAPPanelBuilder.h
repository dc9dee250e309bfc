#pragma once
// Lays out the shop ("UI/IAPPanel"): the scrolling list of offers ("Body/List") and the row
// template. Each row is named after its offer ("Body/List/GM0100") and holds the offer's
// picture ("Icon"), name ("Name"), what it gives ("Gives") and the buy button ("BuyButton")
// with the price on it ("BuyButton/Label") and, for a gem price, a gem ("BuyButton/Gem").

struct GameSceneContext;

class IAPPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
