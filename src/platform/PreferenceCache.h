#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>

namespace grovanta::platform {

// One stored preference: the variant index is its type.
using PreferenceValue = std::variant<int32_t, float, std::string>;

// A number that no other write, table or store in this process ever had:
// the stamps of entries and of table layouts come from it.
uint64_t NextPreferenceStamp();

// A stored preference as the table keeps it: the value and the stamp of the
// write that put it there, so a reader that keeps something built from the
// value (a parsed big number) knows it is still current without comparing
// the value itself.
struct PreferenceEntry : PreferenceValue {
    PreferenceEntry() = default;
    explicit PreferenceEntry(PreferenceValue value)
        : PreferenceValue(std::move(value)), stamp(NextPreferenceStamp()) {}
    uint64_t stamp = NextPreferenceStamp();
};

// Type codes as kept on disk; the numbers are part of the file format.
enum class PreferenceType : int { Int = 1, Float = 2, String = 3 };

PreferenceType TypeOf(const PreferenceValue& value);
const char* TypeName(PreferenceType type);
// Same type and same value; floats compare by bits, so a NaN equals itself
// and -0 differs from +0, as they would after a round trip.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b);
std::string ValueText(const PreferenceValue& value);

// The in-memory table both stores read from.
class PreferenceCache {
  public:
    // nullptr when the key is missing or holds another type.
    template <typename T>
    const T* Find(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr
                                   : std::get_if<T>(static_cast<const PreferenceValue*>(&it->second));
    }
    const PreferenceValue* FindAny(const std::string& key) const;
    // The entry itself; it stays where it is while Layout() stays the same.
    const PreferenceEntry* FindEntry(const std::string& key) const;
    bool Has(const std::string& key) const { return values_.contains(key); }
    // Changes whenever an entry may have come or gone (never when a value is
    // only replaced), and differs from that of every other table.
    uint64_t Layout() const { return layout_.value; }

    // Stores the value and returns the stored copy.
    const PreferenceValue& Put(const std::string& key, PreferenceValue value);
    void Erase(const std::string& key);
    void Clear();

    // From StartJournal on, the first change of each key remembers what the
    // key held, so that RollBack can put every value back as it was then.
    // Only what is changed is copied: an action touches a handful of keys.
    void StartJournal();
    // Ends the journal and keeps the values as they are now.
    void DropJournal();
    // Ends the journal and restores the values from its start.
    void RollBack();

    std::optional<std::pair<std::string, std::string>> Describe(const std::string& key) const;
    const std::unordered_map<std::string, PreferenceEntry>& All() const { return values_; }

  private:
    // A copy of a table is another table: its entries are not the original's.
    struct FreshLayout {
        uint64_t value = NextPreferenceStamp();
        FreshLayout() = default;
        FreshLayout(const FreshLayout&) : value(NextPreferenceStamp()) {}
        FreshLayout& operator=(const FreshLayout&) {
            value = NextPreferenceStamp();
            return *this;
        }
        void Renew() { value = NextPreferenceStamp(); }
    };
    void Remember(const std::string& key);

    std::unordered_map<std::string, PreferenceEntry> values_;
    FreshLayout layout_;
    bool journaling_ = false;
    // What each changed key held at the journal's start; nullopt: it was missing.
    std::unordered_map<std::string, std::optional<PreferenceValue>> journal_;
    // The whole table at the first Clear of a journal, and the changes before it.
    std::optional<std::unordered_map<std::string, PreferenceEntry>> beforeClear_;
};

}  // namespace grovanta::platform
