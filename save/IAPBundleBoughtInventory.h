/*
 * Holds the saved list of bundle identifiers, with one method to record a purchase and one to
 * query it.
 */
#pragma once
// One-time shop bundles already bought (no longer offered).

#include <string>
#include <vector>

class IAPBundleBoughtInventory {
public:
    struct IAPBundleBoughtInventoryData {
        std::string uid;

        template <class V>
        void Fields(V& v) {
            v("uid", uid);
        }
    };

    // Appending here directly bypasses the duplicate check in AddBoughtBundle.
    std::vector<IAPBundleBoughtInventoryData> data;

    void AddBoughtBundle(const std::string& uid);
    bool IsBoughtBundle(const std::string& uid) const;

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};
