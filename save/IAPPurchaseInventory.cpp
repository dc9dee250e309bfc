/*
 * Tracks purchases in two independent lists, pending by sku and granted by transaction. AddGranted
 * leaves the pending record in place; clearing it takes a separate RemovePending call.
 */
#include "save/IAPPurchaseInventory.h"

#include <algorithm>

void IAPPurchaseInventory::SetPending(const std::string& sku, const std::string& uid) {
    // Removing first keeps one record per product, so GetPending cannot return an earlier offer.
    RemovePending(sku);
    pending.push_back(Pending{sku, uid});
}

const IAPPurchaseInventory::Pending* IAPPurchaseInventory::GetPending(const std::string& sku) const {
    for (const Pending& p : pending) {
        if (p.sku == sku) return &p;
    }
    return nullptr;
}

void IAPPurchaseInventory::RemovePending(const std::string& sku) {
    std::erase_if(pending, [&](const Pending& p) { return p.sku == sku; });
}

bool IAPPurchaseInventory::IsGranted(const std::string& transactionID) const {
    return std::any_of(granted.begin(), granted.end(),
                       [&](const Granted& g) { return g.transactionID == transactionID; });
}

void IAPPurchaseInventory::AddGranted(const std::string& transactionID, const std::string& sku,
                                      const std::string& uid) {
    // A repeated transaction must not take a second slot, which could push out an older record.
    if (IsGranted(transactionID)) return;
    granted.push_back(Granted{transactionID, sku, uid});
    // New records go to the back, so trimming the front drops the oldest: at 101 records, one
    // goes.
    if (granted.size() > kGrantedKept)
        granted.erase(granted.begin(),
                      granted.begin() + static_cast<std::ptrdiff_t>(granted.size() - kGrantedKept));
}

void IAPPurchaseInventory::RemoveGranted(const std::string& transactionID) {
    std::erase_if(granted, [&](const Granted& g) { return g.transactionID == transactionID; });
}
