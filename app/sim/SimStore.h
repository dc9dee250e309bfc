#pragma once
// The sim's hold on the store: the sandbox store's next answers and its deferred purchases,
// a press of an offer's buy button in the panel that shows it, and what state reports of the
// store and the purchases between payment and grant.

#include <string>

#include <nlohmann/json.hpp>

class SimStore {
public:
    // {"initialized", "controller", "offlineCatalog", "outcome", "pending": [offer UIDs],
    //  "granted": count, "deferred": count, "unfinished": count, "paid": count,
    //  "lastFailure": "product: reason" or null}.
    static nlohmann::ordered_json State();
    // `store success|fail|cancel|pending|approve|decline`: the next purchases' answer, or the
    // deferred purchases approved or declined. Empty on success, else the reason.
    static std::string Command(const std::string& word);
    // Presses the buy button of the offer in the shown panel that offers it.
    static std::string BuyOffer(const std::string& uid);
};
