#pragma once
// The content of the "TimeEvents" file in the persistent data folder.

#include <vector>

#include "save/TimedEvent.h"

class TimedEventsSave {
public:
    std::vector<TimedEvent> allEvents;

    template <class V>
    void Fields(V& v) {
        v("allEvents", allEvents);
    }
};
