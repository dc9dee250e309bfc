#pragma once
// Lays out the offer panel ("UI/IAPInfoPanel"): the offer's name as the title ("Body/Title"),
// the copy of its shop view ("Body/Content/IAPContent"), five reward lines ("Body/Rewards/Line0"
// .. "Line4", each "Icon", "Name", "Description", "Amount/Text" and the booster marks "Tier0"..
// "Tier2"), the count-down ("Body/Countdown/Timer"), the price ("Body/Price/OriginalPrice",
// "Body/Price/Discount/Percent") and the shop button ("Body/ShopButton", its "Label" and "Gem").

struct GameSceneContext;

class IAPInfoPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
