#pragma once

#include "platform/PreferenceCache.h"
#include "platform/PreferenceStore.h"

namespace grovanta::platform {

// A store that lives only as long as the object: for tests and for runs that
// must leave nothing behind.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::optional<std::pair<std::string, std::string>> Describe(const std::string& key) override;
    const std::string* PeekString(const std::string& key) override;

    // How many writes and deletions reached the store, so tests can check
    // that something was (or was not) persisted.
    int WriteCount() const { return writeCount_; }
    // Every key and value that reads see, so a test can compare whole stores.
    const PreferenceCache& Values() const { return cache_; }

  private:
    PreferenceCache cache_;
    int writeCount_ = 0;
};

}  // namespace grovanta::platform
