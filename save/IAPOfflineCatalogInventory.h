#pragma once
// The store's product data as first seen, for showing prices without a connection.

#include <string>
#include <vector>

class IAPOfflineCatalogInventory {
public:
    struct Data {
        std::string sku;
        std::string localizedTitle;
        std::string localizedPriceString;
        // A decimal price. The save's JSON has no decimal form, so it is neither written nor
        // read (long double is not a saved type) and a loaded entry holds 0.
        long double localizedPrice = 0;

        template <class V>
        void Fields(V& v) {
            v("sku", sku);
            v("localizedTitle", localizedTitle);
            v("localizedPriceString", localizedPriceString);
            v("localizedPrice", localizedPrice);
        }
    };

    std::vector<Data> datas;

    // Appends the entry unless its sku is cached already: a cached price stays as first seen.
    void UpdateSku(const Data& entry);
    Data* GetSku(const std::string& sku);

    template <class V>
    void Fields(V& v) {
        v("datas", datas);
    }
};
