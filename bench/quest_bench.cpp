// The quests' share of a ticket payment on the shipped park with every ride built: each
// ticket pays the coins (one coin_Collect update) and raises the ticket event (three more
// updates). Against the same payment with no quest panel listening.
#include <benchmark/benchmark.h>

#include "BenchPark.h"

#include <string>

#include "data/StructuresData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "park/Structures.h"
#include "park/World.h"
#include "progression/QuestPanel.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"

namespace {

std::string FullParkSave() {
    const char* all[] = {"PR00", "ST00", "ST01", "ST02", "ST03", "BR00", "ST04", "ST05", "ST06",
                         "ST07", "PM00", "BR01", "PR01", "ST08", "ST09", "ST10", "ST11", "PM01",
                         "BR02", "PR02", "ST12", "ST13", "ST14", "ST15", "RC00"};
    std::string rides;
    for (const char* uid : all) {
        if (!rides.empty()) rides += ",";
        rides += std::string(R"({"uniqueID": ")") + uid + R"(", "lv": )" + (uid[0] == 'B' ? "1" : "20") + "}";
    }
    return R"({"isTutorialSuccess": true, "inventorySaveStructures": {"data": [)" + rides +
           R"(]}, "experience": {"currentExp": {"value": 5000, "notation": 0}, "lv": 12, "isGetReward": true}})";
}

// The quest in hand for each run: "" for none listening (the panel removed).
const char* const kQuests[] = {
    "",      // no quest panel: the payment alone
    "QD04",  // emoji_Click: every update stops at the kind of goal
    "QD01",  // visitor_Ride_General: advanced and redrawn at every ticket
    "QD08",  // coin_Collect_Structure at ST00: advanced by the ticket's amount
    "QD03",  // coin_Collect: advanced by the coins
    "QD18",  // visitor_Ride_General with a gem reward: no earning rate to work out
};

void BM_TicketPaid(benchmark::State& state) {
    isle_bench::BenchPark park("isle_quest_bench", FullParkSave(), 120);
    engine::GameObject* panelObject = engine::GameObject::Find("UI/QuestPanel");
    auto* worldObject = engine::GameObject::Find("WorldSpawn/World01");
    QuestPanel* panel = panelObject ? panelObject->GetComponent<QuestPanel>() : nullptr;
    World* world = worldObject ? worldObject->GetComponent<World>() : nullptr;
    if (!park.ok() || !panel || !world) {
        state.SkipWithError("the park did not start");
        return;
    }
    Structures* ride = nullptr;
    for (Structures* s : world->GetWorldEarnAbleStructures()) {
        if (s->structuresData && s->structuresData->uniqueID == "ST00") ride = s;
    }
    if (!ride) {
        state.SkipWithError("no ST00");
        return;
    }
    QuestInventory& quests = GameLauncher::playerSave().data.questInventory;
    const std::string uid = kQuests[state.range(0)];
    if (uid.empty()) {
        engine::Destroy(panelObject);
        park.engine().Tick(1.0f / 30);
    } else {
        const QuestData* quest = panel->GetQuestData(uid);
        if (!quest) {
            state.SkipWithError("no such quest");
            return;
        }
        quests.NewQuest(*quest);
        panel->Refresh();
    }
    const SuperBigFloat price = ride->GetStructureData().TicketPrice();
    for (auto _ : state) {
        // Far from its target, so every ticket takes the whole path.
        quests.currentQuest.progress.value = 0;
        ride->ReceiveTicketPrice(price, nullptr);
    }
    state.SetLabel(uid.empty() ? "no quest panel" : uid);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TicketPaid)->DenseRange(0, 5)->ArgNames({"quest"});

}  // namespace

BENCHMARK_MAIN();
