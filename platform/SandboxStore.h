#pragma once
// A store-purchasing service that behaves like the real one, with outcomes that
// tests and the sim choose. Initialising answers one frame later (as a real store
// answers asynchronously) with the registered products and their prices.

#include <map>
#include <string>
#include <vector>

#include "platform/StoreTypes.h"

namespace platform {

class SandboxStore {
public:
    enum class InitOutcome { Succeed, Fail };

    // Starts initialising; the listener hears back at the next frame. The listener
    // must call Forget(listener) if it goes away before that.
    static void Initialize(IStoreListener* listener, const std::vector<ProductDefinition>& products);
    static void Forget(IStoreListener* listener);
    static bool IsInitializing();

    // The store's own catalogue: price in US dollars and title per product id. Products
    // without a price are registered but not available for purchase.
    static void SetPrice(const std::string& id, double usd, const std::string& title);
    static void SetInitOutcome(InitOutcome outcome, InitializationFailureReason reason = {});
    static StoreController* controller();
    static void Reset();  // forgets the controller (a restart of the process)
};

}  // namespace platform
