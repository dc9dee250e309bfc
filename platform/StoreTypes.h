#pragma once
// What the game's store code sees of a store-purchasing service: products with their
// localised prices, the controller that holds them, and the listener callbacks.

#include <string>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    std::string storeSpecificId;
    bool availableToPurchase = true;
    std::string localizedPriceString;
    double localizedPrice = 0.0;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    std::string receipt;  // set once bought
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

class StoreController {
public:
    const std::vector<Product>& all() const { return products_; }
    const Product* WithID(const std::string& id) const;
    Product* WithID(const std::string& id);

    // The store service fills the catalogue.
    void Add(Product product) { products_.push_back(std::move(product)); }

private:
    std::vector<Product> products_;
};

class ExtensionProvider {};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

}  // namespace platform
