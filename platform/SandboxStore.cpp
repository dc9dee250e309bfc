#include "platform/SandboxStore.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/ProcessRegistry.h"
#include "engine/Routine.h"

namespace platform {
namespace {

struct Catalogue {
    double usd = 0;
    std::string title;
};

struct State {
    std::map<std::string, Catalogue> catalogue;
    SandboxStore::InitOutcome outcome = SandboxStore::InitOutcome::Succeed;
    InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable;
    std::unique_ptr<StoreController> controller;
    IStoreListener* pending = nullptr;
    std::vector<ProductDefinition> pendingProducts;
};

State& S() {
    static State* s = [] {
        auto* state = new State();
        // A restart forgets the store connection; the catalogue (the store's own
        // settings) stays.
        engine::ProcessRegistry::Register("SandboxStore", [] { SandboxStore::Reset(); });
        return state;
    }();
    return *s;
}

engine::Routine AnswerNextFrame() {
    co_await engine::NextFrame{};
    State& s = S();
    IStoreListener* listener = s.pending;
    s.pending = nullptr;
    if (!listener) co_return;
    if (s.outcome == SandboxStore::InitOutcome::Fail) {
        listener->OnInitializeFailed(s.reason);
        co_return;
    }
    auto controller = std::make_unique<StoreController>();
    for (const ProductDefinition& def : s.pendingProducts) {
        Product p;
        p.definition = def;
        p.storeSpecificId = def.id;
        p.isoCurrencyCode = "USD";
        auto it = s.catalogue.find(def.id);
        if (it != s.catalogue.end()) {
            p.localizedPrice = it->second.usd;
            p.localizedPriceString = engine::NumberText::Format(it->second.usd, "C");
            p.localizedTitle = it->second.title;
        } else {
            p.availableToPurchase = false;
        }
        controller->Add(std::move(p));
    }
    s.controller = std::move(controller);
    listener->OnInitialized(s.controller.get(), nullptr);
}

}  // namespace

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

const Product* StoreController::WithID(const std::string& id) const {
    for (const Product& p : products_) {
        if (p.definition.id == id) return &p;
    }
    return nullptr;
}

Product* StoreController::WithID(const std::string& id) {
    return const_cast<Product*>(static_cast<const StoreController&>(*this).WithID(id));
}

void SandboxStore::Initialize(IStoreListener* listener, const std::vector<ProductDefinition>& products) {
    State& s = S();
    s.pending = listener;
    s.pendingProducts = products;
    engine::Engine::Current().routines().Start(nullptr, engine::kNoSlot, AnswerNextFrame());
}

void SandboxStore::Forget(IStoreListener* listener) {
    if (S().pending == listener) S().pending = nullptr;
}

bool SandboxStore::IsInitializing() {
    return S().pending != nullptr;
}

void SandboxStore::SetPrice(const std::string& id, double usd, const std::string& title) {
    S().catalogue[id] = Catalogue{usd, title};
}

void SandboxStore::SetInitOutcome(InitOutcome outcome, InitializationFailureReason reason) {
    S().outcome = outcome;
    S().reason = reason;
}

StoreController* SandboxStore::controller() {
    return S().controller.get();
}

void SandboxStore::Reset() {
    State& s = S();
    s.controller.reset();
    s.pending = nullptr;
    s.pendingProducts.clear();
}

}  // namespace platform
