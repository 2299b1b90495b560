/*
 * Holds preferences in three tables: cache_ answers reads, committed_ takes what commits let
 * through, and durable_ is a copy of committed_ at the last durable point. A write changes cache_,
 * marks its key in touched_ and goes through Wrote, which commits at once unless a transaction is
 * open. A commit copies the marked keys' present values, so refused writes stay marked for later
 * while reads already show them. Once stopped_ is set, the last two tables no longer change.
 */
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

void MemoryPreferenceStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { Put(key, value); }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    cache_.Erase(key);
    touched_.insert(key);
    Wrote();
}

void MemoryPreferenceStore::DeleteAll() {
    cache_.Clear();
    touched_.clear();
    cleared_ = true;
    Wrote();
}

std::optional<std::pair<std::string, std::string>> MemoryPreferenceStore::Describe(const std::string& key) {
    return cache_.Describe(key);
}

const std::string* MemoryPreferenceStore::PeekString(const std::string& key) {
    return cache_.Find<std::string>(key);
}

void MemoryPreferenceStore::StopAfterWrites(int writes) {
    // With 5 writes taken, StopAfterWrites(3) stops at the 8th. Zero or less stops at once, since
    // the count is otherwise compared after a write.
    stopAtWrite_ = writeCount_ + writes;
    if (writes <= 0) stopped_ = true;
}

void MemoryPreferenceStore::StopAfterCommits(int commits) {
    stopAtCommit_ = commitCount_ + commits;
    if (commits <= 0) stopped_ = true;
}

void MemoryPreferenceStore::CopyFrom(const PreferenceCache& committed) {
    Transaction all(*this);
    for (const auto& [key, value] : committed.All()) Put(key, value);
}

void MemoryPreferenceStore::Put(const std::string& key, PreferenceValue value) {
    cache_.Put(key, std::move(value));
    touched_.insert(key);
    Wrote();
}

void MemoryPreferenceStore::Wrote() {
    ++writeCount_;
    dirty_ = true;
    NoteChange();
    // The commit comes before the stop check, so the last allowed write outside a transaction is
    // still committed.
    if (!InTransaction()) CommitGroup(true);
    if (stopAtWrite_ && writeCount_ >= *stopAtWrite_) stopped_ = true;
}

void MemoryPreferenceStore::BeginGroup() {
    cache_.StartJournal();
    // Marks left by a refused commit are saved: if key a waits and b is written and then
    // abandoned, touched_ goes back to a alone.
    touchedBefore_ = touched_;
    clearedBefore_ = cleared_;
}

bool MemoryPreferenceStore::RetryRefused() {
    // A commit here would take the unfinished writes of the open transaction with it.
    if (InTransaction()) return false;
    Commit(true, true);
    return !WritesRefused();
}

void MemoryPreferenceStore::CommitGroup(bool durable) {
    cache_.DropJournal();
    const bool wrote = dirty_;
    dirty_ = false;
    Commit(durable, wrote);
}

void MemoryPreferenceStore::Commit(bool durable, bool attempt) {
    const bool wrote = cleared_ || !touched_.empty();
    // As the file does: what was refused waits for a commit that writes
    // something, or a retry, not for every frame.
    if (wrote && !attempt) {
        if (durable && DurabilityOwed() && !stopped_) SyncCommitted();
        return;
    }
    if (refusing_ && wrote) {
        SetRefused(true);
        return;
    }
    SetRefused(false);
    if (!stopped_ && wrote) {
        if (cleared_) committed_.Clear();
        // Replays keys, not writes: a key set to 1 and then to 2 arrives as 2, and one no longer
        // in the cache is erased.
        for (const std::string& key : touched_) {
            if (const PreferenceValue* value = cache_.FindAny(key)) {
                committed_.Put(key, *value);
            } else {
                committed_.Erase(key);
            }
        }
        ++commitCount_;
        SetOwed(true);
        if (durable) SyncCommitted();
        if (stopAtCommit_ && commitCount_ >= *stopAtCommit_) stopped_ = true;
    } else if (durable && DurabilityOwed() && !stopped_) {
        SyncCommitted();
    }
    // Reached when stopped as well: those writes are then dropped for good and live on in the
    // reads alone.
    touched_.clear();
    cleared_ = false;
}

void MemoryPreferenceStore::SyncCommitted() {
    if (stopped_) return;
    durable_ = committed_;
    ++durablePoints_;
    SetOwed(false);
}

void MemoryPreferenceStore::AbandonGroup() {
    cache_.RollBack();
    NoteChange();
    // What is left uncommitted outside a transaction was refused before it; the rest was the abandoned one's.
    touched_ = std::move(touchedBefore_);
    cleared_ = clearedBefore_;
    dirty_ = false;
}

}  // namespace grovanta::platform
