/*
 * Runs one set of checks on both the memory store and the SQLite store, through the
 * PreferenceStore interface they share. GoogleTest builds a new fixture for each pairing of test
 * and store, and its Maker supplies a new store, so no test sees another's keys. The earlier tests
 * write outside any transaction and cover values, types and deletion. The last two cover
 * transactions: reads see the writes at once, and an exception that passes through takes them
 * back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TempFolder.h"

namespace grovanta::platform {
namespace {

using testing::LongDigits;
using testing::TempFolder;

// Both stores must behave the same; the game is tested against the memory one.
template <typename Store>
struct Maker;

template <>
struct Maker<MemoryPreferenceStore> {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

template <>
struct Maker<SqlitePreferenceStore> {
    // Held by the Maker and not by Make, so the folder lives on while the store returned from Make
    // has its database there.
    TempFolder folder;
    std::unique_ptr<PreferenceStore> Make() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(folder.File("prefs.sqlite3"), error);
        // EXPECT, since an ASSERT returns without a value and would not compile in a function that
        // returns a pointer.
        EXPECT_TRUE(store) << error;
        return store;
    }
};

template <typename Store>
class PreferenceStoreContract : public ::testing::Test {
  protected:
    // Must stay above store: members are built in this order and destroyed in reverse, so Make has
    // its folder ready and the store is gone before the folder is.
    Maker<Store> maker;
    std::unique_ptr<PreferenceStore> store = maker.Make();
};

using StoreTypes = ::testing::Types<MemoryPreferenceStore, SqlitePreferenceStore>;
// Each store's cases carry its name, not its place in the list.
struct StoreName {
    template <typename Store>
    static std::string GetName(int) {
        // Any type but the memory store is called Sqlite, so a third entry in StoreTypes needs a
        // name of its own here.
        return std::is_same_v<Store, MemoryPreferenceStore> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferenceStoreContract, StoreTypes, StoreName);

constexpr int32_t kInts[] = {
    0, 1, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
// Values that a detour through text or a wider type could change: a negative zero, a fraction with
// no exact binary form, the smallest denormal, both infinities. NaN has its own test because it
// equals nothing, itself included.
const float kFloats[] = {0.0f,
                         -0.0f,
                         1.5f,
                         0.1f,
                         -123.456f,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
// The length is given for the fourth string because a bare literal would end at its nul and leave
// just "nul"; 3 letters, the nul and 6 more make 10.
const std::string kStrings[] = {
    "", "x", "한국어 العربية", std::string("nul\0inside", 10), "line\nbreak", LongDigits()};

// The default 7 is not among kInts, so a lost value can't pass for a stored one. One key serves
// for all values, so each write after the first also has to replace the value before it.
TYPED_TEST(PreferenceStoreContract, RoundTripsEveryInt) {
    for (int32_t value : kInts) {
        this->store->SetInt("K", value);
        EXPECT_EQ(this->store->GetInt("K", 7), value);
    }
}

TYPED_TEST(PreferenceStoreContract, RoundTripsEveryFloatBitForBit) {
    for (float value : kFloats) {
        this->store->SetFloat("K", value);
        // Compared as bits because 0.0f == -0.0f is true, and a store that dropped the sign would
        // pass a plain comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(this->store->GetFloat("K", 7)), std::bit_cast<uint32_t>(value))
            << value;
    }
}

TYPED_TEST(PreferenceStoreContract, RoundTripsNaN) {
    this->store->SetFloat("K", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(this->store->GetFloat("K", 7)));
}

TYPED_TEST(PreferenceStoreContract, RoundTripsEveryString) {
    for (const std::string& value : kStrings) {
        this->store->SetString("K", value);
        EXPECT_EQ(this->store->GetString("K", "default"), value);
    }
}

TYPED_TEST(PreferenceStoreContract, MissingKeyGivesDefaults) {
    EXPECT_FALSE(this->store->HasKey("Gold"));
    EXPECT_EQ(this->store->GetInt("Gold", 3), 3);
    EXPECT_EQ(this->store->GetFloat("Gold", 2.5f), 2.5f);
    EXPECT_EQ(this->store->GetString("Gold", "0"), "0");
    EXPECT_EQ(this->store->Describe("Gold"), std::nullopt);
}

// A read never converts: the int 5 read as a float gives the default -1, not 5. HasKey ignores the
// type, and the failed reads leave the values in place.
TYPED_TEST(PreferenceStoreContract, WrongTypeReadGivesDefault) {
    this->store->SetInt("I", 5);
    this->store->SetFloat("F", 5.0f);
    this->store->SetString("S", "5");
    EXPECT_EQ(this->store->GetFloat("I", -1.0f), -1.0f);
    EXPECT_EQ(this->store->GetString("I", "none"), "none");
    EXPECT_EQ(this->store->GetInt("F", -1), -1);
    EXPECT_EQ(this->store->GetString("F", "none"), "none");
    EXPECT_EQ(this->store->GetInt("S", -1), -1);
    EXPECT_EQ(this->store->GetFloat("S", -1.0f), -1.0f);
    EXPECT_TRUE(this->store->HasKey("I") && this->store->HasKey("F") && this->store->HasKey("S"));
}

TYPED_TEST(PreferenceStoreContract, WriteOfAnotherTypeReplacesTheValue) {
    this->store->SetInt("K", 5);
    this->store->SetString("K", "text");
    EXPECT_EQ(this->store->GetInt("K", -1), -1);
    EXPECT_EQ(this->store->GetString("K", ""), "text");
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    this->store->SetInt("A", 1);
    this->store->SetInt("B", 2);
    this->store->DeleteKey("A");
    // Deleting a key that isn't there must do nothing, not fail.
    this->store->DeleteKey("NeverWritten");
    EXPECT_FALSE(this->store->HasKey("A"));
    EXPECT_EQ(this->store->GetInt("A", -1), -1);
    EXPECT_EQ(this->store->GetInt("B", -1), 2);
}

TYPED_TEST(PreferenceStoreContract, DeleteAllRemovesEverything) {
    this->store->SetInt("A", 1);
    this->store->SetFloat("B", 2);
    this->store->SetString("C", "3");
    this->store->DeleteAll();
    for (const char* key : {"A", "B", "C"}) EXPECT_FALSE(this->store->HasKey(key)) << key;
    this->store->SetInt("A", 4);
    EXPECT_EQ(this->store->GetInt("A", -1), 4);
}

TYPED_TEST(PreferenceStoreContract, DescribeGivesTextAndTypeName) {
    struct Case {
        void (*write)(PreferenceStore&);
        std::string text, type;
    };
    // The text is the short form of a float: 0.1f is really about 0.100000001 but reads "0.1", and
    // 120.0f reads "120" with no decimal point.
    const Case cases[] = {
        {[](PreferenceStore& s) { s.SetInt("K", -17); }, "-17", "int"},
        {[](PreferenceStore& s) { s.SetFloat("K", 0.1f); }, "0.1", "float"},
        {[](PreferenceStore& s) { s.SetFloat("K", 120.0f); }, "120", "float"},
        {[](PreferenceStore& s) { s.SetString("K", "12 34"); }, "12 34", "string"},
    };
    for (const Case& c : cases) {
        c.write(*this->store);
        auto described = this->store->Describe("K");
        ASSERT_TRUE(described);
        EXPECT_EQ(described->first, c.text);
        EXPECT_EQ(described->second, c.type);
    }
}

// The pointer is fetched anew after each write or delete; nothing here relies on an earlier one
// staying valid.
TYPED_TEST(PreferenceStoreContract, PeekShowsTheStoredStringOnly) {
    PreferenceStore& store = *this->store;
    EXPECT_EQ(store.PeekString("Gold"), nullptr);
    store.SetString("Gold", LongDigits());
    ASSERT_NE(store.PeekString("Gold"), nullptr);
    EXPECT_EQ(*store.PeekString("Gold"), LongDigits());
    store.SetString("Gold", "5");
    EXPECT_EQ(*store.PeekString("Gold"), "5");
    // Another type under the key reads as no string at all, as GetString's default does.
    store.SetInt("Gold", 5);
    EXPECT_EQ(store.PeekString("Gold"), nullptr);
    store.SetString("Gold", "6");
    store.DeleteKey("Gold");
    EXPECT_EQ(store.PeekString("Gold"), nullptr);
    store.SetString("Gold", "7");
    store.DeleteAll();
    EXPECT_EQ(store.PeekString("Gold"), nullptr);
}

// The reads come while the action is still open. Dia goes from int 2 to deleted to float 2.5, so
// they must reflect the last of several changes to one key, a delete and a change of type among
// them.
TYPED_TEST(PreferenceStoreContract, ReadsSeeATransactionsWritesAtOnce) {
    PreferenceStore& store = *this->store;
    store.SetInt("Dia", 1);
    PreferenceStore::Transaction action(store);
    EXPECT_TRUE(store.InTransaction());
    store.SetInt("Dia", 2);
    store.SetString("Gold", LongDigits());
    store.DeleteKey("Dia");
    store.SetFloat("Dia", 2.5f);
    EXPECT_EQ(store.GetFloat("Dia", 0), 2.5f);
    EXPECT_EQ(store.GetString("Gold", ""), LongDigits());
}

// An action that throws half-way leaves the store as it was before it began,
// through nested transactions and a caught exception inside the outer one alike.
TYPED_TEST(PreferenceStoreContract, AnExceptionThroughATransactionForgetsItsWrites) {
    struct Case {
        const char* name;
        void (*act)(PreferenceStore&);
    };
    const Case cases[] = {
        {"writes and deletes",
         [](PreferenceStore& s) {
             s.SetInt("Dia", 9);
             s.SetString("Gold", "1");
             s.DeleteKey("Red");
             s.SetInt("New", 1);
         }},
        {"delete all between writes",
         [](PreferenceStore& s) {
             // Red is touched by DeleteAll alone, so taking the action back must restore keys that
             // were never written by name.
             s.SetInt("Dia", 9);
             s.DeleteAll();
             s.SetInt("New", 1);
             s.SetString("Gold", "2");
         }},
        {"inner transaction",
         [](PreferenceStore& s) {
             s.SetInt("Dia", 9);
             // This one ends normally when act returns, before the throw. Its write to New must
             // still fall with the outer transaction.
             PreferenceStore::Transaction inner(s);
             s.SetInt("New", 1);
         }},
    };
    PreferenceStore& store = *this->store;
    // The state each case must come back to. Nothing resets it between cases, so a case that leaks
    // a write also upsets those after it.
    store.SetInt("Dia", 3);
    store.SetString("Gold", LongDigits());
    store.SetFloat("Red", 0.5f);
    for (const Case& c : cases) {
        try {
            // Unwinding destroys the action before the handler is entered, so the checks below see
            // the store after the writes were dropped.
            PreferenceStore::Transaction action(store);
            c.act(store);
            throw std::runtime_error("fault");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(store.InTransaction()) << c.name;
        EXPECT_EQ(store.GetInt("Dia", 0), 3) << c.name;
        EXPECT_EQ(store.GetString("Gold", ""), LongDigits()) << c.name;
        EXPECT_EQ(store.GetFloat("Red", 0), 0.5f) << c.name;
        EXPECT_FALSE(store.HasKey("New")) << c.name;
    }
    // A fault caught inside the action still fails the action as a whole.
    {
        PreferenceStore::Transaction action(store);
        store.SetInt("Dia", 4);
        try {
            // The exception ends only the inner transaction, and the outer one later closes
            // without any in flight. The failure must be remembered until then, so that Dia goes
            // back from 4 to 3.
            PreferenceStore::Transaction inner(store);
            store.SetInt("New", 1);
            throw std::runtime_error("fault");
        } catch (const std::runtime_error&) {
        }
        // Written after the fault was caught, with the outer transaction still open, and lost all
        // the same.
        store.SetInt("Other", 1);
    }
    EXPECT_EQ(store.GetInt("Dia", 0), 3);
    EXPECT_FALSE(store.HasKey("New"));
    EXPECT_FALSE(store.HasKey("Other"));
    // The next action is an ordinary one again.
    {
        // The remembered failure must end with the outermost transaction, or this write of 5 would
        // be dropped too.
        PreferenceStore::Transaction action(store);
        store.SetInt("Dia", 5);
    }
    EXPECT_EQ(store.GetInt("Dia", 0), 5);
}

}  // namespace
}  // namespace grovanta::platform
