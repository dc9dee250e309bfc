/*
 * Copies the currency's icon into the image once; if either is missing, isInitial stays false and
 * the next enable tries again.
 */
#include "ui/CurrencyIcon.h"

#include "data/CurrencyData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"

void CurrencyIcon::OnEnable() {
    if (isInitial) return;
    if (!imgIcon || !currencyData) {
        engine::Debug::Log("CurrencyIcon: " + gameObject()->name() + " has no image or currency");
        return;
    }
    imgIcon->sprite = currencyData->icon;
    isInitial = true;
}
