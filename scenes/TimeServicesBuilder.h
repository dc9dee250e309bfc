#pragma once
// The process-wide time services of the game scene: the play-time tracker and the timed
// events with their first list. Each keeps the object of the first load across scene loads.

class TimeServicesBuilder {
public:
    static void Build();
};
