#pragma once
// One timed event of the "TimeEvents" file: a period of days, hours and minutes that started
// at eventStartUnix (seconds since 1970-01-01 UTC; a new event starts now, by the engine
// clock). 64 bits so that starts after 2038 still fit.

#include <cstdint>
#include <string>

class TimedEvent {
public:
    std::string eventTitle = "Event Title";
    bool repeating = true;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    bool completed = false;
    int64_t eventStartUnix = NowUnix();

    static int64_t NowUnix();

    template <class V>
    void Fields(V& v) {
        v("eventTitle", eventTitle);
        v("repeating", repeating);
        v("days", days);
        v("hours", hours);
        v("minutes", minutes);
        v("completed", completed);
        v("eventStartUnix", eventStartUnix);
    }
};
