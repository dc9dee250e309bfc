#include "core/CurrentCulture.h"

#include "engine/Culture.h"
#include "engine/Device.h"
#include "engine/NumberText.h"

const engine::Culture& CurrentCulture::GetCultureDefualt(std::string_view systemLanguage) {
    const engine::Culture* culture = engine::Culture::FindByEnglishName(systemLanguage);
    return culture ? *culture : engine::Culture::Current();
}

std::string CurrentCulture::ConvertToLocalizedPrice(double price) {
    // The language's culture has no region ("English" is "en"), hence no currency of its own:
    // money takes the language's likely region ("en-US").
    const engine::Culture& culture = GetCultureDefualt(engine::Device::systemLanguage()).Specific();
    return engine::NumberText::Format(price, "C", culture);
}
