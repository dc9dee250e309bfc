#include "platform/FunnelService.h"

namespace platform {

namespace {

// Used while nothing is installed: takes every call and does nothing.
class SilentFunnel final : public FunnelService {
public:
    class SilentInstance final : public Instance {
    public:
        void Connect() override {}
        void SendEvent(const std::string&, const std::string&) override {}
    };
    Instance& GetInstance(const std::string&) override { return instance; }

private:
    SilentInstance instance;
};

FunnelService* installed = nullptr;

}  // namespace

FunnelService& FunnelService::Current() {
    static SilentFunnel* silent = new SilentFunnel();  // never destroyed: used at exit
    return installed ? *installed : *silent;
}

void FunnelService::Install(FunnelService* service) {
    installed = service;
}

}  // namespace platform
