#include "core/StoredBigNumber.h"

#include "platform/PreferenceCache.h"
#include "platform/UnreadValues.h"

namespace grovanta {

using platform::BigInteger;

const BigInteger& StoredBigNumber::Read(platform::PreferenceStore& prefs, const std::string& key,
                                        const BigInteger& fallback) {
    if (!slot_ || slot_->Key() != key) {
        slot_.emplace(key);
        stamp_ = 0;
    }
    const platform::PreferenceEntry* entry = slot_->Find(prefs);
    // The common case, a number this reader took before and nothing wrote since.
    if (entry && seen_ == Seen::Text && !refused_ && entry->stamp == stamp_) return value_;
    if (const std::string* text = entry ? std::get_if<std::string>(entry) : nullptr) {
        const uint64_t stamp = entry->stamp;
        if (seen_ == Seen::Text && *text == stored_ && (!refused_ || value_ == fallback)) {
            stamp_ = stamp;
            return value_;
        }
        seen_ = Seen::Text;
        stored_ = *text;
        stamp_ = stamp;
        auto parsed = BigInteger::Parse(*text);
        if (parsed && parsed->Sign() >= 0) return Take(*parsed);
        return Refuse(prefs, key, fallback);
    }
    auto described = prefs.Describe(key);
    if (!described) {
        if (seen_ == Seen::Missing && value_ == fallback) return value_;
        seen_ = Seen::Missing;
        refused_ = false;
        value_ = fallback;
        decimal_ = value_.ToString();
        return value_;
    }
    std::string typed = described->second + " " + described->first;
    if (seen_ == Seen::OtherType && typed == stored_ && (!refused_ || value_ == fallback)) return value_;
    seen_ = Seen::OtherType;
    stored_ = std::move(typed);
    // An int, or a float holding a whole number, is that number: read, not
    // refused, so the next write keeps it (as text) instead of replacing it.
    const std::optional<BigInteger> converted = platform::StoredWholeNumber(prefs, key);
    if (converted && converted->Sign() >= 0) return Take(*converted);
    return Refuse(prefs, key, fallback);
}

void StoredBigNumber::Write(platform::PreferenceStore& prefs, const std::string& key,
                            const BigInteger& value) {
    decimal_ = value.ToString();
    prefs.SetString(key, decimal_);
    // A negative number is stored as given, but reads back as a refused value,
    // here as after a restart.
    if (value.Sign() < 0) {
        // Forgetting the text makes the next Read parse and refuse it; until then Decimal gives
        // the negative number.
        seen_ = Seen::Nothing;
        return;
    }
    seen_ = Seen::Text;
    stored_ = decimal_;
    refused_ = false;
    value_ = value;
    logged_.reset();
}

const BigInteger& StoredBigNumber::Take(const BigInteger& value) {
    refused_ = false;
    value_ = value;
    decimal_ = value_.ToString();
    logged_.reset();
    return value_;
}

const BigInteger& StoredBigNumber::Refuse(platform::PreferenceStore& prefs, const std::string& key,
                                          const BigInteger& fallback) {
    refused_ = true;
    value_ = fallback;
    decimal_ = value_.ToString();
    if (logged_ != stored_) {
        logged_ = stored_;
        platform::KeepUnread(prefs, key, "not a non-negative whole number; using " + decimal_);
    }
    return value_;
}

}  // namespace grovanta
