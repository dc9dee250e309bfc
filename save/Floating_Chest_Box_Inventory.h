#pragma once
// The floating chest boxes present in the park, by world and spot.

#include <vector>

class Floating_Chest_Box_Inventory {
public:
    struct Data {
        int worldIndex = 0;
        int index = 0;

        template <class V>
        void Fields(V& v) {
            v("worldIndex", worldIndex);
            v("index", index);
        }
    };

    std::vector<Data> data;

    void Add(int worldIndex, int index);
    // Removes the first matching entry.
    void Remove(int worldIndex, int index);
    void RemoveAll(int worldIndex);
    bool IsHadBox(int worldIndex, int index) const;

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};
