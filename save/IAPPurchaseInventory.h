#pragma once
// Real-money purchases between the store and the grant. A purchase records the offer it was
// started for before the store is asked (`pending`, one per product); the grant records the
// store's transaction in the same save as the grant itself (`granted`). So a purchase the
// store delivers after a restart still grants the offer the player chose, and one it delivers
// again (it was granted, but the store never heard so) is only reported complete.

#include <cstddef>
#include <string>
#include <vector>

class IAPPurchaseInventory {
public:
    struct Pending {
        std::string sku;
        std::string uid;  // the offer bought

        template <class V>
        void Fields(V& v) {
            v("sku", sku);
            v("uid", uid);
        }
    };

    struct Granted {
        std::string transactionID;
        std::string sku;
        std::string uid;

        template <class V>
        void Fields(V& v) {
            v("transactionID", transactionID);
            v("sku", sku);
            v("uid", uid);
        }
    };

    // The store delivers again only what it was never told is complete, which the grant tells
    // it right after saving; older records are dropped past this many.
    static constexpr size_t kGrantedKept = 100;

    std::vector<Pending> pending;
    std::vector<Granted> granted;

    // The offer a purchase of the product was last started for (replacing an earlier one).
    void SetPending(const std::string& sku, const std::string& uid);
    const Pending* GetPending(const std::string& sku) const;
    void RemovePending(const std::string& sku);

    bool IsGranted(const std::string& transactionID) const;
    void AddGranted(const std::string& transactionID, const std::string& sku, const std::string& uid);
    void RemoveGranted(const std::string& transactionID);

    template <class V>
    void Fields(V& v) {
        v("pending", pending);
        v("granted", granted);
    }
};
