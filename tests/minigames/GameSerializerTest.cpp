/*
 * Checks the sliding tile record's reader and writer against .NET BinaryFormatter streams laid out
 * by hand. Bytes appends single fields, Shape holds the values a test may bend, Stream turns a
 * Shape into bytes and Buffered pads them to the size the writer gives. Sound records must match
 * the writer's output byte for byte and read back; damaged ones must be refused with a reason,
 * matched by a fragment. Damage a Shape cannot express overwrites bytes at fixed offsets, so those
 * offsets and the layout from Stream must stay in step. The last tests cover the Base64 text
 * around the record.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minigames/slidingtile/GameSerializer.h"

namespace grovanta::slidingtile {
namespace {

// Builds streams field by field, straight from the format's definition, so
// the tests hold the writer and reader against a layout written out by hand
// rather than against each other.
struct Bytes {
    std::vector<uint8_t> data;

    Bytes& U8(uint8_t value) {
        data.push_back(value);
        return *this;
    }
    Bytes& I32(int32_t value) {
        // Low byte first: 256 becomes 00 01 00 00 and -1 becomes FF FF FF FF. The shift works on
        // unsigned bits, so negative values need no case of their own.
        auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<uint8_t>(bits >> shift));
        return *this;
    }
    // The bits go out as they are, so -0.0 keeps its sign; 2048.0f is 0x45000000 and becomes 00 00
    // 00 45.
    Bytes& F32(float value) { return I32(std::bit_cast<int32_t>(value)); }
    // A length-prefixed string: one length byte suffices below 128 bytes.
    Bytes& Str(std::string_view text) {
        size_t length = text.size();
        // Seven bits a byte, lowest first, with the top bit set while more follow. A length of 300
        // gives AC 02: the cast keeps the low eight bits of 300 | 0x80, then 300 >> 7 leaves 2.
        while (length >= 0x80) {
            data.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        data.push_back(static_cast<uint8_t>(length));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Raw(std::initializer_list<uint8_t> bytes) {
        data.insert(data.end(), bytes);
        return *this;
    }
};

// This name has 63 characters and the list's class name 113, so each length takes one byte; the
// offsets in RawCases count on both.
constexpr const char* kLibrary = "Grovanta, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kList =
    "System.Collections.Generic.List`1[[ScoreAmount, Grovanta, Version=0.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";

// What a hand-built stream may get wrong on purpose; the defaults make the
// record of the given entries exactly as the platform's serializer writes it.
struct Shape {
    std::vector<ScoreAmount> entries;
    std::optional<int32_t> slots = std::nullopt;  // the list's capacity; none: as the platform's list grows
    int32_t major = 1;
    // Goes into the header alone. The RB_PlayerData object keeps id 1, so 3 names the list as root
    // and 40 names nothing.
    int32_t rootId = 1;
    std::string library = kLibrary;
    std::string rootClass = "RB_PlayerData";
    std::string scoresMember = "scores";
    std::string listClass = kList;
    std::string sizeMember = "_size";
    uint8_t sizeType = 8;  // Int32
    // Written twice: as the array's element class and as the class of the first entry.
    std::string scoreClass = "ScoreAmount";
    std::string amountMember = "amount";
    uint8_t amountType = 11;  // Single
    // Overrides the _size field but not the references written, so a list can claim more entries
    // than it has.
    int32_t sizeValue = -1;   // -1: the number of entries
    int32_t itemsRef = 4;
    // Entry i is referred to by this plus i, while the entries themselves carry the ids 5 + i; a
    // value other than 5 parts the two.
    int32_t firstScoreRef = 5;
    // Written from the second entry on, so a case that bends it needs two entries.
    int32_t metadataId = 5;
    int32_t extraNulls = 0;  // nulls told beyond the slots
};

// An explicit slot count wins, even a negative one. Otherwise no entries give 0 slots, one to four
// give 4 and five give 8.
int32_t SlotsFor(const Shape& shape) {
    if (shape.slots) return *shape.slots;
    if (shape.entries.empty()) return 0;
    int32_t slots = 4;
    while (slots < static_cast<int32_t>(shape.entries.size())) slots *= 2;
    return slots;
}

std::vector<uint8_t> Stream(const Shape& s) {
    const auto entries = static_cast<int32_t>(s.entries.size());
    const int32_t slots = SlotsFor(s);
    Bytes b;
    // SerializationHeaderRecord
    b.U8(0x00)          // record type: SerializedStreamHeader
        .I32(s.rootId)  // RootId: the RB_PlayerData object
        .I32(-1)        // HeaderId: no headers
        .I32(s.major)   // MajorVersion
        .I32(0);        // MinorVersion
    // BinaryLibrary
    b.U8(0x0C)            // record type: BinaryLibrary
        .I32(2)           // LibraryId
        .Str(s.library);  // LibraryName
    // ClassWithMembersAndTypes: RB_PlayerData
    b.U8(0x05)                // record type: ClassWithMembersAndTypes
        .I32(1)               // ObjectId
        .Str(s.rootClass)     // Name
        .I32(1)               // MemberCount
        .Str(s.scoresMember)  // MemberNames[0]
        .U8(3)                // BinaryTypeEnums[0]: SystemClass
        .Str(s.listClass)     // AdditionalInfos[0]: the list's class name
        .I32(2);              // LibraryId
    // The list follows later in the stream: a reference may point ahead to an object not told yet.
    b.U8(0x09).I32(3);        // scores: MemberReference to object 3
    // SystemClassWithMembersAndTypes: the generic list
    b.U8(0x04)                                        // record type: SystemClassWithMembersAndTypes
        .I32(3)                                       // ObjectId
        .Str(s.listClass)                             // Name
        .I32(3)                                       // MemberCount
        .Str("_items")                                // MemberNames[0]
        .Str(s.sizeMember)                            // MemberNames[1]
        .Str("_version")                              // MemberNames[2]
        .Raw({4, 0, 0})                               // BinaryTypeEnums: Class, Primitive, Primitive
        .Str("ScoreAmount[]")                         // AdditionalInfos[0]: ClassTypeInfo name
        .I32(2)                                       //                     and its LibraryId
        .U8(s.sizeType)                               // AdditionalInfos[1]: Int32
        .U8(8);                                       // AdditionalInfos[2]: Int32
    // The values follow in the order of the member names above. The two numbers carry no record
    // type, since their types are already told.
    b.U8(0x09).I32(s.itemsRef);                       // _items: MemberReference to object 4
    b.I32(s.sizeValue >= 0 ? s.sizeValue : entries);  // _size
    b.I32(entries);                                   // _version: one change per entry added
    // BinaryArray: the list's slots
    b.U8(0x07)              // record type: BinaryArray
        .I32(4)             // ObjectId
        .U8(0)              // BinaryArrayTypeEnum: Single
        .I32(1)             // Rank
        .I32(slots)         // Lengths[0]
        .U8(4)              // TypeEnum: Class
        .Str(s.scoreClass)  // AdditionalTypeInfo: ClassTypeInfo name
        .I32(2);            //                     and its LibraryId
    // The slots hold references; the entries come after the array, with ids from 5 up.
    for (int32_t i = 0; i < entries; ++i) b.U8(0x09).I32(s.firstScoreRef + i);  // MemberReference per entry
    // Empty slots are told as one run, in the shortest record that fits: 3 entries in 4 slots
    // leave 1 and give 0A, 1 entry leaves 3 and gives 0D 03. From 256 on, the count no longer fits
    // a byte and takes four. Zero or less writes nothing, so a negative slot count reaches the
    // reader with no null record behind it.
    int32_t nulls = slots - entries + s.extraNulls;
    if (nulls == 1) {
        b.U8(0x0A);  // ObjectNull
    } else if (nulls > 1 && nulls < 256) {
        b.U8(0x0D).U8(static_cast<uint8_t>(nulls));  // ObjectNullMultiple256 and its count
    } else if (nulls >= 256) {
        b.U8(0x0E).I32(nulls);  // ObjectNullMultiple and its count
    }
    for (int32_t i = 0; i < entries; ++i) {
        if (i == 0) {
            // ClassWithMembersAndTypes: the first ScoreAmount tells the class
            b.U8(0x05)                // record type: ClassWithMembersAndTypes
                .I32(5)               // ObjectId
                .Str(s.scoreClass)    // Name
                .I32(2)               // MemberCount
                .Str("index")         // MemberNames[0]
                .Str(s.amountMember)  // MemberNames[1]
                .Raw({0, 0})          // BinaryTypeEnums: Primitive, Primitive
                .U8(8)                // AdditionalInfos[0]: Int32
                .U8(s.amountType)     // AdditionalInfos[1]: Single
                .I32(2);              // LibraryId
        } else {
            // ClassWithId: later ones name the first one's class
            b.U8(0x01)               // record type: ClassWithId
                .I32(5 + i)          // ObjectId
                .I32(s.metadataId);  // MetadataId
        }
        // Eight bytes without any type mark: the class record has told that an Int32 and a Single
        // follow.
        b.I32(s.entries[static_cast<size_t>(i)].index)       // index
            .F32(s.entries[static_cast<size_t>(i)].amount);  // amount
    }
    b.U8(0x0B);  // MessageEnd
    return b.data;
}

// The whole buffer of the platform's memory stream: 256 bytes at first,
// doubled whenever the stream outgrows it.
std::vector<uint8_t> Buffered(std::vector<uint8_t> stream) {
    // The 510 bytes of one entry get 512 and the 532 of two get 1024; a stream that fits exactly
    // is not doubled. The rest is zeros, which the reader has to leave alone.
    size_t capacity = 256;
    while (capacity < stream.size()) capacity *= 2;
    stream.resize(capacity, 0);
    return stream;
}

RB_PlayerData Data(std::vector<ScoreAmount> entries) {
    RB_PlayerData data;
    data.scores = std::move(entries);
    return data;
}

struct RecordCase {
    // Becomes part of the test's name, so it must be unique in its list and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<ScoreAmount> entries;
};
// Googletest finds this through the namespace of the type; without it a failure would show the
// case as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class GameSerializerRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(GameSerializerRecord, WritesTheHandBuiltStreamAndReadsItBack) {
    const RB_PlayerData data = Data(GetParam().entries);
    const std::vector<uint8_t> expected = Buffered(Stream(Shape{.entries = GetParam().entries}));
    // Compares the padding as well, and tells -0.0 from 0.0, which compare equal as floats.
    EXPECT_EQ(SerializePlayerData(data), expected);

    std::string why;
    // Reads the hand-built bytes, not the writer's output, so a mistake made alike on both sides
    // cannot cancel out.
    std::optional<RB_PlayerData> read = DeserializePlayerData(expected, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, data);
    std::optional<RB_PlayerData> text = ReadPlayerData(WritePlayerData(data), &why);
    ASSERT_TRUE(text) << why;
    EXPECT_EQ(*text, data);
}

// The entry counts choose the null record: none for 0 and 4 entries, a run of 3 for 1 and 5, a run
// of 2 for 2. OddAmounts has three entries and so brings the single ObjectNull, along with a
// negative zero, floats at both ends of the range and indexes out of order.
INSTANTIATE_TEST_SUITE_P(Entries, GameSerializerRecord,
                         testing::Values(RecordCase{"NoEntries", {}}, RecordCase{"ZeroBest", {{0, 0.0f}}},
                                         RecordCase{"OneBest", {{0, 20480.0f}}},
                                         RecordCase{"TwoEntriesTwoNullSlots", {{0, 5.0f}, {1, 7.0f}}},
                                         RecordCase{"FourEntriesNoNullSlot",
                                                    {{0, 1.0f}, {1, 2.0f}, {2, 3.0f}, {3, 4.0f}}},
                                         RecordCase{"FiveEntriesEightSlots",
                                                    {{0, 1.0f}, {1, 2.0f}, {2, 3.0f}, {3, 4.0f}, {4, 5.5f}}},
                                         RecordCase{"OddAmounts", {{0, -0.0f}, {7, 3.4e38f}, {-2, 1e-45f}}}),
                         [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST(GameSerializer, ReadsAndWritesTheRuntimesOwnRecord) {
    // A best of 2048 as Mono's BinaryFormatter wrote it (tests/tools, the
    // record's classes built into an assembly named Grovanta): a 510-byte
    // stream in a 512-byte buffer.
    const std::string platformText =
        "AAEAAAD/////AQAAAAAAAAAMAgAAAD9Hcm92YW50YSwgVmVyc2lvbj0wLjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1Ymxp"
        "Y0tleVRva2VuPW51bGwFAQAAAA1SQl9QbGF5ZXJEYXRhAQAAAAZzY29yZXMDcVN5c3RlbS5Db2xsZWN0aW9ucy5HZW5lcmlj"
        "Lkxpc3RgMVtbU2NvcmVBbW91bnQsIEdyb3ZhbnRhLCBWZXJzaW9uPTAuMC4wLjAsIEN1bHR1cmU9bmV1dHJhbCwgUHVibGlj"
        "S2V5VG9rZW49bnVsbF1dAgAAAAkDAAAABAMAAABxU3lzdGVtLkNvbGxlY3Rpb25zLkdlbmVyaWMuTGlzdGAxW1tTY29yZUFt"
        "b3VudCwgR3JvdmFudGEsIFZlcnNpb249MC4wLjAuMCwgQ3VsdHVyZT1uZXV0cmFsLCBQdWJsaWNLZXlUb2tlbj1udWxsXV0D"
        "AAAABl9pdGVtcwVfc2l6ZQhfdmVyc2lvbgQAAA1TY29yZUFtb3VudFtdAgAAAAgICQQAAAABAAAAAQAAAAcEAAAAAAEAAAAE"
        "AAAABAtTY29yZUFtb3VudAIAAAAJBQAAAA0DBQUAAAALU2NvcmVBbW91bnQCAAAABWluZGV4BmFtb3VudAAACAsCAAAAAAAA"
        "AAAAAEULAAA=";
    std::string why;
    std::optional<RB_PlayerData> read = ReadPlayerData(platformText, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, Data({{0, 2048.0f}}));
    // Writing must give the same text to the last character, padding included: 512 bytes make 171
    // groups of four, the last ending in one '='.
    EXPECT_EQ(WritePlayerData(*read), platformText);
}

TEST(GameSerializer, ReadingStopsAtTheEndRecord) {
    std::vector<uint8_t> stream = Stream(Shape{.entries = {{0, 64.0f}}});
    const size_t end = stream.size();
    // 00 is what the buffer's padding holds, FF is no record type, and 05 would open another class
    // record if the reader went on.
    for (uint8_t junk : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x05}}) {
        // Drops the junk of the round before, so the end record is last again.
        stream.resize(end);
        stream.insert(stream.end(), 300, junk);
        std::string why;
        std::optional<RB_PlayerData> read = DeserializePlayerData(stream, &why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(*read, Data({{0, 64.0f}}));
    }
}

TEST(GameSerializer, ReadsMembersInAnyOrderAndANullList) {
    // Another writer may tell the members in another order; the values then
    // follow that order.
    Bytes b;
    b.U8(0x00).I32(1).I32(-1).I32(1).I32(0);  // header, root 1
    b.U8(0x0C).I32(2).Str(kLibrary);          // library 2
    b.U8(0x05).I32(1).Str("RB_PlayerData").I32(1).Str("scores").U8(3).Str(kList).I32(2);
    b.U8(0x09).I32(3);  // scores → 3
    b.U8(0x04).I32(3).Str(kList).I32(3).Str("_version").Str("_size").Str("_items");
    b.Raw({0, 0, 4}).U8(8).U8(8).Str("ScoreAmount[]").I32(2);  // Int32, Int32, Class
    // A _version of 9 agrees with no count here, and the list must still read as one entry.
    b.I32(9).I32(1).U8(0x09).I32(4);                           // _version 9, _size 1, _items → 4
    b.U8(0x07).I32(4).U8(0).I32(1).I32(1).U8(4).Str("ScoreAmount").I32(2);
    // The object stands in the slot itself, where Stream puts a reference, and amount is told
    // ahead of index, so 12.5 comes before 0.
    b.U8(0x05).I32(5).Str("ScoreAmount").I32(2).Str("amount").Str("index");  // the entry inline
    b.Raw({0, 0}).U8(11).U8(8).I32(2).F32(12.5f).I32(0);                     // Single, Int32; amount, index
    b.U8(0x0B);
    std::string why;
    std::optional<RB_PlayerData> read = DeserializePlayerData(b.data, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, Data({{0, 12.5f}}));

    Bytes none;
    none.U8(0x00).I32(1).I32(-1).I32(1).I32(0).U8(0x0C).I32(2).Str(kLibrary);
    none.U8(0x05).I32(1).Str("RB_PlayerData").I32(1).Str("scores").U8(3).Str(kList).I32(2);
    // A null in place of the list is no damage: it reads as a record without scores.
    none.U8(0x0A).U8(0x0B);  // scores: ObjectNull; end
    read = DeserializePlayerData(none.data, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_TRUE(read->scores.empty());
}

struct DamageCase {
    const char* name;
    Shape shape;
    const char* reason;  // part of the reason the reader gives
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class GameSerializerDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(GameSerializerDamage, IsRefusedWithItsReason) {
    std::string why;
    // Padded like a written record, so the refusal comes from the bent field and not from a stream
    // that stops short.
    EXPECT_FALSE(DeserializePlayerData(Buffered(Stream(GetParam().shape)), &why));
    // Any damage would make the read fail; the fragment shows that the intended check did it.
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

// One entry in 4 slots, so one reference and a run of 3 nulls; the numbers in the reasons below
// rest on this.
const std::vector<ScoreAmount> kOne = {{0, 100.0f}};
const std::vector<ScoreAmount> kTwo = {{0, 100.0f}, {1, 5.0f}};

// A size of 5 exceeds the 4 slots, a size of 2 reaches slot 1, which is null, and one extra null
// makes a run of 4 where 3 slots are left. Of the ids, 3 is the list and 5 the first entry, while
// 9 and 40 belong to no object. HugeArray takes just 513 bytes, since one record tells its
// 2147483646 nulls; the slot count itself has to be refused.
INSTANTIATE_TEST_SUITE_P(
    Streams, GameSerializerDamage,
    testing::Values(
        DamageCase{"OtherVersion", Shape{.entries = kOne, .major = 2}, "not 1.0"},
        DamageCase{"OtherLibrary", Shape{.entries = kOne, .library = "Other, Version=1.0.0.0"},
                   "comes from Other"},
        DamageCase{"OtherRootClass", Shape{.entries = kOne, .rootClass = "RB_Player"},
                   "class RB_Player is not"},
        DamageCase{"OtherMember", Shape{.entries = kOne, .scoresMember = "score"}, "has a member score"},
        DamageCase{"OtherListClass",
                   Shape{.entries = kOne, .listClass = "System.Collections.Generic.List`1[[System.Int32]]"},
                   "wrong type"},
        DamageCase{"OtherListMember", Shape{.entries = kOne, .sizeMember = "_count"}, "has a member _count"},
        DamageCase{"ListSizeOfAnotherType", Shape{.entries = kOne, .sizeType = 9}, "member _size"},
        DamageCase{"OtherElementClass", Shape{.entries = kOne, .scoreClass = "Score"},
                   "other than ScoreAmount"},
        DamageCase{"AmountOfAnotherType", Shape{.entries = kOne, .amountType = 6}, "member amount"},
        DamageCase{"RootIsTheList", Shape{.entries = kOne, .rootId = 3}, "root object is not RB_PlayerData"},
        DamageCase{"RootMissing", Shape{.entries = kOne, .rootId = 40}, "root object 40 is missing"},
        DamageCase{"SizeBeyondSlots", Shape{.entries = kOne, .sizeValue = 5}, "a list of 5 in 4 slots"},
        DamageCase{"SizeOverNulls", Shape{.entries = kOne, .sizeValue = 2}, "entry 1 of the list is null"},
        DamageCase{"ItemsAreNotTheArray", Shape{.entries = kOne, .itemsRef = 5}, "_items is not"},
        DamageCase{"EntryIsTheList", Shape{.entries = kOne, .firstScoreRef = 3}, "not a ScoreAmount"},
        DamageCase{"EntryMissing", Shape{.entries = kOne, .firstScoreRef = 9}, "not a ScoreAmount"},
        DamageCase{"MetadataUnknown", Shape{.entries = kTwo, .metadataId = 77}, "not told before it"},
        DamageCase{"MoreNullsThanSlots", Shape{.entries = kOne, .extraNulls = 1},
                   "a run of 4 nulls in 3 slots"},
        DamageCase{"HugeArray", Shape{.entries = kOne, .slots = 0x7fffffff}, "an array of 2147483647 slots"},
        DamageCase{"NegativeArray", Shape{.entries = {}, .slots = -5}, "an array of -5 slots"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

struct RawCase {
    const char* name;
    std::vector<uint8_t> stream;
    const char* reason;
};
void PrintTo(const RawCase& c, std::ostream* out) { *out << c.name; }

// Streams whose damage sits where a Shape cannot put it.
std::vector<RawCase> RawCases() {
    // The 510 bytes each case starts from. The offsets below hold for these names and this single
    // entry: a name of another length moves everything after it.
    const std::vector<uint8_t> good = Stream(Shape{.entries = kOne});
    const size_t listRecord = 0x0F0;  // the list's record starts here in the game's stream
    std::vector<RawCase> cases;
    auto with = [&](const char* name, auto change, const char* reason) {
        // A new copy for each case, so the changes do not add up.
        std::vector<uint8_t> stream = good;
        change(stream);
        cases.push_back({name, std::move(stream), reason});
    };
    with(
        "NoHeader", [](auto& s) { s[0] = 0x0C; }, "does not start with a serialization header");
    // Type 6 is a string record in the format, but this record has no place for one.
    with(
        "UnknownRecordType", [&](auto& s) { s[listRecord] = 0x06; },
        "record type 6 is not part of the record");
    with(
        "ReservedRecordType", [&](auto& s) { s[listRecord] = 0x2A; }, "record type 42");
    // 0x0EB is the record type of the scores value, a reference whose id, 3, fills the next four
    // bytes.
    with(
        "MemberValueOfUnknownType", [](auto& s) { s[0x0EB] = 0x08; }, "record type 8 where a member value");
    with(
        "ReferenceToNothing", [](auto& s) { s[0x0EB + 1] = 0; }, "a reference to object 0");
    with(
        "HugeStringLength",
        [](auto& s) {
            s[0x16] = 0xFF;  // the library name's length: five groups, far past any name
            // With the four bytes inserted the length has five: 28 one bits and 7 << 28 make
            // 2147483647, the most that 31 bits hold.
            s.insert(s.begin() + 0x17, {0xFF, 0xFF, 0xFF, 0x07});
        },
        "longer than any name");
    with(
        "StringLengthPast31Bits",
        [](auto& s) {
            s[0x16] = 0xFF;
            // A last byte of 7F brings seven more bits where 07 brought three, 35 in all.
            s.insert(s.begin() + 0x17, {0xFF, 0xFF, 0xFF, 0x7F});
        },
        "past 31 bits");
    // Cut at 0x30, the stream keeps 25 of the library name's 63 bytes.
    with(
        "StringPastTheEnd", [](auto& s) { s.resize(0x30); }, "runs past the end");
    // 0x69 is the low byte of the root class's member count, which goes from 1 to 255.
    with(
        "HugeMemberCount", [](auto& s) { s[0x69] = 0xFF; }, "tells 255 members");
    with(
        "NoEndRecord", [](auto& s) { s.pop_back(); }, "ends early");
    // 0x0F1 is the low byte of the list's id; turning 3 into 1 repeats the root's id.
    with(
        "ObjectToldTwice", [](auto& s) { s[0x0F1] = 1; }, "object id 1 is told twice");
    // 0x1AA is the array's kind: 0 is a plain array, 2 a rectangular one.
    with(
        "TwoDimensionalArray", [](auto& s) { s[0x1AA] = 2; }, "is not a plain list");
    with(
        "EmptyNullRun",
        [](auto& s) {
            // With one entry a null run already stands here; what changes is its count, from 3 to
            // 0.
            s[0x1C9] = 0x0D;
            s[0x1CA] = 0;
        },
        "a run of 0 nulls");
    // The stream starts ObjectNull runs inside member values and array slots
    // of types that have no place there.
    with(
        "NullRunAsMember", [](auto& s) { s[0x0EB] = 0x0D; }, "record type 13 where a member value");
    // 0x1C4 is the first array slot, where the end record takes the place of the reference.
    with(
        "EndInsideTheArray", [](auto& s) { s[0x1C4] = 0x0B; }, "record type 11 where an array slot");
    return cases;
}

class GameSerializerRaw : public testing::TestWithParam<RawCase> {};

TEST_P(GameSerializerRaw, IsRefusedWithItsReason) {
    std::string why;
    // Passed without Buffered: zeros after the stream would give the reader something to go on
    // with where a case needs it to end.
    EXPECT_FALSE(DeserializePlayerData(GetParam().stream, &why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Streams, GameSerializerRaw, testing::ValuesIn(RawCases()),
                         [](const testing::TestParamInfo<RawCase>& info) { return info.param.name; });

TEST(GameSerializer, EveryCutOfTheRecordIsRefused) {
    const std::vector<uint8_t> stream = Stream(Shape{.entries = kTwo});
    // Runs from the empty stream to one that lacks just the end record. The cuts are not padded,
    // so the reader meets the end of its input.
    for (size_t length = 0; length < stream.size(); ++length) {
        std::string why;
        EXPECT_FALSE(DeserializePlayerData(std::span(stream).first(length), &why)) << length;
        EXPECT_FALSE(why.empty()) << length;
    }
}

TEST(GameSerializer, EveryOneByteChangeReadsOrIsRefused) {
    // Nothing to assert but that no change trips the reader: the sanitizer
    // build and the fuzz target say the rest.
    std::vector<uint8_t> stream = Stream(Shape{.entries = kTwo});
    int read = 0;
    for (size_t at = 0; at < stream.size(); ++at) {
        const uint8_t original = stream[at];
        // All 256 values at each of the 532 places, the original among them.
        for (int value = 0; value < 256; ++value) {
            stream[at] = static_cast<uint8_t>(value);
            std::string why;
            std::optional<RB_PlayerData> data = DeserializePlayerData(stream, &why);
            if (data) {
                ++read;
                // A changed byte may give another index or amount and still read, but it must not
                // bring a third entry.
                EXPECT_LE(data->scores.size(), kTwo.size());
            } else {
                EXPECT_FALSE(why.empty());
            }
        }
        // Put back so that one byte at a time differs from the good stream.
        stream[at] = original;
    }
    // The rounds that write the original value read the unchanged record, so a count of 0 would
    // mean that even this is refused.
    EXPECT_GT(read, 0);
}

struct TextCase {
    const char* name;
    std::string text;
    const char* reason;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class GameSerializerText : public testing::TestWithParam<TextCase> {};

TEST_P(GameSerializerText, IsRefusedWithItsReason) {
    std::string why;
    EXPECT_FALSE(ReadPlayerData(GetParam().text, &why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

// Positions count from 0. PlainText has 16 characters, so it passes the length check and fails at
// its first space. HeaderOnly decodes to the 17 bytes of a header and nothing more. The 8192
// letters A are 6144 zero bytes: the first passes for a header record, and the version then reads
// as 0.0.
INSTANTIATE_TEST_SUITE_P(Texts, GameSerializerText,
                         testing::Values(TextCase{"Empty", "", "ends early"},
                                         TextCase{"NotAMultipleOfFour", "AAEAAAD", "7 characters"},
                                         TextCase{"OutsideTheAlphabet", "AAEA*AD/", "'*' at 4"},
                                         TextCase{"PaddingInside", "AA==AAAA", "'=' at 2"},
                                         TextCase{"Whitespace", "AAEA AAA", "' ' at 4"},
                                         TextCase{"PlainText", "best score 2048!", "' ' at 4"},
                                         TextCase{"HeaderOnly", "AAEAAAD/////AQAAAAAAAAA=", "ends early"},
                                         TextCase{"ZerosOnly", std::string(8192, 'A'), "not 1.0"}),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(GameSerializer, ALongTextKeepsOnlyWhatTheReaderTakes) {
    std::vector<uint8_t> bytes;
    std::string why;
    // The text stands for 300000 zero bytes. Decoding still succeeds: it stops at the limit
    // instead of failing.
    ASSERT_TRUE(DecodeBase64(std::string(400000, 'A'), kMaxRecordBytes, bytes, &why)) << why;
    EXPECT_EQ(bytes.size(), kMaxRecordBytes);
    EXPECT_GE(bytes.capacity(), kMaxRecordBytes);
    // Bounds the memory as well as the size, so the buffer does not grow with the length of the
    // text.
    EXPECT_LE(bytes.capacity(), 2 * kMaxRecordBytes);
}

TEST(GameSerializer, Base64MatchesTheStandardAlphabetWithPadding) {
    const std::vector<uint8_t> bytes = {'M', 'a', 'n', 0xFB, 0xFF};
    // Three bytes fill a group of four characters; one byte left over ends in two '=', two in one.
    // FB and FF bring out '+' and '/', the characters in which the URL-safe alphabet differs.
    EXPECT_EQ(EncodeBase64(std::span(bytes).first(3)), "TWFu");
    EXPECT_EQ(EncodeBase64(std::span(bytes).first(4)), "TWFu+w==");
    EXPECT_EQ(EncodeBase64(bytes), "TWFu+/8=");
    std::vector<uint8_t> back;
    ASSERT_TRUE(DecodeBase64("TWFu+/8=", 100, back, nullptr));
    EXPECT_EQ(back, bytes);
}

}  // namespace
}  // namespace grovanta::slidingtile
