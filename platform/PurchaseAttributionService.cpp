#include "platform/PurchaseAttributionService.h"

namespace platform {

namespace {

// Used while nothing is installed: takes every call and does nothing.
class SilentAttribution final : public PurchaseAttributionService {
public:
    void SetDeveloperKey(const std::string&) override {}
    void SetAppId(const std::string&) override {}
    void Init(const std::string&, const std::string&) override {}
    void SendRichEvent(const std::string&, const std::map<std::string, std::string>&) override {}
};

PurchaseAttributionService* installed = nullptr;

}  // namespace

PurchaseAttributionService& PurchaseAttributionService::Current() {
    static SilentAttribution* silent = new SilentAttribution();  // never destroyed: used at exit
    return installed ? *installed : *silent;
}

void PurchaseAttributionService::Install(PurchaseAttributionService* service) {
    installed = service;
}

}  // namespace platform
