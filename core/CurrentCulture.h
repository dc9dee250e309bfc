#pragma once
// Shop prices as money in the culture of the device's language.

#include <string>
#include <string_view>

namespace engine {
class Culture;
}

class CurrentCulture {
public:
    // The first installed culture whose English name is the language's name ("English" gives
    // the culture "en"); the current culture when none is.
    static const engine::Culture& GetCultureDefualt(std::string_view systemLanguage);
    // The price in the currency format "C" of the device language's culture, in the language's
    // likely region when the culture names none ("English": "$0.99", "German": "0,99 €").
    static std::string ConvertToLocalizedPrice(double price);
};
