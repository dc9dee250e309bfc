#pragma once
// Lays out the shop ("UI/IAPPanel"): the scrolling column of groups ("Body/List/Popular",
// "EventSeason", "SpecialOffers", "Gems", "DailyDeals", "Boosters", "Coins", "Chests"), each
// with its "Title", its bundles ("Body/List/SpecialOffers/SP0100") or rows of three small
// offers ("Body/List/Gems/Row0/GM0100"), and the view templates. Each view holds the offer's
// picture ("Icon"), name ("Name"), what it gives ("Gives"), the rarity frame ("Common", "Rare",
// "Epic"), "Hot", the discount ("Discount/Percent"), the former price ("OriginalPrice/Label"),
// the count-down ("Countdown/Timer"), the info button ("InfoButton") and the buy button
// ("BuyButton") with the price on it ("BuyButton/Label") and, for a gem price, a gem
// ("BuyButton/Gem"); a bundle also has its description ("Description/Text") and bonus lines
// ("Bonus0".."Bonus2", each "Icon" and "Amount").

struct GameSceneContext;

class IAPPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
