/*
 * Keeps an unordered list of (world, spot) pairs; Add does not look for duplicates, so a pair
 * added twice needs two Remove calls before IsHadBox turns false.
 */
#include "save/Floating_Chest_Box_Inventory.h"

#include <algorithm>

void Floating_Chest_Box_Inventory::Add(int worldIndex, int index) {
    data.push_back(Data{worldIndex, index});
}

void Floating_Chest_Box_Inventory::Remove(int worldIndex, int index) {
    auto it = std::find_if(data.begin(), data.end(),
                           [&](const Data& d) { return d.worldIndex == worldIndex && d.index == index; });
    // Erasing end() is undefined behaviour, so a pair that is not listed must be skipped.
    if (it != data.end()) data.erase(it);
}

void Floating_Chest_Box_Inventory::RemoveAll(int worldIndex) {
    std::erase_if(data, [&](const Data& d) { return d.worldIndex == worldIndex; });
}

bool Floating_Chest_Box_Inventory::IsHadBox(int worldIndex, int index) const {
    return std::any_of(data.begin(), data.end(),
                       [&](const Data& d) { return d.worldIndex == worldIndex && d.index == index; });
}
