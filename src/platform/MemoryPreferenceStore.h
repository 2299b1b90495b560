#pragma once

#include <optional>
#include <set>

#include "platform/PreferenceCache.h"
#include "platform/PreferenceStore.h"

namespace grovanta::platform {

// A store that lives only as long as the object: for tests and for runs that
// must leave nothing behind. It keeps what reads see apart from what was
// committed, so a test can stop it as a kill would and start a game from
// what a real store would have kept.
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
    const PreferenceEntry* FindEntry(const std::string& key) override { return cache_.FindEntry(key); }
    uint64_t Layout() const override { return cache_.Layout(); }

    // How many writes and deletions reached the store, so tests can check
    // that something was (or was not) persisted.
    int WriteCount() const { return writeCount_; }
    // Every key and value that reads see, so a test can compare whole stores.
    const PreferenceCache& Values() const override { return cache_; }
    // How many commits made writes durable: a write outside a transaction is
    // one, a whole transaction that wrote something is one.
    int CommitCount() const { return commitCount_; }

    // A kill: once the store has taken `writes` more writes (the last one
    // committed only if it was outside a transaction) or made `commits` more
    // commits, nothing more becomes durable and the open transaction is lost.
    // The game runs on, reading what it wrote, as a process would until the
    // signal lands.
    void StopAfterWrites(int writes);
    void StopAfterCommits(int commits);
    bool Stopped() const { return stopped_; }
    // What a restart after a kill would find.
    const PreferenceCache& Committed() const { return committed_; }
    // What a restart after a power cut would find: the commits up to the last
    // durable point, nothing after it.
    const PreferenceCache& Durable() const { return durable_; }
    // How many durable points paid something owed, so a test can see how
    // often an idle game would wake the disk.
    int DurablePointCount() const { return durablePoints_; }
    // A full disk: while refusing, no commit reaches the store; what they
    // wrote waits, kept in the reads, for the first commit or retry after.
    void RefuseCommits(bool refuse) { refusing_ = refuse; }
    bool RetryRefused() override;
    // Writes every value of a committed table into this store, as a previous run left them.
    void CopyFrom(const PreferenceCache& committed);

  protected:
    void BeginGroup() override;
    void CommitGroup(bool durable) override;
    void SyncCommitted() override;
    void AbandonGroup() override;

  private:
    void Put(const std::string& key, PreferenceValue value);
    // Counts a write and commits it when no transaction is open.
    void Wrote();
    // Commits what waits; `attempt`: something new was written, or a retry asks.
    void Commit(bool durable, bool attempt);

    PreferenceCache cache_;
    PreferenceCache committed_;
    PreferenceCache durable_;
    int durablePoints_ = 0;
    // Keys changed since the last commit; a DeleteAll among them empties the committed table first.
    std::set<std::string> touched_;
    bool cleared_ = false;
    // touched_ and cleared_ when the open transaction began: a refused commit leaves some.
    std::set<std::string> touchedBefore_;
    bool clearedBefore_ = false;
    bool refusing_ = false;
    // Something was written since the last commit.
    bool dirty_ = false;
    int writeCount_ = 0;
    int commitCount_ = 0;
    std::optional<int> stopAtWrite_, stopAtCommit_;
    bool stopped_ = false;
};

}  // namespace grovanta::platform
