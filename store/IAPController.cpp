/*
 * Takes real-money purchases from the tap to the confirmed delivery. BuyProductID notes the
 * callback and the offer, then asks the store, which answers through ProcessPurchase or
 * OnPurchaseFailed. Deliver does the granting and reports one of three outcomes: granted purchases
 * are completed at once, unsaved ones go to ConfirmWhenSaved until a save is written, and notReady
 * ones go to Wait, whose routine retries them. The store pointers are static and so shared by all
 * instances, while the purchase in progress and the two delivery queues belong to the instance.
 */
#include "store/IAPController.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/CurrentCulture.h"
#include "data/Database.h"
#include "data/GameServices.h"
#include "data/IAPContentData.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/NumberText.h"
#include "platform/RuntimePlatforms.h"
#include "platform/SandboxStore.h"
#include "save/PlayerSave.h"
#include "store/IAPPanel.h"

using platform::ProductType;
using platform::PurchaseProcessingResult;

// The type decides what a restore can bring back: tideway_booster_0 is the single non-consumable,
// and the other 23 can be bought again and again. The list is built on the first call, not at
// program start, because the identifiers it copies are static objects themselves.
const std::vector<platform::ProductDefinition>& IAPController::RegisteredProducts() {
    static const std::vector<platform::ProductDefinition> products = {
        {tideway_gempack_1, ProductType::Consumable},
        {tideway_gempack_2, ProductType::Consumable},
        {tideway_gempack_3, ProductType::Consumable},
        {tideway_gempack_4, ProductType::Consumable},
        {tideway_gempack_5, ProductType::Consumable},
        {tideway_gempack_6, ProductType::Consumable},
        {tideway_instantcoin_1, ProductType::Consumable},
        {tideway_instantcoin_2, ProductType::Consumable},
        {tideway_instantcoin_3, ProductType::Consumable},
        {tideway_starterpack_1, ProductType::Consumable},
        {tideway_followpack_1, ProductType::Consumable},
        {tideway_followpack_2, ProductType::Consumable},
        {tideway_booster_0, ProductType::NonConsumable},
        {tideway_booster_1, ProductType::Consumable},
        {tideway_booster_2, ProductType::Consumable},
        {tideway_booster_3, ProductType::Consumable},
        {tideway_dailydelivery_1, ProductType::Consumable},
        {tideway_dailydelivery_2, ProductType::Consumable},
        {tideway_chestpack_1, ProductType::Consumable},
        {tideway_chestpack_2, ProductType::Consumable},
        {tideway_chestpack_3, ProductType::Consumable},
        {tideway_chestpack_4, ProductType::Consumable},
        {tideway_chestpack_5, ProductType::Consumable},
        {tideway_chestpack_6, ProductType::Consumable},
    };
    return products;
}

// Wider than the registered list by four: tideway_starterpack_2, tideway_starterpack_3,
// tideway_followpack_3 and tideway_dailydelivery_3. They cannot be bought through this
// registration, but a delivery of one is still processed. A newly registered product must be added
// here too, or ProcessPurchase completes it without granting anything.
const std::vector<std::string>& IAPController::RecognisedProducts() {
    static const std::vector<std::string> ids = {
        tideway_gempack_1,       tideway_gempack_2,       tideway_gempack_3,     tideway_gempack_4,
        tideway_gempack_5,       tideway_gempack_6,       tideway_instantcoin_1, tideway_instantcoin_2,
        tideway_instantcoin_3,   tideway_starterpack_1,   tideway_starterpack_2, tideway_starterpack_3,
        tideway_followpack_1,    tideway_followpack_2,    tideway_followpack_3,  tideway_booster_0,
        tideway_booster_1,       tideway_booster_2,       tideway_booster_3,     tideway_dailydelivery_1,
        tideway_dailydelivery_2, tideway_dailydelivery_3, tideway_chestpack_1,   tideway_chestpack_2,
        tideway_chestpack_3,     tideway_chestpack_4,     tideway_chestpack_5,   tideway_chestpack_6,
    };
    return ids;
}

::PlayerSave* IAPController::m_PlayerSave() {
    return playerSave ? playerSave : GameServices::Save();
}

const ::Database* IAPController::m_Database() {
    return database ? database : GameServices::Design();
}

// Without a network the store is not contacted at all. Listeners still get onIAPInitialized, with
// null, so that they are not left waiting for an answer.
void IAPController::Initialize() {
    if (engine::Device::internetReachability() != engine::NetworkReachability::NotReachable) {
        InitializePurchasing();
        return;
    }
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    onIAPInitialized.Invoke(nullptr);
}

void IAPController::InitializePurchasing() {
    // A second call returns without registering again and without raising onIAPInitialized.
    if (IsInitialized()) return;
    platform::SandboxStore::Initialize(this, RegisteredProducts());
}

// Methods that use m_StoreController check this first and then use the pointer without a null test
// of its own.
bool IAPController::IsInitialized() const {
    return m_StoreController && m_StoreExtensionProvider;
}

// Gem offers are never blocked here. A null controller does not count as a store that is down, so
// an online IAP offer passes and the caller has to test the controller itself, as
// IAPInfoPanel::OnShopTap does.
bool IAPController::IsPurchaseBlocked(IAPContentRewardData::PurchaseType type,
                                      const IAPController* controller) {
    using PurchaseType = IAPContentRewardData::PurchaseType;
    const bool offline = engine::Device::internetReachability() == engine::NetworkReachability::NotReachable;
    const bool storeDown = controller && !controller->IsInitialized();
    return (offline && (type == PurchaseType::IAP || type == PurchaseType::WatchVideo)) ||
           (storeDown && type == PurchaseType::IAP);
}

void IAPController::OnInitialized(platform::StoreController* controller,
                                  platform::ExtensionProvider* extensions) {
    // IsInitialized needs both pointers, so a store that brings no extensions gets this empty
    // provider; with null it would count as not ready although it can sell.
    static platform::ExtensionProvider noExtensions;
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions ? extensions : &noExtensions;
    onIAPInitialized.Invoke(controller);
}

void IAPController::OnInitializeFailed(platform::InitializationFailureReason reason) {
    engine::Debug::Log(std::string("OnInitializeFailed InitializationFailureReason:") +
                       platform::ToString(reason));
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    onIAPInitialized.Invoke(nullptr);
}

void IAPController::BuyProductID(const std::string& productId, Callback callback,
                                 const std::string& offerUID) {
    // Stored before the store is asked, so that a delivery arriving while InitiatePurchase still
    // runs finds its callback. There is room for one purchase: a new call replaces the callback,
    // product and offer of the one before.
    successBoughtCallback = std::move(callback);
    successBoughtProductId = productId;
    successBoughtOfferUID = offerUID;
    if (!IsInitialized()) {
        engine::Debug::Log("BuyProductID FAIL. Not initialized.");
        return;
    }
    const platform::Product* product = m_StoreController->WithID(productId);
    if (!product || !product->availableToPurchase) {
        engine::Debug::Log(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        return;
    }
    // Without an offer UID nothing is recorded, and a delivery after a restart can only find its
    // offer by the product, in OfferFor.
    if (!offerUID.empty()) {
        // On disk before the store can take the money, so that the payment finds its offer
        // even if the game is killed before the store answers.
        ::PlayerSave* save = m_PlayerSave();
        if (save) {
            save->data.iapPurchaseInventory.SetPending(productId, offerUID);
            save->Save();
        }
        if (!save || !save->LastSaveWritten())
            engine::Debug::Log(fmt::format("BuyProductID: the offer of '{}' could not be saved",
                                           engine::Debug::Head(productId)));
    }
    engine::Debug::Log(
        fmt::format("Purchasing product asychronously: '{}'", engine::Debug::Head(product->definition.id)));
    m_StoreController->InitiatePurchase(*product);
}

void IAPController::RestorePurchases() {
    if (!IsInitialized()) {
        engine::Debug::Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const platform::RuntimePlatform current = platform::RuntimePlatforms::Current();
    // Checked before the extension is asked for, so that the log names the platform as the cause.
    if (current != platform::RuntimePlatform::IPhonePlayer &&
        current != platform::RuntimePlatform::OSXPlayer) {
        engine::Debug::Log(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
                           platform::RuntimePlatforms::ToString(current));
        return;
    }
    engine::Debug::Log("RestorePurchases started ...");
    platform::IAppleExtensions* apple = m_StoreExtensionProvider->GetAppleExtensions();
    if (!apple) {
        engine::Debug::Log("RestorePurchases FAIL. The store has no Apple extension.");
        return;
    }
    // The result only says how the request went. The restored products themselves arrive one by
    // one through ProcessPurchase, like any other delivery.
    apple->RestoreTransactions([](bool result) {
        engine::Debug::Log(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                           ". If no further messages, no purchases available to restore.");
    });
}

// Both failures come back as text and not as an empty string, so the result alone does not prove
// that there is a price. GetIAPLocalizedPrice gives 0 in the same two cases, and
// GetIAPLocalizedTitle an empty string.
std::string IAPController::GetIAPLocalizedPriceString(const std::string& productId) const {
    if (!IsInitialized()) return "Not initialized";
    const platform::Product* p = m_StoreController->WithID(productId);
    if (!p) return "Invaild IAP UID.";
    return p->localizedPriceString;
}

double IAPController::GetIAPLocalizedPrice(const std::string& productId) const {
    if (!IsInitialized()) return 0.0;
    const platform::Product* p = m_StoreController->WithID(productId);
    return p ? p->localizedPrice : 0.0;
}

std::string IAPController::GetIAPLocalizedTitle(const std::string& productId) const {
    if (!IsInitialized()) return "";
    const platform::Product* p = m_StoreController->WithID(productId);
    return p ? p->localizedTitle : "";
}

std::string IAPController::GetOfferPriceText(const IAPContentData& row) {
    // The cached price is looked at only while the store is not ready.
    if (IsInitialized()) return GetIAPLocalizedPriceString(row.Sku);
    if (::PlayerSave* save = m_PlayerSave()) {
        if (const auto* cached = save->data.iapOfflineCatalogInventory.GetSku(row.Sku))
            return cached->localizedPriceString;
    }
    if (row.PurchaseCost.empty()) return "Free";
    double price = 0;
    // Design prices are written with a dot whatever the device's language is, so "4.99" is read
    // with the invariant culture; the local format is applied only when the number is turned back
    // into text.
    engine::NumberText::TryParseDouble(row.PurchaseCost, price, engine::Culture::Invariant());
    return CurrentCulture::ConvertToLocalizedPrice(price);
}

PurchaseProcessingResult IAPController::ProcessPurchase(const platform::Product& product) {
    const std::string& id = product.definition.id;
    const auto& known = RecognisedProducts();
    if (std::find(known.begin(), known.end(), id) == known.end()) {
        engine::Debug::Log(
            fmt::format("ProcessPurchase: FAIL. Unrecognized product: '{}'", engine::Debug::Head(id)));
        // Complete ends the matter with the store although nothing was granted; Pending would
        // leave a purchase open that this code cannot handle.
        return PurchaseProcessingResult::Complete;
    }
    engine::Debug::Log(fmt::format("ProcessPurchase: PASS. Product: '{}'", engine::Debug::Head(id)));
    // Complete is returned only when the grant is on disk or there is nothing to grant. For the
    // two Pending results this class must call ConfirmPendingPurchase later, from OnSaved or
    // DeliverWhenReady.
    switch (Deliver(product)) {
        case Delivery::granted:
            return PurchaseProcessingResult::Complete;
        case Delivery::unsaved:
            ConfirmWhenSaved(product);
            return PurchaseProcessingResult::Pending;
        case Delivery::notReady:
            Wait(product);
            return PurchaseProcessingResult::Pending;
    }
    return PurchaseProcessingResult::Pending;
}

// All four are needed: the save to record the grant, its readiness to be written, the catalogue to
// find the offer, and the shop panel to hand it out.
bool IAPController::ReadyToGrant() {
    ::PlayerSave* save = m_PlayerSave();
    return save && save->isReadyToSave && m_Database() && iapPanel;
}

const IAPContentData* IAPController::OfferFor(const std::string& productId, const std::string& recordedUID) {
    const ::Database* db = m_Database();
    if (!db) return nullptr;
    const IAPData& catalogue = db->data.iapData;
    // The recorded offer counts only if it still sells this product, since the catalogue may have
    // changed since it was recorded.
    if (const IAPContentData* row = catalogue.GetIAPContentData(recordedUID); row && row->Sku == productId)
        return row;
    // Nothing recorded (a restore, or a purchase started elsewhere): the offer that sells it.
    const IAPContentData* found = nullptr;
    for (const IAPContentData& row : catalogue.iapContents) {
        if (row.Sku != productId) continue;
        const bool sold = row.Use && row.PurchaseType == IAPContentRewardData::PurchaseType::IAP;
        // An offer in use that is paid with real money wins at once; otherwise the first row with
        // the product serves. With an unused row first and a sold one second, the second is
        // returned; with the unused row alone, that one is.
        if (sold) return &row;
        if (!found) found = &row;
    }
    return found;
}

IAPController::Delivery IAPController::Deliver(const platform::Product& product) {
    if (!ReadyToGrant()) return Delivery::notReady;
    ::PlayerSave& save = *m_PlayerSave();
    IAPPurchaseInventory& purchases = save.data.iapPurchaseInventory;
    const std::string& id = product.definition.id;
    const std::string& transaction = product.transactionID;
    // Purchases without a transaction ID skip this test, as there is nothing to recognise them by.
    if (!transaction.empty() && purchases.IsGranted(transaction)) {
        engine::Debug::Log(
            fmt::format("ProcessPurchase: already granted. Product: '{}'", engine::Debug::Head(id)));
        return Delivery::granted;
    }

    const IAPPurchaseInventory::Pending* recorded = purchases.GetPending(id);
    // The UID is copied because RemovePending below drops the record that the pointer refers to,
    // and the text is needed again if the grant has to be undone.
    const std::string recordedUID = recorded ? recorded->uid : "";
    // The callback of the purchase in progress is this delivery's only if it was stored for
    // this product and offer; any other stays for its own purchase.
    Callback callback;
    if (successBoughtProductId == id && (recordedUID.empty() || successBoughtOfferUID == recordedUID)) {
        // Moved out of the member, so that it runs at most once even if the store delivers the
        // same product again.
        callback = std::exchange(successBoughtCallback, nullptr);
        successBoughtProductId.clear();
    }
    // The offer is looked for in this order: the one recorded in the save, the one of the last
    // purchase started in this run, then any row that sells the product.
    const IAPContentData* row = OfferFor(id, recordedUID.empty() ? successBoughtOfferUID : recordedUID);
    if (!row && !callback) {
        engine::Debug::Log(
            fmt::format("ProcessPurchase: no offer sells '{}'; nothing granted", engine::Debug::Head(id)));
        // Reported as granted so that the purchase is closed; waiting would not produce an offer
        // to grant.
        return Delivery::granted;
    }

    // The grant and its record go to the disk in one save, or not at all.
    save.HoldSaves();
    purchases.RemovePending(id);
    if (!transaction.empty()) purchases.AddGranted(transaction, id, row ? row->UID : "");
    std::string grantedUID;
    {
        // The callback returns nothing, so success is read from this event: whoever grants must
        // raise onIAPBoughtSuccess before the callback or GrantPurchase returns. The subscription
        // ends with the block, and the first UID heard is kept.
        engine::Subscription watch = IAPPanel::onIAPBoughtSuccess.Subscribe([&](const IAPContentData& r) {
            if (grantedUID.empty()) grantedUID = r.UID;
        });
        if (callback) callback();
        // Reached when there was no callback or it granted nothing, for example because the panel
        // that started the purchase is gone. The test of grantedUID keeps the offer from being
        // granted twice.
        if (grantedUID.empty() && row) {
            if (IAPPanel* panel = iapPanel.get()) panel->GrantPurchase(*row);
        }
    }
    // Nothing was granted, so the records are put back as they were before saves are let through
    // again. Otherwise the next try would find the transaction granted and close it with nothing
    // given.
    if (grantedUID.empty()) {
        purchases.RemoveGranted(transaction);
        if (!recordedUID.empty()) purchases.SetPending(id, recordedUID);
        save.ReleaseSaves();
        engine::Debug::Log(
            fmt::format("ProcessPurchase: '{}' could not be granted yet", engine::Debug::Head(id)));
        return Delivery::notReady;
    }
    // The first record carried the UID of the expected row. The callback may have granted another
    // offer, so the entry is replaced with the UID that was really granted.
    if (!transaction.empty()) {
        purchases.RemoveGranted(transaction);
        purchases.AddGranted(transaction, id, grantedUID);
    }
    save.Save();
    save.ReleaseSaves();
    // Read only after the hold is released. Unsaved means the player has the goods in memory but
    // the store must not be told yet.
    return save.LastSaveWritten() ? Delivery::granted : Delivery::unsaved;
}

void IAPController::Wait(const platform::Product& product) {
    const bool queued = std::any_of(waiting_.begin(), waiting_.end(), [&](const platform::Product& p) {
        return p.transactionID == product.transactionID && p.definition.id == product.definition.id;
    });
    // The store may deliver an open purchase again; the same transaction of the same product is
    // queued once. One routine serves the whole queue and picks up purchases added while it runs.
    if (!queued) waiting_.push_back(product);
    if (!IsRoutineRunning(kDeliver)) StartRoutine(kDeliver, DeliverWhenReady());
}

engine::Routine IAPController::DeliverWhenReady() {
    while (!waiting_.empty()) {
        engine::Until ready{[this] { return ReadyToGrant(); }};
        co_await ready;
        // The queue is emptied into a local batch first, because a purchase that is still not
        // ready is pushed back onto waiting_, which must not change while it is being walked.
        std::vector<platform::Product> batch = std::exchange(waiting_, {});
        for (const platform::Product& product : batch) {
            switch (Deliver(product)) {
                case Delivery::granted:
                    // If the store has gone meanwhile, the confirmation is skipped. A repeated
                    // delivery then meets the transaction record in Deliver and is closed there.
                    if (m_StoreController) m_StoreController->ConfirmPendingPurchase(product);
                    break;
                case Delivery::unsaved:
                    ConfirmWhenSaved(product);
                    break;
                case Delivery::notReady:
                    waiting_.push_back(product);
                    break;
            }
        }
        if (waiting_.empty()) break;
        // ReadyToGrant may already be true while the grant itself failed; without this pause the
        // loop could retry over and over within one frame.
        co_await engine::NextFrame{};
    }
}

void IAPController::ConfirmWhenSaved(const platform::Product& product) {
    unconfirmed_.push_back(product);
    // One subscription covers the whole list, since a single written save holds the grants of all
    // purchases in it.
    if (saved_.active()) return;
    if (::PlayerSave* save = m_PlayerSave())
        saved_ = save->onSaved.Subscribe([this](PlayerSave::PlayerData&) { OnSaved(); });
}

void IAPController::OnSaved() {
    ::PlayerSave* save = m_PlayerSave();
    // A save that failed leaves both the list and the subscription in place, so the next one is
    // tried.
    if (!save || !save->LastSaveWritten()) return;
    // List and subscription are cleared before the store is called, so that a purchase added
    // during the loop starts a fresh list with a subscription of its own.
    std::vector<platform::Product> done = std::exchange(unconfirmed_, {});
    saved_.Reset();
    for (const platform::Product& product : done) {
        if (m_StoreController) m_StoreController->ConfirmPendingPurchase(product);
    }
}

void IAPController::OnPurchaseFailed(const platform::Product& product,
                                     platform::PurchaseFailureReason reason) {
    engine::Debug::Log(fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                                   engine::Debug::Head(product.storeSpecificId), platform::ToString(reason)));
    lastPurchaseFailure_ = product.definition.id + ": " + platform::ToString(reason);
    // This purchase will not be delivered: its callback must not answer a later one.
    if (successBoughtProductId == product.definition.id) {
        successBoughtCallback = nullptr;
        successBoughtProductId.clear();
        successBoughtOfferUID.clear();
    }
    if (::PlayerSave* save = m_PlayerSave())
        save->data.iapPurchaseInventory.RemovePending(product.definition.id);
}

void IAPController::OnPurchaseDeferred(const platform::Product& product) {
    // Its offer stays recorded: the approval may come in a later run.
    engine::Debug::Log(
        fmt::format("OnPurchaseDeferred: Product: '{}'", engine::Debug::Head(product.definition.id)));
}

void IAPController::OnDestroy() {
    // The store must drop this listener first, or it could call into a destroyed object. Clearing
    // the static pointers makes the controller of the next scene initialise the store afresh.
    platform::SandboxStore::Forget(this);
    saved_.Reset();
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}
