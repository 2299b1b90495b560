#include "platform/PreferenceCache.h"

#include <bit>
#include <charconv>

namespace grovanta::platform {

PreferenceType TypeOf(const PreferenceValue& value) {
    switch (value.index()) {
        case 0:
            return PreferenceType::Int;
        case 1:
            return PreferenceType::Float;
        default:
            return PreferenceType::String;
    }
}

const char* TypeName(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int:
            return "int";
        case PreferenceType::Float:
            return "float";
        case PreferenceType::String:
            return "string";
    }
    return "unknown";
}

bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string ValueText(const PreferenceValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

const PreferenceValue* PreferenceCache::FindAny(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

const PreferenceValue& PreferenceCache::Put(const std::string& key, PreferenceValue value) {
    auto [it, inserted] = values_.try_emplace(key, std::move(value));
    if (!inserted) it->second = std::move(value);
    return it->second;
}

std::optional<std::pair<std::string, std::string>> PreferenceCache::Describe(const std::string& key) const {
    const PreferenceValue* value = FindAny(key);
    if (!value) return std::nullopt;
    return std::pair{ValueText(*value), std::string(TypeName(TypeOf(*value)))};
}

}  // namespace grovanta::platform
