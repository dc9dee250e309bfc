/*
 * Uses a vector as a set of bundle identifiers: the look-up before each append makes a repeated
 * add change nothing.
 */
#include "save/IAPBundleBoughtInventory.h"

#include <algorithm>

void IAPBundleBoughtInventory::AddBoughtBundle(const std::string& uid) {
    if (!IsBoughtBundle(uid)) data.push_back(IAPBundleBoughtInventoryData{uid});
}

bool IAPBundleBoughtInventory::IsBoughtBundle(const std::string& uid) const {
    return std::any_of(data.begin(), data.end(),
                       [&](const IAPBundleBoughtInventoryData& d) { return d.uid == uid; });
}
