// The memory store as the kill tests use it: what is committed apart from
// what reads see, and a stop that models a kill.
#include <gtest/gtest.h>

#include "platform/MemoryPreferenceStore.h"

namespace grovanta::platform {
namespace {

int32_t CommittedInt(const MemoryPreferenceStore& store, const std::string& key) {
    const int32_t* value = store.Committed().Find<int32_t>(key);
    return value ? *value : -1;
}

TEST(MemoryPreferenceStore, AWriteOutsideATransactionCommitsAtOnce) {
    MemoryPreferenceStore store;
    store.SetInt("Dia", 1);
    store.DeleteKey("Dia");
    store.SetInt("Red", 2);
    EXPECT_EQ(store.CommitCount(), 3);
    EXPECT_EQ(CommittedInt(store, "Dia"), -1);
    EXPECT_EQ(CommittedInt(store, "Red"), 2);
}

TEST(MemoryPreferenceStore, NestedTransactionsCommitOnceAtTheOutermost) {
    MemoryPreferenceStore store;
    store.SetInt("Dia", 1);
    {
        PreferenceStore::Transaction frame(store);
        store.SetInt("Dia", 2);
        {
            PreferenceStore::Transaction press(store);
            store.SetInt("Red", 5);
            PreferenceStore::Transaction call(store);
            store.SetString("Gold", "7");
        }
        EXPECT_EQ(store.CommitCount(), 1) << "the inner ones do not commit";
        EXPECT_EQ(CommittedInt(store, "Dia"), 1);
        EXPECT_EQ(CommittedInt(store, "Red"), -1);
        EXPECT_EQ(store.GetInt("Red", 0), 5);
    }
    EXPECT_EQ(store.CommitCount(), 2);
    EXPECT_EQ(CommittedInt(store, "Dia"), 2);
    EXPECT_EQ(CommittedInt(store, "Red"), 5);
    ASSERT_NE(store.Committed().Find<std::string>("Gold"), nullptr);
    // A transaction that writes nothing is no commit.
    { PreferenceStore::Transaction idle(store); }
    EXPECT_EQ(store.CommitCount(), 2);
}

TEST(MemoryPreferenceStore, DeleteAllInATransactionEmptiesTheCommittedTableAtItsEnd) {
    MemoryPreferenceStore store;
    store.SetInt("Old", 1);
    {
        PreferenceStore::Transaction action(store);
        store.DeleteAll();
        store.SetInt("New", 2);
        EXPECT_EQ(CommittedInt(store, "Old"), 1);
    }
    EXPECT_EQ(CommittedInt(store, "Old"), -1);
    EXPECT_EQ(CommittedInt(store, "New"), 2);
}

// Stopping after write n keeps every commit before it (and write n itself when
// it commits alone) and loses the transaction it falls in.
TEST(MemoryPreferenceStore, AStopLosesTheOpenTransactionAndEverythingAfter) {
    struct Case {
        const char* name;
        bool byCommits;
        int count;
        int dia, red, blue;  // committed afterwards; -1: missing
    };
    const Case cases[] = {
        {"at once", false, 0, -1, -1, -1},
        {"after the lone write", false, 1, 1, -1, -1},
        {"inside the transaction", false, 2, 1, -1, -1},
        {"at the transaction's last write", false, 3, 1, -1, -1},
        {"after the first commit", true, 1, 1, -1, -1},
        {"after the transaction's commit", true, 2, 2, 3, -1},
        {"never", true, 9, 2, 3, 4},
    };
    for (const Case& c : cases) {
        MemoryPreferenceStore store;
        if (c.byCommits) {
            store.StopAfterCommits(c.count);
        } else {
            store.StopAfterWrites(c.count);
        }
        store.SetInt("Dia", 1);
        {
            PreferenceStore::Transaction action(store);
            store.SetInt("Dia", 2);
            store.SetInt("Red", 3);
        }
        store.SetInt("Blue", 4);
        EXPECT_EQ(CommittedInt(store, "Dia"), c.dia) << c.name;
        EXPECT_EQ(CommittedInt(store, "Red"), c.red) << c.name;
        EXPECT_EQ(CommittedInt(store, "Blue"), c.blue) << c.name;
        // The game reads on as if nothing happened, as until the signal lands.
        EXPECT_EQ(store.GetInt("Blue", 0), 4) << c.name;

        MemoryPreferenceStore relaunched;
        relaunched.CopyFrom(store.Committed());
        EXPECT_EQ(relaunched.GetInt("Dia", -1), c.dia) << c.name;
        EXPECT_EQ(relaunched.GetInt("Blue", -1), c.blue) << c.name;
    }
}

}  // namespace
}  // namespace grovanta::platform
