/*
 * Simulates an in-app purchase store whose answers arrive on a later frame through routines.
 * Initialize leads to AnswerInitialize, which builds the controller from products and catalogue,
 * connects the listener and delivers what is still unfinished. A purchase passes from the
 * controller through Backend to AnswerPurchase, which writes the transaction to the ledger before
 * the game hears of it; Finish then settles it, either on a Complete answer or on a later
 * confirmation. The ledger is JSON in the player preferences, read afresh for each operation, so
 * it outlives the connection held in Service. Routines carry the generation they were started in
 * and give up when it has changed.
 */
#include "platform/SandboxStore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Culture.h"
#include "engine/DateTimeText.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessRegistry.h"
#include "engine/Record.h"
#include "engine/Routine.h"

namespace platform {
namespace {

using json = nlohmann::ordered_json;
using State = SandboxStore::TransactionState;

// What the store knows of a product besides its definition: the base price in dollars and the
// title.
struct Catalogue {
    double usd = 0;
    std::string title;
};

struct Storefront {
    std::string culture = "en-US";
    std::string currency = "USD";
    double perUsd = 1.0;
};

// The stored records. The next number and the paid count do not go down when a consumable is
// erased, so a transaction number is not used again until the ledger is cleared or cannot be read.
struct Ledger {
    int next = 1;  // the number of the next transaction
    int paid = 0;
    std::vector<SandboxStore::Transaction> transactions;
};

// One object serves both as the controller's way into the store and as the restore extension. It
// holds nothing itself; its methods work on Service.
class Backend final : public StoreController::Backend, public IAppleExtensions {
public:
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Product& product) override;
    void RestoreTransactions(std::function<void(bool)> callback) override;
};

struct Service {
    // Settings.
    std::map<std::string, Catalogue> catalogue;
    Storefront storefront;
    SandboxStore::InitOutcome initOutcome = SandboxStore::InitOutcome::Succeed;
    InitializationFailureReason initReason = InitializationFailureReason::PurchasingUnavailable;
    SandboxStore::PurchaseOutcome purchaseOutcome = SandboxStore::PurchaseOutcome::Success;

    // Connection. Each Initialize, Forget and Reset starts a new generation, so that an answer
    // on its way to an earlier connection is dropped.
    uint64_t generation = 0;
    // Set between Initialize and its answer. Neither listener pointer is owned, so a listener must
    // call Forget before it is destroyed.
    IStoreListener* initializing = nullptr;
    std::vector<ProductDefinition> products;
    IStoreListener* listener = nullptr;  // the connected game
    std::unique_ptr<StoreController> controller;
    Backend backend;
    // Holds the address of the member above, which stays good because the Service is allocated
    // once and never moved.
    ExtensionProvider extensions{&backend};
    // True from an accepted InitiatePurchase until AnswerPurchase runs. A delivered purchase that
    // still awaits confirmation does not count.
    bool purchaseInFlight = false;

    // The last ledger text written in this process, for putting back a ledger that the game's
    // own "delete every preference" took away.
    std::string lastLedgerText;
};

Service& S() {
    static Service* s = [] {
        auto* service = new Service();
        // A restart forgets the connection; the settings (the store's own) and the ledger stay.
        engine::ProcessRegistry::Register("SandboxStore", [] { SandboxStore::Reset(); });
        return service;
    }();
    return *s;
}

// The names are literals, so each view ends in a zero.
const char* NameOr(std::string_view name, const char* fallback) {
    return name.empty() ? fallback : name.data();
}

const char* TypeName(ProductType type) {
    return NameOr(engine::EnumToName(type), "consumable");
}

// An older or hand-edited ledger may carry a word the store does not know: such an entry
// reads as the default, as it always has.
ProductType TypeFromName(const std::string& name) {
    return engine::EnumFromName<ProductType>(name).value_or(ProductType::Consumable);
}

// An unknown word reads as Unfinished, so the transaction is delivered again on the next
// connection rather than lost.
State StateFromName(const std::string& name) {
    return engine::EnumFromName<State>(name).value_or(State::Unfinished);
}

Ledger ReadLedger() {
    Ledger ledger;
    const std::string text = engine::PlayerPrefs::GetString(SandboxStore::kLedgerKey);
    if (text.empty()) return ledger;
    // Parsed with exceptions off, so damaged text gives a discarded value that is checked below.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("SandboxStore: the ledger does not read; starting a new one");
        // The unreadable text stays in the preferences until the next WriteLedger replaces it;
        // numbering starts again at 1.
        return ledger;
    }
    ledger.next = j.value("next", 1);
    ledger.paid = j.value("paid", 0);
    for (const json& t : j.value("transactions", json::array())) {
        // An entry that is not an object is left out, and so disappears from the stored text at
        // the next write.
        if (!t.is_object()) continue;
        SandboxStore::Transaction entry;
        entry.transactionID = t.value("transactionID", "");
        entry.productId = t.value("productId", "");
        entry.type = TypeFromName(t.value("type", ""));
        entry.state = StateFromName(t.value("state", ""));
        entry.receipt = t.value("receipt", "");
        ledger.transactions.push_back(std::move(entry));
    }
    return ledger;
}

// Written and flushed at once: whatever the store has agreed to must outlive a kill.
void WriteLedger(const Ledger& ledger) {
    json j;
    j["next"] = ledger.next;
    j["paid"] = ledger.paid;
    json list = json::array();
    for (const SandboxStore::Transaction& t : ledger.transactions) {
        list.push_back({{"transactionID", t.transactionID},
                        {"productId", t.productId},
                        {"type", TypeName(t.type)},
                        {"state", SandboxStore::ToString(t.state)},
                        {"receipt", t.receipt}});
    }
    j["transactions"] = std::move(list);
    std::string text = j.dump();
    engine::PlayerPrefs::SetString(SandboxStore::kLedgerKey, text);
    engine::PlayerPrefs::Save();
    // Kept so that AnswerInitialize can put the ledger back if the key has vanished in the
    // meantime.
    S().lastLedgerText = std::move(text);
}

// The payload is itself JSON, stored as a string inside the outer object, so whoever reads a
// receipt has to parse twice to reach the product and the purchase time.
std::string Receipt(const std::string& transactionID, const std::string& productId) {
    json payload = {{"productId", productId},
                    {"purchaseTime", engine::DateTimeText::Invariant(engine::Clock::UtcNow())}};
    json receipt = {{"Store", "SandboxStore"}, {"TransactionID", transactionID}, {"Payload", payload.dump()}};
    return receipt.dump();
}

// The product as the connected controller knows it (or as the ledger remembers it, for one
// that is not registered), carrying the transaction.
Product Delivered(const SandboxStore::Transaction& t) {
    Product p;
    if (const Product* known = S().controller ? S().controller->WithID(t.productId) : nullptr) {
        p = *known;
    } else {
        p.definition = {t.productId, t.type};
        p.storeSpecificId = t.productId;
    }
    p.transactionID = t.transactionID;
    p.receipt = t.receipt;
    return p;
}

// The product for a failed or deferred purchase: as the controller knows it, or else with nothing
// but its id. No transaction or receipt is attached.
Product Unbought(const std::string& productId) {
    if (const Product* known = S().controller ? S().controller->WithID(productId) : nullptr) return *known;
    Product p;
    p.definition.id = productId;
    p.storeSpecificId = productId;
    return p;
}

// Settles a delivered transaction. The ledger is read again here because the caller may hold an
// older copy.
void Finish(const std::string& transactionID) {
    Ledger ledger = ReadLedger();
    auto it =
        std::find_if(ledger.transactions.begin(), ledger.transactions.end(),
                     [&](const SandboxStore::Transaction& t) { return t.transactionID == transactionID; });
    // Makes a second confirmation harmless, and keeps a deferred transaction from being finished
    // before it is paid.
    if (it == ledger.transactions.end() || it->state != State::Unfinished) return;
    // A consumable can be bought again, so its entry goes. Other types stay as Finished, which is
    // where AnswerRestore finds the non-consumables.
    if (it->type == ProductType::Consumable) {
        ledger.transactions.erase(it);
    } else {
        it->state = State::Finished;
    }
    WriteLedger(ledger);
}

// Hands a paid transaction to the connected game; finished when it answers Complete.
void Deliver(const SandboxStore::Transaction& t) {
    Service& s = S();
    // With no game connected the transaction stays Unfinished in the ledger, and the next
    // successful Initialize delivers it.
    if (!s.listener) return;
    const Product product = Delivered(t);
    // Any answer but Complete leaves it Unfinished until ConfirmPendingPurchase names its
    // transaction, or until it is delivered again on a later connection.
    if (s.listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) Finish(t.transactionID);
}

void DeliverUnfinished(uint64_t generation) {
    // Walks a copy of the ledger, so Finish may rewrite the stored one during the loop.
    for (const SandboxStore::Transaction& t : ReadLedger().transactions) {
        // Checked for each entry, because the game may call Forget or Initialize from inside
        // ProcessPurchase.
        if (S().generation != generation || !S().listener) return;
        if (t.state == State::Unfinished) Deliver(t);
    }
}

// Adds a transaction and returns a reference into the ledger's list, good only until the list
// changes again. The caller has to write the ledger. With next at 7 the id is "sandbox-000007" and
// next becomes 8.
SandboxStore::Transaction& Open(Ledger& ledger, const std::string& productId, State state) {
    SandboxStore::Transaction t;
    t.transactionID = fmt::format("sandbox-{:06}", ledger.next++);
    t.productId = productId;
    t.state = state;
    const Product* known = S().controller ? S().controller->WithID(productId) : nullptr;
    // Recorded now, so that Finish can treat the transaction rightly even if the product is no
    // longer registered by then.
    t.type = known ? known->definition.type : ProductType::Consumable;
    ledger.transactions.push_back(std::move(t));
    return ledger.transactions.back();
}

// Turns a transaction into a paid one that is waiting for delivery. It changes only the ledger in
// memory; callers write it before they deliver.
void Charge(Ledger& ledger, SandboxStore::Transaction& t) {
    t.state = State::Unfinished;
    t.receipt = Receipt(t.transactionID, t.productId);
    ledger.paid += 1;
}

void Start(engine::Routine routine) {
    engine::Engine::Current().routines().Start(nullptr, engine::kNoSlot, std::move(routine));
}

engine::Routine AnswerInitialize(uint64_t generation) {
    co_await engine::NextFrame{};
    Service& s = S();
    // The generation catches a later Initialize or a Reset. The second test catches Forget, which
    // clears the waiting listener without starting a new generation.
    if (s.generation != generation || !s.initializing) co_return;
    // Cleared before any callback, so IsInitializing is already false when the game hears the
    // result, and a handler may call Initialize again.
    IStoreListener* listener = std::exchange(s.initializing, nullptr);
    if (s.initOutcome == SandboxStore::InitOutcome::Fail) {
        listener->OnInitializeFailed(s.initReason);
        co_return;
    }
    // A ledger that the game's "delete every preference" took away in this run comes back:
    // the store's records are not the game's to erase.
    if (!engine::PlayerPrefs::HasKey(SandboxStore::kLedgerKey) && !s.lastLedgerText.empty()) {
        engine::PlayerPrefs::SetString(SandboxStore::kLedgerKey, s.lastLedgerText);
        engine::PlayerPrefs::Save();
    }
    const engine::Culture* culture = engine::Culture::Find(s.storefront.culture);
    // An unknown culture name falls back to the current culture, so prices can still be formatted.
    if (!culture) culture = &engine::Culture::Current();
    auto controller = std::make_unique<StoreController>();
    controller->SetBackend(&s.backend);
    for (const ProductDefinition& def : s.products) {
        Product p;
        p.definition = def;
        p.storeSpecificId = def.id;
        p.isoCurrencyCode = s.storefront.currency;
        auto it = s.catalogue.find(def.id);
        if (it != s.catalogue.end()) {
            // Rounded to two decimals whatever the currency: 4.99 dollars at 0.9 per dollar is
            // 4.491, which becomes 449.1, then 449, then 4.49.
            p.localizedPrice = std::round(it->second.usd * s.storefront.perUsd * 100.0) / 100.0;
            p.localizedPriceString = engine::NumberText::Format(p.localizedPrice, "C", culture->Specific());
            p.localizedTitle = it->second.title;
        } else {
            // A product without a price in the catalogue is still registered, but
            // Backend::InitiatePurchase answers it with ProductUnavailable.
            p.availableToPurchase = false;
        }
        controller->Add(std::move(p));
    }
    // Replaces and destroys any earlier controller, so pointers to it or to its products end here.
    // Controller and listener are both set before OnInitialized, since its handler may start a
    // purchase straight away.
    s.controller = std::move(controller);
    s.listener = listener;
    s.purchaseInFlight = false;
    listener->OnInitialized(s.controller.get(), &s.extensions);
    // After OnInitialized, so the game has its controller before old purchases arrive. If the
    // handler disconnected, the generation no longer matches and nothing is delivered.
    DeliverUnfinished(generation);
}

engine::Routine AnswerPurchase(uint64_t generation, std::string productId) {
    co_await engine::NextFrame{};
    Service& s = S();
    if (s.generation != generation || !s.listener) co_return;
    // Cleared before the game is called, so its handler may start the next purchase.
    s.purchaseInFlight = false;
    // Read when the answer is given, not when the purchase was started, so a change made in
    // between still applies.
    switch (s.purchaseOutcome) {
        case SandboxStore::PurchaseOutcome::Success: {
            Ledger ledger = ReadLedger();
            SandboxStore::Transaction& t = Open(ledger, productId, State::Unfinished);
            Charge(ledger, t);
            const SandboxStore::Transaction paid = t;
            // Written before delivery: if the process ends inside the game's handler, the paid
            // transaction is still in the ledger and comes again on the next connection.
            WriteLedger(ledger);
            Deliver(paid);
            break;
        }
        case SandboxStore::PurchaseOutcome::Fail:
            s.listener->OnPurchaseFailed(Unbought(productId), PurchaseFailureReason::PaymentDeclined);
            break;
        case SandboxStore::PurchaseOutcome::Cancel:
            s.listener->OnPurchaseFailed(Unbought(productId), PurchaseFailureReason::UserCancelled);
            break;
        case SandboxStore::PurchaseOutcome::Pending: {
            // Only recorded: there is no receipt and the paid count stays as it is until
            // ApproveDeferred charges it. The entry is written before the game is told.
            Ledger ledger = ReadLedger();
            Open(ledger, productId, State::Deferred);
            WriteLedger(ledger);
            s.listener->OnPurchaseDeferred(Unbought(productId));
            break;
        }
    }
}

// Answers a refused purchase. It leaves purchaseInFlight alone, because that flag may belong to
// another purchase still on its way.
engine::Routine FailNextFrame(uint64_t generation, std::string productId, PurchaseFailureReason reason) {
    co_await engine::NextFrame{};
    Service& s = S();
    if (s.generation != generation || !s.listener) co_return;
    s.listener->OnPurchaseFailed(Unbought(productId), reason);
}

// Hands finished non-consumables to the game again, then reports success, even if there were none.
// If the connection changes on the way, the callback is never called.
engine::Routine AnswerRestore(uint64_t generation, std::function<void(bool)> callback) {
    co_await engine::NextFrame{};
    Service& s = S();
    if (s.generation != generation || !s.listener) co_return;
    for (const SandboxStore::Transaction& t : ReadLedger().transactions) {
        if (S().generation != generation || !S().listener) co_return;
        if (t.state == State::Finished && t.type == ProductType::NonConsumable) {
            // The answer is not needed, as these transactions are already Finished.
            S().listener->ProcessPurchase(Delivered(t));
        }
    }
    if (callback) callback(true);
}

void Backend::InitiatePurchase(const std::string& productId) {
    Service& s = S();
    // Without a connected game there is no one to answer, and without an engine no routine to
    // answer from, so the request is dropped.
    if (!s.listener || !engine::Engine::HasCurrent()) return;
    const Product* known = s.controller ? s.controller->WithID(productId) : nullptr;
    if (!known || !known->availableToPurchase) {
        Start(FailNextFrame(s.generation, productId, PurchaseFailureReason::ProductUnavailable));
        return;
    }
    if (s.purchaseInFlight) {
        Start(FailNextFrame(s.generation, productId, PurchaseFailureReason::ExistingPurchasePending));
        return;
    }
    // Set here rather than in the routine, so a second request in the same frame is already
    // refused.
    s.purchaseInFlight = true;
    Start(AnswerPurchase(s.generation, productId));
}

void Backend::ConfirmPendingPurchase(const Product& product) {
    // A product that was never delivered carries no transaction, and there is nothing to finish.
    if (!product.transactionID.empty()) Finish(product.transactionID);
}

void Backend::RestoreTransactions(std::function<void(bool)> callback) {
    Service& s = S();
    if (!s.listener || !engine::Engine::HasCurrent()) {
        // This refusal comes at once, inside the call, unlike the answer from AnswerRestore.
        if (callback) callback(false);
        return;
    }
    Start(AnswerRestore(s.generation, std::move(callback)));
}

}  // namespace

const char* ToString(InitializationFailureReason reason) {
    return NameOr(engine::EnumToName(reason), "Unknown");
}

const char* ToString(PurchaseFailureReason reason) {
    return NameOr(engine::EnumToName(reason), "Unknown");
}

// Returns the first product with this id, or null. The pointer leads into the controller's own
// list, so it must not be kept beyond the controller.
const Product* StoreController::WithID(const std::string& id) const {
    for (const Product& p : products_) {
        if (p.definition.id == id) return &p;
    }
    return nullptr;
}

Product* StoreController::WithID(const std::string& id) {
    // Shares the search above. Casting const away is sound because this overload is only called on
    // a controller that is not const.
    return const_cast<Product*>(static_cast<const StoreController&>(*this).WithID(id));
}

void StoreController::InitiatePurchase(const Product& product) {
    InitiatePurchase(product.definition.id);
}

void StoreController::InitiatePurchase(const std::string& productId) {
    if (backend_) backend_->InitiatePurchase(productId);
}

void StoreController::ConfirmPendingPurchase(const Product& product) {
    if (backend_) backend_->ConfirmPendingPurchase(product);
}

// Starts a connection that is answered on the next frame. The new generation drops answers still
// due to an earlier one. The listener is kept as a bare pointer and the products are copied.
void SandboxStore::Initialize(IStoreListener* listener, const std::vector<ProductDefinition>& products) {
    Service& s = S();
    ++s.generation;
    s.initializing = listener;
    // Disconnects the earlier game at once, so nothing is delivered between now and the answer.
    // The old controller stays until a successful answer replaces it.
    s.listener = nullptr;
    s.products = products;
    s.purchaseInFlight = false;
    Start(AnswerInitialize(s.generation));
}

// Detaches a listener, whether it is still waiting or already connected; one that is neither
// changes nothing, so a late call cannot cut off its successor.
void SandboxStore::Forget(IStoreListener* listener) {
    Service& s = S();
    if (s.initializing == listener) s.initializing = nullptr;
    if (s.listener == listener) {
        s.listener = nullptr;
        s.purchaseInFlight = false;
        // Drops purchase and restore answers still on their way, which would otherwise reach a
        // listener connected later.
        ++s.generation;
    }
}

bool SandboxStore::IsInitializing() {
    return S().initializing != nullptr;
}

StoreController* SandboxStore::controller() {
    return S().controller.get();
}

void SandboxStore::Reset() {
    Service& s = S();
    ++s.generation;
    s.controller.reset();
    s.initializing = nullptr;
    s.listener = nullptr;
    s.products.clear();
    s.purchaseInFlight = false;
    // The copy serves one run only: after this, a ledger missing from the preferences is not put
    // back.
    s.lastLedgerText.clear();
}

// Products take their price when AnswerInitialize builds them, so a change shows only after the
// next Initialize.
void SandboxStore::SetPrice(const std::string& id, double usd, const std::string& title) {
    S().catalogue[id] = Catalogue{usd, title};
}

void SandboxStore::SetStorefront(const std::string& cultureName, const std::string& isoCurrencyCode,
                                 double perUsd) {
    S().storefront = Storefront{cultureName, isoCurrencyCode, perUsd};
}

void SandboxStore::SetInitOutcome(InitOutcome outcome, InitializationFailureReason reason) {
    S().initOutcome = outcome;
    S().initReason = reason;
}

void SandboxStore::SetPurchaseOutcome(PurchaseOutcome outcome) {
    S().purchaseOutcome = outcome;
}

SandboxStore::PurchaseOutcome SandboxStore::purchaseOutcome() {
    return S().purchaseOutcome;
}

// Leaves the catalogue, the connection and the ledger as they are.
void SandboxStore::ResetSettings() {
    Service& s = S();
    s.storefront = Storefront{};
    s.initOutcome = InitOutcome::Succeed;
    s.initReason = InitializationFailureReason::PurchasingUnavailable;
    s.purchaseOutcome = PurchaseOutcome::Success;
}

// Leaves out untouched when the text is no known word.
bool SandboxStore::ParsePurchaseOutcome(std::string_view text, PurchaseOutcome& out) {
    const std::optional<PurchaseOutcome> o = engine::EnumFromName<PurchaseOutcome>(text);
    if (!o) return false;
    out = *o;
    return true;
}

const char* SandboxStore::ToString(PurchaseOutcome outcome) {
    return NameOr(engine::EnumToName(outcome), "success");
}

const char* SandboxStore::ToString(TransactionState state) {
    return NameOr(engine::EnumToName(state), "unfinished");
}

// Charges all deferred transactions together and writes once before the first delivery. With two
// waiting, the paid count rises by 2 and both are on record as Unfinished, even if the game
// disconnects while it handles the first.
void SandboxStore::ApproveDeferred() {
    Ledger ledger = ReadLedger();
    std::vector<Transaction> approved;
    for (Transaction& t : ledger.transactions) {
        if (t.state != TransactionState::Deferred) continue;
        Charge(ledger, t);
        // Copied after Charge, so the copy carries the receipt and the new state.
        approved.push_back(t);
    }
    if (approved.empty()) return;
    WriteLedger(ledger);
    for (const Transaction& t : approved) Deliver(t);
}

// Removes the deferred transactions without charging them, and writes that down before the game
// hears of the failures.
void SandboxStore::DeclineDeferred() {
    Ledger ledger = ReadLedger();
    std::vector<std::string> declined;
    auto deferred = [](const Transaction& t) { return t.state == TransactionState::Deferred; };
    for (const Transaction& t : ledger.transactions) {
        // The ids are gathered first, because the entries are gone by the time the failures are
        // reported.
        if (deferred(t)) declined.push_back(t.productId);
    }
    if (declined.empty()) return;
    ledger.transactions.erase(
        std::remove_if(ledger.transactions.begin(), ledger.transactions.end(), deferred),
        ledger.transactions.end());
    WriteLedger(ledger);
    for (const std::string& productId : declined) {
        // Fetched anew for each product, since a handler may call Forget; the remaining failures
        // then go unreported.
        if (IStoreListener* listener = S().listener)
            listener->OnPurchaseFailed(Unbought(productId), PurchaseFailureReason::PaymentDeclined);
    }
}

std::vector<SandboxStore::Transaction> SandboxStore::Transactions() {
    return ReadLedger().transactions;
}

// Counts charges, not entries, so consumables already finished and erased are included.
int SandboxStore::PaidCount() {
    return ReadLedger().paid;
}

void SandboxStore::ClearLedger() {
    engine::PlayerPrefs::DeleteKey(kLedgerKey);
    engine::PlayerPrefs::Save();
    // Without this, the next successful Initialize would find the key missing and put the old
    // ledger back.
    S().lastLedgerText.clear();
}

}  // namespace platform
