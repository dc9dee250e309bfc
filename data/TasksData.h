#pragma once
// One task group; a task has one row per rank, all with the same uniqueID.

#include <string>
#include <vector>

struct TasksData {
    struct Data {
        std::string uniqueID;
        std::string description;  // with the placeholder "{[Quantity]}"
        int rank = 0;
        float quantity = 0;  // the target
        float coinQuantity = 0;
        float gemQuantity = 0;

        template <class V>
        void Fields(V& v) {
            v("uniqueID", uniqueID);
            v("description", description);
            v("rank", rank);
            v("quantity", quantity);
            v("coinQuantity", coinQuantity);
            v("gemQuantity", gemQuantity);
        }
    };

    std::string taskGroup;  // the task panel uses "Achievement"
    std::vector<Data> data;

    template <class V>
    void Fields(V& v) {
        v("taskGroup", taskGroup);
        v("data", data);
    }
};
