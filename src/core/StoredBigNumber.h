#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/BigInteger.h"
#include "platform/PreferenceStore.h"

namespace grovanta {

// The one reader of big numbers kept in the store as decimal text (leaves,
// prices, incomes). A missing key reads as the fallback. An int, or a float
// holding a whole number, not below 0, reads as that number. Anything else
// its write never stores — text that is not a whole number, a negative
// number, a float with a fraction — reads as the fallback and is logged once,
// naming the key, with a copy of the row kept under "<key>.unread" before the
// next write replaces it (platform/UnreadValues.h): a damaged save costs that
// one value, not the game, and not a log line per frame.
//
// The parsed value is kept with the text it came from, so a read compares
// the store's text with it and parses only when it changed; a write that
// went around this reader (the driver's `pref set`, a wiped store) is still
// seen at the next read.
class StoredBigNumber {
  public:
    using BigInteger = platform::BigInteger;

    const BigInteger& Read(platform::PreferenceStore& prefs, const std::string& key,
                           const BigInteger& fallback);
    // The decimal text of what the last read or write gave, kept so that a
    // label showing the number converts nothing per frame.
    const std::string& Decimal() const { return decimal_; }
    void Write(platform::PreferenceStore& prefs, const std::string& key, const BigInteger& value);

  private:
    enum class Seen { Nothing, Missing, Text, OtherType };

    const BigInteger& Take(const BigInteger& value);
    const BigInteger& Refuse(platform::PreferenceStore& prefs, const std::string& key,
                             const BigInteger& fallback);

    Seen seen_ = Seen::Nothing;
    // The key's entry, and the stamp of the write that gave stored_: while the
    // entry keeps that stamp, its text is stored_ without comparing 860 digits.
    std::optional<platform::PreferenceSlot> slot_;
    uint64_t stamp_ = 0;
    std::string stored_;  // the text under the key when value_ was taken (type name first for another type)
    bool refused_ = false;
    BigInteger value_;
    std::string decimal_;
    std::optional<std::string> logged_;  // the refused value last logged
};

// The same for any number of keys, e.g. the keys of the list rows.
class StoredBigNumbers {
  public:
    using BigInteger = platform::BigInteger;

    const BigInteger& Read(platform::PreferenceStore& prefs, const std::string& key,
                           const BigInteger& fallback) {
        return numbers_[key].Read(prefs, key, fallback);
    }
    void Write(platform::PreferenceStore& prefs, const std::string& key, const BigInteger& value) {
        numbers_[key].Write(prefs, key, value);
    }

  private:
    std::unordered_map<std::string, StoredBigNumber> numbers_;
};

}  // namespace grovanta
