#pragma once
// Coin boosters owned and their timers. An entry runs (currentTimer > 0, or kPermanent for a
// booster that never ends), then cools down (isCooldown, currentTimer counts the cool-down),
// and is removed by its listener when the cool-down is over. One entry per booster identifier.

#include <string>
#include <vector>

#include "engine/Event.h"

struct BoosterContentData;

class CoinBoosterInventory {
public:
    static constexpr float kPermanent = -1;

    class Data {
    public:
        // (uid, isCooldown, currentTimer) after the running phase or the cool-down ran out.
        using OnTimerExpired = engine::Event<const std::string&, bool, float>;

        std::string uid;
        bool isCooldown = false;
        float currentTimer = 0;
        float cooldownTimer = 0;
        OnTimerExpired onTimerExpired;  // not saved, not copied

        Data() = default;
        Data(std::string id, bool cooldown, float timer, float cooldownLength)
            : uid(std::move(id)), isCooldown(cooldown), currentTimer(timer), cooldownTimer(cooldownLength) {}
        // Copies carry the fields only; listeners stay with the entry they subscribed to.
        Data(const Data& other) { CopyFields(other); }
        Data& operator=(const Data& other) {
            CopyFields(other);
            return *this;
        }
        Data(Data&&) noexcept = default;
        Data& operator=(Data&&) noexcept = default;

        // Replaces the expiry listeners by one that does nothing.
        void ResetDelegate();

        template <class V>
        void Fields(V& v) {
            v("uid", uid);
            v("isCooldown", isCooldown);
            v("currentTimer", currentTimer);
            v("cooldownTimer", cooldownTimer);
        }

    private:
        void CopyFields(const Data& other);
    };

    std::vector<Data> data;

    Data* GetData(const std::string& uid);
    bool IsCooldown(const std::string& uid) const;
    float GetTimer(const std::string& uid) const;
    // A grant of `duration` seconds of a booster: lengthens the entry's current phase, or
    // appends a running entry that cools down for the record's Booster_CoolDown after its run.
    // A permanent grant (kPermanent) makes the entry run for ever.
    void AddBooster(const BoosterContentData& boosterData, float duration);
    // The same by identifier and cool-down length.
    void AddBooster(const std::string& uid, float boosterCoolDown, float duration);
    // Counts every positive timer down by timePass (1 when timePass is not above 0). A run
    // that ends enters its full cool-down; an ended cool-down stops at 0. Each entry that ran
    // out then raises onTimerExpired; listeners may remove entries.
    void Update(float timePass);
    bool IsAnyActive() const { return !data.empty(); }
    void RemoveBooster(const std::string& uid);
    int GetActiveBoosterCount() const;
    // The identifiers of the running entries (not cooling down), in order.
    std::vector<std::string> GetActiveBoosterMultiplier() const;

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};
