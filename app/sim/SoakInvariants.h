#pragma once
// The promises a running park keeps at every moment between two frames. Each check gives
// an empty text when they hold, else one line naming the promise and the values seen.

#include <string>

class PlayerSave;
class World;

class SoakInvariants {
public:
    // At most this many boat objects per pier: one on its way in, one docked and the few
    // still driving out to the end of their route.
    static constexpr size_t kBoatsPerPier = 8;

    // Every balance (and the saved experience) is a finite, normalised amount, never below zero.
    static std::string CheckWallet(const PlayerSave& save);
    // The world's visitor count is the visitors its piers have handed out plus those unloaded
    // and waiting to step onto the bridge, within the cap; no pier's pools hold more visitors
    // than the cap or more boats than kBoatsPerPier, and nothing destroyed is still listed.
    static std::string CheckVisitors(const World& world);
};
