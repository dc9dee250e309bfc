#pragma once
// Lays out the daily delivery panel ("UI/DailyRewardPanel": the offers with their day
// counts in "Body/txtDayBig", one line per paid currency under "Body/Rewards", and the
// continue buttons "Body/btnContinue" and "Body/Close", both of which collect).

struct GameSceneContext;

class DailyRewardPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
