#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace grovanta::platform {

// The device's persistent key/value store as the game sees it: 32-bit
// integers, 32-bit floats and strings under string keys. Every write persists
// on its own; there is no save step. A key holds one value of one type, and
// reading it as another type yields the caller's default, so a stale key of an
// older type can never be misread as a number.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // True for a key of any type.
    virtual bool HasKey(const std::string& key) = 0;

    // A write replaces whatever the key held before, whatever its type.
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // The stored value as text together with its type name ("int", "float",
    // "string"), or nullopt for a missing key. Floats are written in their
    // shortest form that reads back to the same float.
    virtual std::optional<std::pair<std::string, std::string>> Describe(const std::string& key) = 0;
    // The stored string itself, not a copy: null when the key is missing or
    // holds another type. Valid until the next write or deletion. Lets a
    // reader that keeps a parsed copy check it against the store cheaply.
    virtual const std::string* PeekString(const std::string& key) = 0;
};

}  // namespace grovanta::platform
