#include "store/IAPController.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/Device.h"
#include "platform/SandboxStore.h"

using platform::ProductType;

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
    if (IsInitialized()) return;
    platform::SandboxStore::Initialize(this, RegisteredProducts());
}

bool IAPController::IsInitialized() const {
    return m_StoreController && m_StoreExtensionProvider;
}

void IAPController::OnInitialized(platform::StoreController* controller,
                                  platform::ExtensionProvider* extensions) {
    static platform::ExtensionProvider sandboxExtensions;
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions ? extensions : &sandboxExtensions;
    onIAPInitialized.Invoke(controller);
}

void IAPController::OnInitializeFailed(platform::InitializationFailureReason reason) {
    engine::Debug::Log(std::string("OnInitializeFailed InitializationFailureReason:") +
                       platform::ToString(reason));
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    onIAPInitialized.Invoke(nullptr);
}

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

void IAPController::ProcessPurchase(const platform::Product& product) {
    const std::string& id = product.definition.id;
    for (const std::string& known : RecognisedProducts()) {
        if (known == id) {
            engine::Debug::Log(fmt::format("ProcessPurchase: PASS. Product: '{}'", id));
            if (successBoughtCallback) successBoughtCallback();
            return;
        }
    }
    engine::Debug::Log(fmt::format("ProcessPurchase: FAIL. Unrecognized product: '{}'", id));
}

void IAPController::OnPurchaseFailed(const platform::Product& product,
                                     platform::PurchaseFailureReason reason) {
    engine::Debug::Log(fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                                   product.storeSpecificId, platform::ToString(reason)));
}

void IAPController::OnDestroy() {
    platform::SandboxStore::Forget(this);
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}
