/*
 * Tests a running park's state against its promises and turns the first broken one into a line of
 * text, an empty string meaning that all held. The wallet check puts six saved amounts through one
 * shared test. The visitor check walks the piers once, testing each pier's waiting count and its
 * spawner's pools while it adds up totals, and compares those with the world's own count at the
 * end. Nothing here changes the save or the world, so the two checks can run in either order.
 */
#include "app/sim/SoakInvariants.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "data/StructuresData.h"
#include "park/Boat.h"
#include "park/Piers.h"
#include "park/Spawner.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "save/PlayerSave.h"

namespace {

// The finite test comes first so that the sign and range tests never judge a NaN. A normalised
// value stays below 1000, and is at least 1 once the notation is above 0: 0.5 with notation 0
// passes, while 0.5 with notation 1 and 1500 with notation 0 do not.
std::string CheckAmount(const char* name, const SuperBigFloat& a) {
    auto values = [&] { return fmt::format("(value {}, notation {})", a.value, a.notation); };
    if (!std::isfinite(a.value)) return fmt::format("{} is not a finite amount {}", name, values());
    if (a.value < 0 || a.notation < 0) return fmt::format("{} is below zero {}", name, values());
    if (a.value >= 1000 || (a.notation > 0 && a.value < 1))
        return fmt::format("{} is not normalised {}", name, values());
    return {};
}

// Any list of handles (the pools are vectors, deques and RefLists).
template <class List>
size_t Live(const List& list) {
    // A handle whose object was destroyed tests false, so a result below the list's size means
    // dead entries are still listed.
    size_t n = 0;
    for (const auto& ref : list) n += ref ? 1 : 0;
    return n;
}

}  // namespace

std::string SoakInvariants::CheckWallet(const PlayerSave& save) {
    const auto& d = save.data;
    const std::pair<const char*, const SuperBigFloat*> amounts[] = {
        {"the soft balance", &d.softCurrency},         {"the hard balance", &d.hardCurrency},
        {"the prestige balance", &d.prestigeCurrency}, {"the heart balance", &d.heartCurrency},
        {"the coins collected", &d.coinCollect},       {"the saved experience", &d.experience.currentExp},
    };
    for (const auto& [name, amount] : amounts) {
        if (std::string e = CheckAmount(name, *amount); !e.empty()) return e;
    }
    return {};
}

std::string SoakInvariants::CheckVisitors(const World& world) {
    const int cap = world.MaximumVisitor();
    if (world.currentVisitor < 0 || world.currentVisitor > cap)
        return fmt::format("the world's visitor count {} is outside 0..{}", world.currentVisitor, cap);
    size_t handedOut = 0;
    long waiting = 0;
    std::set<const Spawner*> seen;
    for (const auto& ref : world.m_Piers()) {
        const Piers* pier = ref.get();
        if (!pier) continue;
        const std::string& uid = pier->GetStructureData().uniqueID;
        if (pier->waitingForSpawnVisitorAmount < 0)
            return fmt::format("pier {} waits for {} visitors", uid, pier->waitingForSpawnVisitorAmount);
        waiting += pier->waitingForSpawnVisitorAmount;
        const Spawner* spawner = pier->spawner.get();
        // Piers may share a spawner: its pools are then counted with the first of them only, while
        // the waiting visitors above are added for each pier.
        if (!spawner || !seen.insert(spawner).second) continue;
        const size_t listed = spawner->visitorsList.size() + spawner->visitorsPool.size();
        const size_t live = Live(spawner->visitorsList) + Live(spawner->visitorsPool);
        if (live != listed)
            return fmt::format("pier {} lists {} destroyed visitors in its pools", uid, listed - live);
        if (live > static_cast<size_t>(cap))
            return fmt::format("pier {} pools {} visitors ({} handed out, {} idle), more than the cap of {}",
                               uid, live, spawner->visitorsList.size(), spawner->visitorsPool.size(), cap);
        handedOut += spawner->visitorsList.size();
        const size_t boatsListed = spawner->boatsList.size() + spawner->boatsPool.size();
        const size_t boatsLive = Live(spawner->boatsList) + Live(spawner->boatsPool);
        if (boatsLive != boatsListed)
            return fmt::format("pier {} lists {} destroyed boats in its pools", uid, boatsListed - boatsLive);
        if (boatsLive > kBoatsPerPier)
            return fmt::format("pier {} pools {} boats ({} out, {} idle), more than {}", uid, boatsLive,
                               spawner->boatsList.size(), spawner->boatsPool.size(), kBoatsPerPier);
        if (Live(pier->boats) != spawner->boatsList.size())
            return fmt::format("pier {} drives {} boats but its spawner has handed out {}", uid,
                               Live(pier->boats), spawner->boatsList.size());
    }
    // The sum must match exactly: 9 handed out and 3 waiting need a world count of 12.
    if (static_cast<long>(handedOut) + waiting != world.currentVisitor)
        return fmt::format(
            "the world counts {} visitors but the piers hold {} ({} handed out, {} waiting to land)",
            world.currentVisitor, static_cast<long>(handedOut) + waiting, handedOut, waiting);
    return {};
}
