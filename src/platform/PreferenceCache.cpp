/*
 * Keeps preferences in a hash table, stamps each write and can undo a run of changes. Put, Erase
 * and Clear save the old state before they touch the table, but only while a journal is open.
 * RollBack then rebuilds the start from two sources, single keys and a copy of the whole table.
 * Stamps and layout numbers share one counter, so a number seen once is not given out again.
 */
#include "platform/PreferenceCache.h"

#include <atomic>
#include <bit>
#include <charconv>

namespace grovanta::platform {

uint64_t NextPreferenceStamp() {
    static std::atomic<uint64_t> last{0};
    // fetch_add returns the old count, so the first stamp is 1 and 0 stays free to mean that
    // nothing was looked up yet. Relaxed order is enough because only uniqueness matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

PreferenceType TypeOf(const PreferenceValue& value) {
    // These cases follow the order of types in PreferenceValue and must change with it.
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
        // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

const PreferenceValue* PreferenceCache::FindAny(const std::string& key) const { return FindEntry(key); }

const PreferenceEntry* PreferenceCache::FindEntry(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

const PreferenceValue& PreferenceCache::Put(const std::string& key, PreferenceValue value) {
    // Must come before try_emplace, or a missing key would be remembered as holding a default
    // value.
    Remember(key);
    auto [it, inserted] = values_.try_emplace(key);
    if (inserted) layout_.Renew();
    // The cast assigns the value part alone; the stamp is set on its own below.
    static_cast<PreferenceValue&>(it->second) = std::move(value);
    it->second.stamp = NextPreferenceStamp();
    return it->second;
}

void PreferenceCache::Erase(const std::string& key) {
    Remember(key);
    if (values_.erase(key)) layout_.Renew();
}

void PreferenceCache::Clear() {
    // Only the first Clear copies the table; a later one would save a state from after the
    // journal's start.
    if (journaling_ && !beforeClear_) beforeClear_ = values_;
    values_.clear();
    layout_.Renew();
}

void PreferenceCache::StartJournal() {
    DropJournal();
    journaling_ = true;
}

void PreferenceCache::DropJournal() {
    journaling_ = false;
    journal_.clear();
    beforeClear_.reset();
}

void PreferenceCache::RollBack() {
    // The table at the Clear still holds the changes made before it; the
    // journal entries undo those.
    if (beforeClear_) values_ = std::move(*beforeClear_);
    // Say a key held 1, was set to 2, and then came a Clear and a write of 3. The copied table
    // brings back 2, and the journal entry turns it into 1.
    for (auto& [key, old] : journal_) {
        if (old) {
            // The restored entry gets a new stamp, so anything built from the undone value counts
            // as out of date.
            values_.insert_or_assign(key, PreferenceEntry(std::move(*old)));
        } else {
            values_.erase(key);
        }
    }
    layout_.Renew();
    DropJournal();
}

void PreferenceCache::Remember(const std::string& key) {
    // After a Clear the copy of the whole table covers every later change.
    if (!journaling_ || beforeClear_ || journal_.contains(key)) return;
    const PreferenceValue* old = FindAny(key);
    journal_.emplace(key, old ? std::optional<PreferenceValue>(*old) : std::nullopt);
}

std::optional<std::pair<std::string, std::string>> PreferenceCache::Describe(const std::string& key) const {
    const PreferenceValue* value = FindAny(key);
    if (!value) return std::nullopt;
    return std::pair{ValueText(*value), std::string(TypeName(TypeOf(*value)))};
}

}  // namespace grovanta::platform
