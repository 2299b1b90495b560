#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace grovanta {

// The game state store's persistent properties: the name tools and buttons
// use, the preferences key, how the value is kept, and what a missing key
// reads as. Every read goes to the store and every write reaches it at once.
enum class StoredType {
    Int,    // the store's 32-bit integer
    Float,  // the store's 32-bit float
    Big,    // a non-negative big number as decimal text (StoredBigNumber)
};

struct StoredProperty {
    std::string_view name;
    std::string_view key;
    StoredType type;
    // Every default is a small whole number or a float that a double holds exactly.
    double fallback;
};

inline constexpr StoredProperty kStoredProperties[] = {
    {"gold", "Gold", StoredType::Big, 0},
    {"goldPerClick", "GoldPerClick", StoredType::Big, 1},
    {"Dia", "DiaCount_", StoredType::Int, 0},
    {"Ticket", "TicketCount_", StoredType::Int, 0},
    {"FeverTimer", "RedTimer", StoredType::Float, 10},
    {"currentCoolTree", "currentCoolTree", StoredType::Int, 0},
    {"maxCoolTree", "maxCoolTree", StoredType::Int, 3},
    {"coolDownTime", "cool_DownTime", StoredType::Float, 15},
    {"maxAllTree", "maxAllTree", StoredType::Int, 5},
    {"AutoItem", "AutoItem", StoredType::Int, 2},
    {"maxAutoItem", "MaxAutoItem", StoredType::Int, 2},
    {"AutoItemMakeTimer", "AutoItemMakeTimer", StoredType::Float, 120},
    {"AutoTimer", "AutoTimer", StoredType::Float, 10},
    {"AutoCoroutineTime", "AutoCoroutineTime", StoredType::Float, 1},
    {"AutoMergeSpeed", "AutoMergeSpeed", StoredType::Float, 50},
    {"BoxGameTimer", "BoxStackerTimer", StoredType::Float, 3600},
    {"BoxGameKey", "BoxGameKey", StoredType::Int, 1},
    {"ItemBlue", "ItemBlue", StoredType::Int, 0},
    {"ItemRed", "ItemRed", StoredType::Int, 3},
    {"TreeLevelInt", "TreeLevelInt", StoredType::Int, 1},
    {"SpecialTreeCount", "SpecialTreeCount", StoredType::Int, 0},
    {"TreeLvDia", "TreeLvDia_", StoredType::Int, 0},
    {"RB_SlideIcon", "RB_SlideIcon", StoredType::Int, 0},
};

inline constexpr size_t kStoredPropertyCount = std::size(kStoredProperties);

// The row of a property, found while compiling: a misspelt name or a wrong
// type is a build error, not a silent default.
consteval const StoredProperty& StoredNamed(std::string_view name, StoredType type) {
    for (const StoredProperty& p : kStoredProperties)
        if (p.name == name) {
            if (p.type != type) throw "the property is stored as another type";
            return p;
        }
    throw "no stored property of that name";
}

consteval const StoredProperty& IntProperty(std::string_view name) {
    return StoredNamed(name, StoredType::Int);
}
consteval const StoredProperty& FloatProperty(std::string_view name) {
    return StoredNamed(name, StoredType::Float);
}
consteval const StoredProperty& BigProperty(std::string_view name) {
    return StoredNamed(name, StoredType::Big);
}

constexpr size_t IndexOf(const StoredProperty& p) { return static_cast<size_t>(&p - kStoredProperties); }

}  // namespace grovanta
