/*
 * Caches store entries by sku; a pointer from GetSku may dangle once UpdateSku appends, since the
 * vector can reallocate.
 */
#include "save/IAPOfflineCatalogInventory.h"

void IAPOfflineCatalogInventory::UpdateSku(const Data& entry) {
    if (GetSku(entry.sku) == nullptr) datas.push_back(entry);
}

IAPOfflineCatalogInventory::Data* IAPOfflineCatalogInventory::GetSku(const std::string& sku) {
    for (Data& d : datas) {
        if (d.sku == sku) return &d;
    }
    return nullptr;
}
