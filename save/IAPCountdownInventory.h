#pragma once
// Countdowns of timed shop offers; an expired offer stays hidden for good.

#include <string>
#include <vector>

class IAPCountdownInventory {
public:
    struct Data {
        std::string uid;
        float timer = 0;
        bool isExpired = false;

        template <class V>
        void Fields(V& v) {
            v("uid", uid);
            v("timer", timer);
            v("isExpired", isExpired);
        }
    };

    std::vector<Data> datas;

    // Starts a countdown of `timer` seconds unless the offer already has one.
    void Add(const std::string& uid, float timer);
    Data* GetCountdown(const std::string& uid);
    // Whether an offer shown with a `timer`-second countdown (0: none) counts down: its countdown
    // starts at the first showing and runs until it expires.
    bool IsCountingDown(const std::string& uid, float timer);
    // One second off every running countdown; those that reach 0 expire.
    void Countdown();
    void Expired(const std::string& uid);

    template <class V>
    void Fields(V& v) {
        v("datas", datas);
    }
};
