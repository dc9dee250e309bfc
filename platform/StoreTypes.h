#pragma once
// What the game's store code sees of a store-purchasing service: products with their
// localised prices, the controller that holds them and starts and confirms purchases, the
// Apple extension that restores transactions, and the listener callbacks.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };
// As the sandbox store's ledger writes them.
constexpr std::array<std::string_view, 3> EnumNames(ProductType) {
    return {"consumable", "non-consumable", "subscription"};
}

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
    // Set on a product the store delivers as bought: the store's own identifier of that
    // purchase (the same on every delivery of it) and its receipt.
    std::string transactionID;
    std::string receipt;

    bool hasReceipt() const { return !receipt.empty(); }
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
constexpr std::array<std::string_view, 3> EnumNames(InitializationFailureReason) {
    return {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};
}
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
constexpr std::array<std::string_view, 8> EnumNames(PurchaseFailureReason) {
    return {"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
            "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
}

// What the listener answers a delivered purchase: Complete lets the store forget it; Pending
// keeps it unfinished (delivered again at the next start) until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

class StoreController {
public:
    // The store service behind a controller.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void InitiatePurchase(const std::string& productId) = 0;
        virtual void ConfirmPendingPurchase(const Product& product) = 0;
    };

    const std::vector<Product>& all() const { return products_; }
    const Product* WithID(const std::string& id) const;
    Product* WithID(const std::string& id);

    // Starts a purchase; the answer comes later through the listener.
    void InitiatePurchase(const Product& product);
    void InitiatePurchase(const std::string& productId);
    // Finishes a delivered purchase that the listener answered Pending.
    void ConfirmPendingPurchase(const Product& product);

    // The store service fills the catalogue and answers for the controller.
    void Add(Product product) { products_.push_back(std::move(product)); }
    void SetBackend(Backend* backend) { backend_ = backend; }

private:
    std::vector<Product> products_;
    Backend* backend_ = nullptr;
};

class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    // Delivers the non-consumables bought before through ProcessPurchase, then answers
    // whether the restore went through.
    virtual void RestoreTransactions(std::function<void(bool)> callback) = 0;
};

class ExtensionProvider {
public:
    explicit ExtensionProvider(IAppleExtensions* apple = nullptr) : apple_(apple) {}
    IAppleExtensions* GetAppleExtensions() const { return apple_; }

private:
    IAppleExtensions* apple_;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    // The purchase waits for someone's approval (a parent's, a bank's); it is delivered
    // through ProcessPurchase if approved, perhaps after a restart.
    virtual void OnPurchaseDeferred(const Product& /*product*/) {}
};

}  // namespace platform
