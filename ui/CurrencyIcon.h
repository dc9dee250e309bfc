#pragma once
// A currency's icon: the image takes the currency's picture the first time it is shown.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}
struct CurrencyData;

class CurrencyIcon : public engine::Component {
public:
    engine::Ref<engine::Image> imgIcon;
    const CurrencyData* currencyData = nullptr;  // a design record; outlives the scene
    bool isInitial = false;                      // the icon has been set

    void OnEnable() override;
};
