// The sandbox store on its own, with a listener that writes down what it hears: the
// asynchronous initialise with storefront prices, every purchase outcome, a paid purchase
// that is delivered again at each start until the game finishes it, deferred purchases
// settled while the game is closed, and the restore of non-consumables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "platform/SandboxStore.h"
#include "platform/StoreTypes.h"
#include "tests/engine/TempFolder.h"

using platform::Product;
using platform::ProductType;
using platform::PurchaseFailureReason;
using platform::PurchaseProcessingResult;
using platform::SandboxStore;

namespace {

// One frame at thirty frames a second. The tests count frames rather than time: one Tick is what
// brings the store's answer.
constexpr float kDt = 1.0f / 30.0f;

// Writes each call down as one line of text, so a test can compare content and order of everything
// it heard in a single expectation. What it answers to a delivery is set from outside through
// answer.
class Listener : public platform::IStoreListener {
public:
    void OnInitialized(platform::StoreController* c, platform::ExtensionProvider* e) override {
        controller = c;
        extensions = e;
        calls.push_back("initialized");
    }
    void OnInitializeFailed(platform::InitializationFailureReason reason) override {
        calls.push_back(std::string("init failed ") + platform::ToString(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        // The transaction id is part of the line, so a test can tell the same purchase delivered
        // again from a new one: "process gems_1 sandbox-000001" against "sandbox-000002".
        calls.push_back("process " + product.definition.id + " " + product.transactionID);
        // A copy is kept, because the product is needed after the call: to look at its receipt or
        // to confirm it later.
        delivered.push_back(product);
        // Complete finishes the transaction on the spot; Pending leaves it "unfinished" in the
        // ledger until ConfirmPendingPurchase.
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        calls.push_back("failed " + product.definition.id + " " + platform::ToString(reason));
    }
    void OnPurchaseDeferred(const Product& product) override {
        calls.push_back("deferred " + product.definition.id);
    }

    // Stays null until OnInitialized has run, which is how Connect knows that the store answered.
    platform::StoreController* controller = nullptr;
    platform::ExtensionProvider* extensions = nullptr;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> calls;
    std::vector<Product> delivered;
};

// SetUp gives a price to the first two only. "unpriced" has to stay without one, since the tests
// use it for a product that is known to the store but not for sale.
const std::vector<platform::ProductDefinition> kProducts = {{"gems_1", ProductType::Consumable},
                                                            {"forever", ProductType::NonConsumable},
                                                            {"unpriced", ProductType::Consumable}};

// The store is reached through static functions, so its state outlives a test. Each test therefore
// starts by clearing it and works on preferences in a temporary folder of its own.
class SandboxStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opened before the ledger is touched, because the ledger is kept in the preferences.
        engine::PlayerPrefs::Open(temp_.str());
        SandboxStore::Reset();
        SandboxStore::ResetSettings();
        SandboxStore::ClearLedger();
        SandboxStore::SetPrice("gems_1", 0.99, "Gems");
        SandboxStore::SetPrice("forever", 7.99, "Forever");
    }
    void TearDown() override {
        // The store was handed the address of listener_, which is destroyed soon after this
        // function, so it has to let go of it while the object still exists.
        SandboxStore::Forget(&listener_);
        SandboxStore::Reset();
        SandboxStore::ResetSettings();
        engine::PlayerPrefs::Close();
    }

    // Starts the store and runs the one frame in which it answers. A test that connects a second
    // time replaces listener_ first; otherwise the check below would be met by the controller of
    // the earlier connection.
    void Connect() {
        SandboxStore::Initialize(&listener_, kProducts);
        engine_.Tick(kDt);
        ASSERT_NE(listener_.controller, nullptr);
    }
    // A new run of the game: the process forgets the store, the preferences stay on disk.
    void Restart(PurchaseProcessingResult answer = PurchaseProcessingResult::Complete) {
        // The store lets go of everything before the preferences are closed and opened again, so
        // the next run knows only what was written to disk. Reset leaves the settings alone:
        // prices and the chosen purchase outcome still hold after a restart.
        SandboxStore::Forget(&listener_);
        SandboxStore::Reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(temp_.str());
        listener_ = Listener{};
        // Has to be set before Connect, because unfinished purchases are delivered in the same
        // frame that reports the initialise.
        listener_.answer = answer;
        Connect();
    }
    // Needs a connected store. The frame at the end settles the purchase, so two calls in a row
    // are two separate purchases; without it the second would be refused as
    // ExistingPurchasePending.
    void Buy(const std::string& id) {
        listener_.controller->InitiatePurchase(id);
        engine_.Tick(kDt);
    }
    // The ledger as text, in its own order, one line for each transaction, such as "gems_1
    // deferred".
    static std::vector<std::string> States() {
        std::vector<std::string> out;
        for (const auto& t : SandboxStore::Transactions())
            out.push_back(t.productId + " " + SandboxStore::ToString(t.state));
        return out;
    }

    isle_test::TempFolder temp_;
    engine::Engine engine_;
    Listener listener_;
};

}  // namespace

TEST_F(SandboxStoreTest, InitialisingAnswersNextFrameWithPricesOfTheStorefront) {
    // Set before Initialize, so that the products are already priced for this storefront when the
    // listener first sees them.
    SandboxStore::SetStorefront("de-DE", "EUR", 0.9);
    SandboxStore::Initialize(&listener_, kProducts);
    // Initialize must return before the listener is called; a game may still be setting itself up
    // at that point.
    EXPECT_TRUE(SandboxStore::IsInitializing());
    EXPECT_TRUE(listener_.calls.empty());
    engine_.Tick(kDt);
    ASSERT_EQ(listener_.calls, std::vector<std::string>{"initialized"});
    ASSERT_NE(listener_.extensions, nullptr);
    EXPECT_NE(listener_.extensions->GetAppleExtensions(), nullptr);
    const Product* gems = listener_.controller->WithID("gems_1");
    ASSERT_NE(gems, nullptr);
    // 0.99 at a rate of 0.9 is 0.891, which is rounded to whole cents. The text beside it follows
    // the locale: a decimal comma, then a no-break space and the euro sign.
    EXPECT_DOUBLE_EQ(gems->localizedPrice, 0.89);
    EXPECT_EQ(gems->localizedPriceString, "0,89\u00A0\u20AC");
    EXPECT_EQ(gems->isoCurrencyCode, "EUR");
    EXPECT_EQ(gems->localizedTitle, "Gems");
    EXPECT_TRUE(gems->availableToPurchase);
    // A product without a price is still found by its id; it is only marked as not for sale.
    EXPECT_FALSE(listener_.controller->WithID("unpriced")->availableToPurchase);
    EXPECT_EQ(listener_.controller->WithID("forever")->definition.type, ProductType::NonConsumable);

    Listener failing;
    SandboxStore::SetInitOutcome(SandboxStore::InitOutcome::Fail,
                                 platform::InitializationFailureReason::NoProductsAvailable);
    SandboxStore::Initialize(&failing, kProducts);
    engine_.Tick(kDt);
    EXPECT_EQ(failing.calls, std::vector<std::string>{"init failed NoProductsAvailable"});
}

TEST_F(SandboxStoreTest, EachPurchaseOutcome) {
    // heard is the complete list of calls after the purchase, so an extra call fails the case as
    // much as a missing one.
    struct Case {
        SandboxStore::PurchaseOutcome outcome;
        std::vector<std::string> heard;
        int paid;
    };
    const Case cases[] = {
        {SandboxStore::PurchaseOutcome::Success, {"process gems_1 sandbox-000001"}, 1},
        {SandboxStore::PurchaseOutcome::Fail, {"failed gems_1 PaymentDeclined"}, 0},
        {SandboxStore::PurchaseOutcome::Cancel, {"failed gems_1 UserCancelled"}, 0},
        {SandboxStore::PurchaseOutcome::Pending, {"deferred gems_1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SandboxStore::ToString(c.outcome));
        // Clearing also sets the paid count back to zero and starts the transaction numbers over.
        // That is why Fail can expect 0 right after Success paid 1, and why the purchase after the
        // loop is sandbox-000001 again.
        SandboxStore::ClearLedger();
        listener_ = Listener{};
        Connect();
        SandboxStore::SetPurchaseOutcome(c.outcome);
        // Drops the "initialized" line, leaving only what the purchase itself causes.
        listener_.calls.clear();
        listener_.controller->InitiatePurchase("gems_1");
        EXPECT_TRUE(listener_.calls.empty()) << "the store answers a frame later";
        engine_.Tick(kDt);
        EXPECT_EQ(listener_.calls, c.heard);
        EXPECT_EQ(SandboxStore::PaidCount(), c.paid);
        // A completed consumable leaves the ledger; a deferred one waits on it.
        const bool deferred = c.outcome == SandboxStore::PurchaseOutcome::Pending;
        EXPECT_EQ(States(),
                  deferred ? std::vector<std::string>{"gems_1 deferred"} : std::vector<std::string>{});
    }
    // The delivered product carries its receipt, which names its transaction.
    SandboxStore::SetPurchaseOutcome(SandboxStore::PurchaseOutcome::Success);
    SandboxStore::ClearLedger();
    listener_ = Listener{};
    Connect();
    Buy("gems_1");
    ASSERT_EQ(listener_.delivered.size(), 1u);
    EXPECT_TRUE(listener_.delivered[0].hasReceipt());
    EXPECT_NE(listener_.delivered[0].receipt.find(R"("TransactionID":"sandbox-000001")"), std::string::npos);
}

TEST_F(SandboxStoreTest, APaidPurchaseIsDeliveredAtEveryStartUntilTheGameFinishesIt) {
    Connect();
    // The game says it has not handed the goods over yet, so the transaction must stay open.
    listener_.answer = PurchaseProcessingResult::Pending;
    Buy("gems_1");
    ASSERT_EQ(listener_.delivered.size(), 1u);
    EXPECT_EQ(States(), std::vector<std::string>{"gems_1 unfinished"});

    // Kept on disk: the next run is handed the same transaction again, after OnInitialized.
    Restart(PurchaseProcessingResult::Pending);
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"initialized", "process gems_1 sandbox-000001"}));
    Restart(PurchaseProcessingResult::Pending);
    // Restart began with an empty listener, so this one delivery belongs to the present run.
    ASSERT_EQ(listener_.delivered.size(), 1u);
    listener_.controller->ConfirmPendingPurchase(listener_.delivered[0]);
    EXPECT_TRUE(States().empty());
    Restart();
    EXPECT_EQ(listener_.calls, std::vector<std::string>{"initialized"});
    // The purchase was delivered three times, once when bought and once at each of two starts, yet
    // it was paid once. The count also stays after the transaction has left the ledger.
    EXPECT_EQ(SandboxStore::PaidCount(), 1);
}

TEST_F(SandboxStoreTest, DeferredPurchasesAreSettledInThisRunOrTheNext) {
    Connect();
    SandboxStore::SetPurchaseOutcome(SandboxStore::PurchaseOutcome::Pending);
    Buy("gems_1");
    Buy("forever");
    EXPECT_EQ(States(), (std::vector<std::string>{"gems_1 deferred", "forever deferred"}));

    // Approved while the game is closed: paid then, delivered at the next start.
    SandboxStore::Forget(&listener_);
    SandboxStore::ApproveDeferred();
    // Approval is the moment of payment: both count as paid although no listener has been given
    // them yet.
    EXPECT_EQ(SandboxStore::PaidCount(), 2);
    Restart();
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"initialized", "process gems_1 sandbox-000001",
                                                         "process forever sandbox-000002"}));
    // Both were completed on delivery. The consumable is gone from the ledger, while the
    // non-consumable stays as "finished", which is what a later restore draws on.
    EXPECT_EQ(States(), std::vector<std::string>{"forever finished"});

    // Declined while the game runs: dropped, and the game hears so.
    Buy("gems_1");
    listener_.calls.clear();
    // No frame is needed here: unlike a purchase, a decline reaches the listener within the call.
    SandboxStore::DeclineDeferred();
    EXPECT_EQ(listener_.calls, std::vector<std::string>{"failed gems_1 PaymentDeclined"});
    EXPECT_EQ(States(), std::vector<std::string>{"forever finished"});
    EXPECT_EQ(SandboxStore::PaidCount(), 2);
}

TEST_F(SandboxStoreTest, RestoreDeliversFinishedNonConsumablesOnly) {
    Connect();
    Buy("gems_1");
    Buy("forever");
    listener_.calls.clear();
    std::vector<bool> answers;
    // gems_1 was used up when it completed and cannot come back. forever is delivered under its
    // first transaction id, and the callback follows once, a frame later.
    listener_.extensions->GetAppleExtensions()->RestoreTransactions([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    engine_.Tick(kDt);
    EXPECT_EQ(listener_.calls, std::vector<std::string>{"process forever sandbox-000002"});
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(SandboxStoreTest, RefusedPurchasesAndWhatTheSimCallsTheOutcomes) {
    Connect();
    // All three are asked for within one frame, so the first is still open when the others arrive.
    // Each refusal is reported with a reason of its own, and neither stops the first purchase from
    // going through.
    listener_.controller->InitiatePurchase("gems_1");
    listener_.controller->InitiatePurchase("forever");
    listener_.controller->InitiatePurchase("unpriced");
    engine_.Tick(kDt);
    // Only one purchase at a time; a product without a price cannot be bought.
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"initialized", "process gems_1 sandbox-000001",
                                                         "failed forever ExistingPurchasePending",
                                                         "failed unpriced ProductUnavailable"}));

    for (auto outcome : {SandboxStore::PurchaseOutcome::Success, SandboxStore::PurchaseOutcome::Fail,
                         SandboxStore::PurchaseOutcome::Cancel, SandboxStore::PurchaseOutcome::Pending}) {
        SandboxStore::PurchaseOutcome parsed{};
        // The names must survive the way to text and back, as they are also how an outcome is
        // chosen by word.
        EXPECT_TRUE(SandboxStore::ParsePurchaseOutcome(SandboxStore::ToString(outcome), parsed));
        EXPECT_EQ(parsed, outcome);
    }
    SandboxStore::PurchaseOutcome parsed{};
    EXPECT_FALSE(SandboxStore::ParsePurchaseOutcome("approve", parsed));
}

TEST_F(SandboxStoreTest, ALedgerTheGameErasedComesBackAtTheNextInitialise) {
    Connect();
    listener_.answer = PurchaseProcessingResult::Pending;
    Buy("gems_1");
    // The game's "delete every preference" (a progress reset) is no refund.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    EXPECT_TRUE(SandboxStore::Transactions().empty());
    // A new listener but no Reset: the process goes on, and only the preferences were wiped.
    // Initialising again must bring the transaction back under its old id, still unfinished.
    listener_ = Listener{};
    listener_.answer = PurchaseProcessingResult::Pending;
    Connect();
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"initialized", "process gems_1 sandbox-000001"}));
    EXPECT_EQ(States(), std::vector<std::string>{"gems_1 unfinished"});
}
