#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/PreferenceCache.h"

namespace grovanta::platform {

// The device's persistent key/value store as the game sees it: 32-bit
// integers, 32-bit floats and strings under string keys. There is no save
// step: a write is seen by reads at once, and reaches the device on its own
// or, inside a Transaction, together with the other writes of that
// transaction when the outermost one ends. A key holds one value of one type,
// and reading it as another type yields the caller's default, so a stale key
// of an older type can never be misread as a number.
class PreferenceStore {
  public:
    // What a power cut may cost of a transaction's writes. An action (a
    // press, a driver command, a scene change, whatever a player earns) is
    // durable: on the device when its transaction ends. What accrues by
    // itself (a frame's income and timers) is light: it survives a kill or a
    // crash as soon as its transaction ends, and a power cut only from the
    // next durable point on, so an idle game need not wake the disk.
    enum class Durability { Action, Accrual };

    // One player action (a press, a driver command, a frame): what it writes
    // reaches the device together or not at all, so a kill never leaves half
    // of it. Transactions nest; only the outermost one commits, durably when
    // any of the nest is an action. One that ends by an exception forgets
    // every write since the outermost one began, and reads see the values
    // from before it again. A null store is allowed (an engine without
    // preferences) and groups nothing.
    class Transaction {
      public:
        explicit Transaction(PreferenceStore* store, Durability durability = Durability::Action)
            : store_(store), exceptions_(std::uncaught_exceptions()) {
            if (!store_) return;
            if (store_->depth_++ == 0) {
                store_->abandoned_ = false;
                store_->durableWanted_ = false;
                store_->BeginGroup();
            }
            if (durability == Durability::Action) store_->durableWanted_ = true;
        }
        explicit Transaction(PreferenceStore& store, Durability durability = Durability::Action)
            : Transaction(&store, durability) {}
        ~Transaction() {
            if (!store_) return;
            if (std::uncaught_exceptions() > exceptions_) store_->abandoned_ = true;
            if (--store_->depth_ > 0) return;
            if (store_->abandoned_) {
                store_->AbandonGroup();
            } else {
                store_->CommitGroup(store_->durableWanted_);
            }
            store_->durableWanted_ = false;
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        PreferenceStore* store_;
        int exceptions_;
    };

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
    // Every key and value that reads see (an export of the whole game).
    virtual const PreferenceCache& Values() const = 0;
    // The entry under key (its value and the stamp of the write that put it
    // there), or null for a missing key. It stays where it is, its value kept
    // current by every write, as long as Layout() stays the same; so a
    // PreferenceSlot looks a key up once, not on every read.
    virtual const PreferenceEntry* FindEntry(const std::string& key) = 0;
    // Changes whenever a key may have come or gone, and differs from that of
    // every other store.
    virtual uint64_t Layout() const = 0;

    // True while a Transaction is open: writes wait for its end to commit.
    bool InTransaction() const { return depth_ > 0; }
    // Goes up with every write or deletion that may have changed a value, so a
    // text or sum built from stored values is built again only after one.
    uint64_t Revision() const { return revision_; }

    // A durable point: the open transaction commits as an action, or, with
    // none open, everything committed so far reaches the device now.
    void MakeDurable() {
        if (InTransaction()) {
            durableWanted_ = true;
        } else if (owed_) {
            SyncCommitted();
        }
    }
    // True while some commit has not reached the device yet, so a power cut
    // now would lose it (a kill would not).
    bool DurabilityOwed() const { return owed_; }
    // True from a commit the device refused (a full disk, a file-size limit,
    // another program holding the file) until one that succeeds: the game
    // runs on what it wrote, and a kill now would lose what was refused.
    bool WritesRefused() const { return refused_; }
    // Tries again now to write everything refused, outside any transaction;
    // true once it is all on the device.
    virtual bool RetryRefused() { return !refused_; }
    // True the first time this store is asked about `row` under `key` (until
    // another row is): so a reader that keeps an unreadable value aside says
    // so once a start, not once a frame.
    bool FirstUnread(const std::string& key, const std::string& row) {
        std::string& seen = unreadSeen_[key];
        if (seen == row) return false;
        seen = row;
        return true;
    }

  protected:
    // The outermost transaction began.
    virtual void BeginGroup() = 0;
    // It ended normally: its writes (and anything refused before) go to the
    // device, and with durable everything committed up to now is made to survive
    // a power cut too.
    virtual void CommitGroup(bool durable) = 0;
    // Makes every commit so far survive a power cut; called only while owed.
    virtual void SyncCommitted() = 0;
    // An exception ended it: its writes are forgotten, reads included.
    virtual void AbandonGroup() = 0;
    void NoteChange() { ++revision_; }
    // The implementations say when a light commit left something owed and when a durable point paid it.
    void SetOwed(bool owed) { owed_ = owed; }
    void SetRefused(bool refused) { refused_ = refused; }

  private:
    int depth_ = 0;
    bool abandoned_ = false;
    bool durableWanted_ = false;
    bool owed_ = false;
    bool refused_ = false;
    uint64_t revision_ = 0;
    std::unordered_map<std::string, std::string> unreadSeen_;
};

// One key of a store, looked up once: what is read every frame reads through
// one of these rather than hashing its key each time. It finds the entry
// again only after a key came or went (or in another store).
class PreferenceSlot {
  public:
    explicit PreferenceSlot(std::string key) : key_(std::move(key)) {}
    const std::string& Key() const { return key_; }
    // The entry under the key now, or null when the key is missing.
    const PreferenceEntry* Find(PreferenceStore& store) {
        const uint64_t layout = store.Layout();
        if (layout != layout_) {
            entry_ = store.FindEntry(key_);
            layout_ = layout;
        }
        return entry_;
    }

  private:
    std::string key_;
    const PreferenceEntry* entry_ = nullptr;
    uint64_t layout_ = 0;  // no store's layout is 0
};

}  // namespace grovanta::platform
