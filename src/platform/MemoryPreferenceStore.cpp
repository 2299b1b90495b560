#include "platform/MemoryPreferenceStore.h"

namespace grovanta::platform {

int32_t MemoryPreferenceStore::GetInt(const std::string& key, int32_t defaultValue) {
    const int32_t* value = cache_.Find<int32_t>(key);
    return value ? *value : defaultValue;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    const float* value = cache_.Find<float>(key);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* value = cache_.Find<std::string>(key);
    return value ? *value : defaultValue;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) { return cache_.Has(key); }

void MemoryPreferenceStore::SetInt(const std::string& key, int32_t value) {
    cache_.Put(key, value);
    ++writeCount_;
}

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
    cache_.Put(key, value);
    ++writeCount_;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    cache_.Put(key, value);
    ++writeCount_;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    cache_.Erase(key);
    ++writeCount_;
}

void MemoryPreferenceStore::DeleteAll() {
    cache_.Clear();
    ++writeCount_;
}

std::optional<std::pair<std::string, std::string>> MemoryPreferenceStore::Describe(const std::string& key) {
    return cache_.Describe(key);
}

const std::string* MemoryPreferenceStore::PeekString(const std::string& key) {
    return cache_.Find<std::string>(key);
}

}  // namespace grovanta::platform
