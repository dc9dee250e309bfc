/*
 * Pairs the skin effects with their names in value order, so TicketPrice, value 2, is entry 2.
 */
#pragma once
// What a ride skin changes.

#include <array>
#include <string_view>

struct SkinsEffectType {
    enum class Type : int { None = 0, Capacity = 1, TicketPrice = 2, Duration = 3 };
};

constexpr std::array<std::string_view, 4> EnumNames(SkinsEffectType::Type) {
    return {"None", "Capacity", "TicketPrice", "Duration"};
}
