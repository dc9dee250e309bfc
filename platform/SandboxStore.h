#pragma once
// A store-purchasing service that behaves like the real one, with outcomes that tests and
// the sim choose through the static settings below.
//
// Initialising answers one frame later (a real store answers asynchronously) with the
// registered products, priced in the storefront's currency, and then delivers again every
// purchase that was paid but never finished, as a real store does after a crash.
//
// A purchase answers one frame after it starts, by the purchase outcome in force then:
//   Success  the player pays: the transaction is written to the store's ledger (and so
//            survives a kill) and then delivered through ProcessPurchase. It stays unfinished
//            until the listener answers Complete or confirms it later.
//   Fail     OnPurchaseFailed with PaymentDeclined
//   Cancel   OnPurchaseFailed with UserCancelled
//   Pending  deferred (waiting for someone's approval): OnPurchaseDeferred; ApproveDeferred or
//            DeclineDeferred settles it later, in this run or the next.
// A purchase started while another is answering fails with ExistingPurchasePending.
//
// The ledger (with each purchase's receipt) lives in the preferences store under kLedgerKey,
// written at once at every change. Finished consumables leave it; finished non-consumables
// stay, and the Apple extension's restore delivers them again.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StoreTypes.h"

namespace platform {

class SandboxStore {
public:
    enum class InitOutcome { Succeed, Fail };
    enum class PurchaseOutcome { Success, Fail, Cancel, Pending };

    static constexpr const char* kLedgerKey = "SandboxStore.ledger";

    // --- The connection ---
    // Starts initialising; the listener hears back at the next frame. The listener must call
    // Forget(listener) when it goes away.
    static void Initialize(IStoreListener* listener, const std::vector<ProductDefinition>& products);
    static void Forget(IStoreListener* listener);
    static bool IsInitializing();
    static StoreController* controller();
    // Forgets the connection and anything in flight (a restart of the process). The settings
    // stay, and so does the ledger in the preferences store.
    static void Reset();

    // --- Settings (tests, the sim) ---
    // The store console's catalogue: price in US dollars and title per product id. A product
    // without a price is registered but not available for purchase.
    static void SetPrice(const std::string& id, double usd, const std::string& title);
    // Where the player shops: prices are converted at `perUsd`, rounded to cents and shown as
    // money in the culture (which must use that currency). Default "en-US", "USD", 1.
    static void SetStorefront(const std::string& cultureName, const std::string& isoCurrencyCode,
                              double perUsd);
    static void SetInitOutcome(InitOutcome outcome, InitializationFailureReason reason = {});
    static void SetPurchaseOutcome(PurchaseOutcome outcome);
    static PurchaseOutcome purchaseOutcome();
    // Outcomes and storefront back to their defaults (the catalogue stays).
    static void ResetSettings();
    // "success", "fail", "cancel", "pending" (the sim's words).
    static bool ParsePurchaseOutcome(std::string_view text, PurchaseOutcome& out);
    static const char* ToString(PurchaseOutcome outcome);

    // The deferred purchases are approved (paid now and delivered, at once when the game is
    // connected, else at its next start) or declined (dropped; a connected game hears
    // PaymentDeclined).
    static void ApproveDeferred();
    static void DeclineDeferred();

    // --- The ledger (what a store console shows) ---
    enum class TransactionState { Deferred, Unfinished, Finished };
    struct Transaction {
        std::string transactionID;
        std::string productId;
        ProductType type = ProductType::Consumable;
        TransactionState state = TransactionState::Unfinished;
        std::string receipt;
    };
    // Transactions still on the ledger, oldest first.
    static std::vector<Transaction> Transactions();
    // How many purchases were ever paid (deferred ones count once approved).
    static int PaidCount();
    // Erases the ledger (a new store account).
    static void ClearLedger();
    static const char* ToString(TransactionState state);
};

// The words the sim's store-outcome command and the ledger use.
constexpr std::array<std::string_view, 4> EnumNames(SandboxStore::PurchaseOutcome) {
    return {"success", "fail", "cancel", "pending"};
}
constexpr std::array<std::string_view, 3> EnumNames(SandboxStore::TransactionState) {
    return {"deferred", "unfinished", "finished"};
}

}  // namespace platform
