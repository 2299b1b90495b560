/*
 * Turns a score record into Base64 text and back, by way of a .NET binary serialization stream.
 * Writing is a single pass whose ids and sizes follow from the number of scores. Reading takes two
 * steps: RecordReader first files the objects of the stream, checking their classes against fixed
 * schemas and keeping references as ids, and Resolve then follows those ids from the root to build
 * the scores. A refusal at any step gives no record and, where the caller asked for it, a reason.
 */
#include "minigames/slidingtile/GameSerializer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "minigames/slidingtile/NrbfReader.h"
#include "minigames/slidingtile/NrbfWriter.h"

namespace grovanta::slidingtile {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

namespace {

// The record, as the platform's serializer lays it out:
//   header (root 1, no headers) · library 2 ·
//   RB_PlayerData #1 { scores → #3 } ·
//   List #3 { _items → #4, _size, _version } ·
//   ScoreAmount[] #4 of the list's capacity: → #5, → #6, …, then the unused
//   slots as one run of nulls ·
//   ScoreAmount #5 { index, amount } with its class told, #6 … by ClassWithId
//   of #5 · end.
// Ids are handed out as the serializer meets things: the root, its library,
// then each object as the one before refers to it.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kListId = 3;
constexpr int32_t kItemsId = 4;
// Entry i gets id 5 + i, so the third score is object 7. This must stay the highest of the fixed
// ids, or a score would take the id of another object.
constexpr int32_t kFirstScoreId = 5;

constexpr std::string_view kPlayerDataClass = "RB_PlayerData";
constexpr std::string_view kScoreClass = "ScoreAmount";
constexpr std::string_view kItemsClass = "ScoreAmount[]";

// Values in the stream carry no names and follow the order told here, so a row moved in one of
// these tables must also move in SerializePlayerData.
const nrbf::MemberLayout kPlayerDataMembers[] = {
    {.name = "scores", .type = BinaryType::SystemClass, .className = kRecordListClass},
};
const nrbf::MemberLayout kListMembers[] = {
    {.name = "_items", .type = BinaryType::Class, .className = kItemsClass, .libraryId = kLibraryId},
    {.name = "_size", .type = BinaryType::Primitive, .primitive = PrimitiveType::Int32},
    {.name = "_version", .type = BinaryType::Primitive, .primitive = PrimitiveType::Int32},
};
const nrbf::MemberLayout kScoreMembers[] = {
    {.name = "index", .type = BinaryType::Primitive, .primitive = PrimitiveType::Int32},
    {.name = "amount", .type = BinaryType::Primitive, .primitive = PrimitiveType::Single},
};

// The game's list only ever grows by one entry at the end and raises an
// entry's amount in place, so its slots and change count follow from its
// length alone: the platform's list takes 4 slots at the first entry and
// doubles when full, and counts one change per entry added.
int32_t ListCapacity(size_t entries) {
    // An empty list still gets its slot array, with a length of 0.
    if (entries == 0) return 0;
    // 4 entries keep 4 slots, 5 take 8 and 9 take 16. The slots beyond the entries are what the
    // writer fills with nulls.
    size_t capacity = 4;
    while (capacity < entries) capacity *= 2;
    return static_cast<int32_t>(capacity);
}

// The comma lets a full assembly name through with whatever details follow, while a longer name
// such as "GrovantaOther" does not match.
bool IsOurLibrary(std::string_view name) { return name == "Grovanta" || name.starts_with("Grovanta,"); }

bool IsOurList(std::string_view name) {
    constexpr std::string_view kHead = "System.Collections.Generic.List`1[[ScoreAmount, ";
    constexpr std::string_view kTail = "]]";
    if (!name.starts_with(kHead) || !name.ends_with(kTail) || name.size() < kHead.size() + kTail.size()) {
        return false;
    }
    // What stands between head and tail is the library of ScoreAmount inside the generic type's
    // name, so it gets the same test as a library record.
    return IsOurLibrary(name.substr(kHead.size(), name.size() - kHead.size() - kTail.size()));
}

// An id can name an object of any of these kinds, so Resolve checks the kind at each step before
// it reads the fields.
enum class Kind : uint8_t { PlayerData, List, Items, Score };

// Int32 and Single are both four bytes and are read by the same call; the difference matters when
// ReadClass compares the declared type.
enum class Value : uint8_t { Reference, Int32, Single };

struct MemberSchema {
    std::string_view name;
    Value value;
};

// What a class record must tell for each of the record's classes; the
// members may come in any order, each exactly once.
struct ClassSchema {
    Kind kind;
    bool system;
    // Three is the list's member count, the largest here. memberCount tells how many rows are in
    // use.
    std::array<MemberSchema, 3> members;
    size_t memberCount;
};

constexpr ClassSchema kPlayerDataSchema{Kind::PlayerData, false, {{{"scores", Value::Reference}}}, 1};
constexpr ClassSchema kListSchema{
    Kind::List,
    true,
    {{{"_items", Value::Reference}, {"_size", Value::Int32}, {"_version", Value::Int32}}},
    3};
constexpr ClassSchema kScoreSchema{
    Kind::Score, false, {{{"index", Value::Int32}, {"amount", Value::Single}}}, 2};

// Inline objects in a member or slot may nest; the record needs three deep.
constexpr int kMaxDepth = 4;
constexpr size_t kMaxLibraries = 4;
// One object for each entry, plus the root, the list and its slot array, with a few to spare.
constexpr size_t kMaxObjects = kMaxRecordEntries + 8;

// One object as read from the stream. Its references are still ids, so it may name an object that
// comes later.
struct Object {
    int32_t id = 0;
    Kind kind = Kind::PlayerData;
    const ClassSchema* schema = nullptr;
    // The record's member order: memberSlot[i] is the schema member told i-th.
    std::array<uint8_t, 3> memberSlot = {};
    // Member values by schema slot (a reference is an id, 0 for null; a
    // Single is kept as its bits). An array keeps its length in fields[0].
    std::array<int32_t, 3> fields = {};
    // The array's filled slots are elementCount entries of elements_ starting at firstElement.
    // Both are 16 bits wide, so kMaxRecordEntries must not go above 65535.
    uint16_t firstElement = 0;
    uint16_t elementCount = 0;
};

// A filled array slot. Null slots are not stored, which is why the slot number is kept: it shows
// where the gaps are.
struct Element {
    int32_t slot;
    int32_t id;
};

// The name is a view that owns no text, so the characters behind it must outlive the reader.
struct Library {
    int32_t id;
    std::string_view name;
};

// Serves for one stream: Read fills the tables below as it consumes the input, and Resolve then
// works from the tables alone.
class RecordReader {
  public:
    explicit RecordReader(std::span<const uint8_t> stream) : in_(stream) {
        objects_.reserve(8);
        elements_.reserve(4);
    }

    std::optional<RB_PlayerData> Read(std::string* whyNot);

  private:
    // Errors in the record's shape are kept in the same place as errors of the byte reader, so
    // Read has one reason to hand out whichever side refused.
    bool Fail(std::string why) { return in_.Fail(std::move(why)); }
    bool ReadLibrary();
    bool ReadObject(uint8_t recordType, int depth, int32_t& id);
    bool ReadClass(const nrbf::ClassRecord& record, Object& object);
    bool ReadValues(Object& object, int depth);
    bool ReadReference(int depth, int32_t& id);
    bool ReadElements(Object& array, int depth);
    // A member or a slot that names an object: a reference to one read
    // elsewhere, or the object itself, nested one level deeper.
    bool ReadLinked(uint8_t type, int depth, int32_t& id);
    bool AddObject(Object object, Object*& added);
    const Library* FindLibrary(int32_t id) const;
    const Object* Find(int32_t id) const;
    bool Resolve(int32_t rootId, RB_PlayerData& data);

    nrbf::Reader in_;
    std::vector<Object> objects_;
    std::vector<Element> elements_;
    std::array<Library, kMaxLibraries> libraries_ = {};
    size_t libraryCount_ = 0;
};

const Library* RecordReader::FindLibrary(int32_t id) const {
    for (size_t i = 0; i < libraryCount_; ++i) {
        if (libraries_[i].id == id) return &libraries_[i];
    }
    return nullptr;
}

// The pointer holds only until the next AddObject, which may move the vector. An id of 0 finds
// nothing, because AddObject refuses it.
const Object* RecordReader::Find(int32_t id) const {
    for (const Object& object : objects_) {
        if (object.id == id) return &object;
    }
    return nullptr;
}

bool RecordReader::ReadLibrary() {
    Library library{};
    if (!in_.Library(library.id, library.name)) return false;
    if (libraryCount_ == kMaxLibraries) return Fail("more libraries than the record has");
    // 0 has to stay free, since ReadClass takes a library id of 0 as the sign of a system class.
    if (library.id == 0 || FindLibrary(library.id)) {
        return Fail("library id " + std::to_string(library.id) + " is not new");
    }
    libraries_[libraryCount_++] = library;
    return true;
}

bool RecordReader::AddObject(Object object, Object*& added) {
    // In a reference field 0 means null, so an object with that id could not be told from no
    // object.
    if (object.id == 0) return Fail("an object has id 0");
    if (Find(object.id)) return Fail("object id " + std::to_string(object.id) + " is told twice");
    if (objects_.size() == kMaxObjects) return Fail("more objects than a record has");
    objects_.push_back(object);
    added = &objects_.back();
    return true;
}

// Matches a class record against the schema of its class.
bool RecordReader::ReadClass(const nrbf::ClassRecord& record, Object& object) {
    bool system = record.libraryId == 0;
    const ClassSchema* schema = nullptr;
    if (!system && record.name == kPlayerDataClass) {
        schema = &kPlayerDataSchema;
    } else if (!system && record.name == kScoreClass) {
        schema = &kScoreSchema;
    } else if (system && IsOurList(record.name)) {
        schema = &kListSchema;
    } else {
        return Fail("class " + std::string(record.name) + " is not part of the record");
    }
    if (!system) {
        // A library record has to come before the first class that names it; there is no second
        // look once the stream has been read.
        const Library* library = FindLibrary(record.libraryId);
        if (!library) return Fail("class " + std::string(record.name) + " names an unknown library");
        if (!IsOurLibrary(library->name)) {
            return Fail("class " + std::string(record.name) + " comes from " + std::string(library->name));
        }
    }
    if (record.memberCount != schema->memberCount) {
        return Fail("class " + std::string(record.name) + " has " + std::to_string(record.memberCount) +
                    " members");
    }
    // One bit per schema slot. As the counts are equal and a repeated member is refused, a class
    // that gets through the loop has told every member of its schema.
    unsigned seen = 0;
    for (size_t i = 0; i < record.memberCount; ++i) {
        size_t slot = 0;
        while (slot < schema->memberCount && schema->members[slot].name != record.memberNames[i]) ++slot;
        if (slot == schema->memberCount || (seen & (1u << slot))) {
            return Fail("class " + std::string(record.name) + " has a member " +
                        std::string(record.memberNames[i]));
        }
        seen |= 1u << slot;
        const nrbf::MemberType& type = record.memberTypes[i];
        bool fits = false;
        switch (schema->members[slot].value) {
            case Value::Int32:
                fits = type.type == BinaryType::Primitive && type.primitive == PrimitiveType::Int32;
                break;
            case Value::Single:
                fits = type.type == BinaryType::Primitive && type.primitive == PrimitiveType::Single;
                break;
            case Value::Reference:
                if (schema->kind == Kind::PlayerData) {
                    fits = type.type == BinaryType::SystemClass && IsOurList(type.className);
                } else {
                    // Besides scores, _items is the one reference in the schemas, so this branch
                    // checks for the slot array's type.
                    const Library* library = FindLibrary(type.libraryId);
                    fits = type.type == BinaryType::Class && type.className == kItemsClass && library &&
                           IsOurLibrary(library->name);
                }
                break;
        }
        if (!fits) {
            return Fail("member " + std::string(record.memberNames[i]) + " of " + std::string(record.name) +
                        " has the wrong type");
        }
        // If a ScoreAmount tells amount before index, memberSlot becomes {1, 0}, and ReadValues
        // puts the first value it meets into fields[1].
        object.memberSlot[i] = static_cast<uint8_t>(slot);
    }
    object.id = record.objectId;
    object.kind = schema->kind;
    object.schema = schema;
    return true;
}

// Expects the type byte to have been taken already. Files the object, reads its values, and gives
// its id back so that the caller can store it as a reference.
bool RecordReader::ReadObject(uint8_t recordType, int depth, int32_t& id) {
    Object object;
    switch (static_cast<RecordType>(recordType)) {
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes: {
            nrbf::ClassRecord record;
            bool withLibrary = recordType == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes);
            if (!in_.ClassWithMembersAndTypes(record, withLibrary) || !ReadClass(record, object))
                return false;
            break;
        }
        case RecordType::ClassWithId: {
            int32_t metadataId = 0;
            if (!in_.Int32(object.id) || !in_.Int32(metadataId)) return false;
            const Object* told = Find(metadataId);
            // The layout comes from an object already filed, as #6 takes it from #5. A slot array
            // has no schema and so cannot serve as class metadata.
            if (!told || !told->schema) {
                return Fail("object " + std::to_string(object.id) + " names class metadata " +
                            std::to_string(metadataId) + " that is not told before it");
            }
            object.kind = told->kind;
            object.schema = told->schema;
            object.memberSlot = told->memberSlot;
            break;
        }
        case RecordType::BinaryArray: {
            nrbf::ArrayRecord record;
            if (!in_.BinaryArray(record)) return false;
            const Library* library = FindLibrary(record.element.libraryId);
            if (record.element.type != BinaryType::Class || record.element.className != kScoreClass ||
                !library || !IsOurLibrary(library->name)) {
                return Fail("an array holds something other than ScoreAmount");
            }
            // Null runs take no memory, so a short stream could claim a huge array; the length is
            // held to a limit of its own, apart from the number of entries.
            if (record.length < 0 || record.length > kMaxRecordSlots) {
                return Fail("an array of " + std::to_string(record.length) + " slots");
            }
            object.id = record.objectId;
            object.kind = Kind::Items;
            object.fields[0] = record.length;
            break;
        }
        default:
            return Fail("record type " + std::to_string(recordType) + " is not part of the record");
    }
    Object* added = nullptr;
    // Filed before its values are read, because an object nested in them may name this one as its
    // class metadata and must not take the same id.
    if (!AddObject(object, added)) return false;
    id = added->id;
    // The values may add objects of their own, which can move the list.
    size_t at = static_cast<size_t>(added - objects_.data());
    // The values go into a copy, and the index finds its place afterwards. Until then the filed
    // object has its schema and member order, enough for ClassWithId, but not its values.
    Object filled = *added;
    bool read = filled.kind == Kind::Items ? ReadElements(filled, depth) : ReadValues(filled, depth);
    objects_[at] = filled;
    return read;
}

bool RecordReader::ReadValues(Object& object, int depth) {
    // Goes by the order the class record told, not the schema's; memberSlot turns one into the
    // other.
    for (size_t i = 0; i < object.schema->memberCount; ++i) {
        uint8_t slot = object.memberSlot[i];
        int32_t& field = object.fields[slot];
        bool read = false;
        switch (object.schema->members[slot].value) {
            case Value::Int32:
            case Value::Single:
                // A Single of 1.5 arrives as 0x3FC00000 and stays in the field as the integer
                // 1069547520 until Resolve turns the bits back into a float.
                read = in_.Int32(field);
                break;
            case Value::Reference:
                read = ReadReference(depth, field);
                break;
        }
        if (!read) return false;
    }
    return true;
}

bool RecordReader::ReadLinked(uint8_t type, int depth, int32_t& id) {
    if (type == static_cast<uint8_t>(RecordType::MemberReference)) {
        if (!in_.Int32(id)) return false;
        // Null has a record type of its own, so a reference to 0 is an error. Whether the named
        // object exists is left to Resolve, as it may still be to come.
        return id != 0 || Fail("a reference to object 0");
    }
    // Top-level objects have depth 0, so depths 0 to 3 are read and a fourth level of nesting is
    // refused. This bounds the recursion through ReadObject.
    if (depth + 1 >= kMaxDepth) return Fail("objects nest deeper than the record does");
    return ReadObject(type, depth + 1, id);
}

bool RecordReader::ReadReference(int depth, int32_t& id) {
    for (;;) {
        uint8_t type = 0;
        if (!in_.Byte(type)) return false;
        switch (static_cast<RecordType>(type)) {
            case RecordType::ObjectNull:
                id = 0;
                return true;
            case RecordType::BinaryLibrary:
                // A library may be told just before the object that needs it. It is not the
                // member's value, so the loop goes on to the next record.
                if (!ReadLibrary()) return false;
                continue;
            case RecordType::MemberReference:
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::BinaryArray:
                return ReadLinked(type, depth, id);
            default:
                return Fail("record type " + std::to_string(type) + " where a member value belongs");
        }
    }
}

// Walks the slots in order until the array's length is reached: an object or a reference fills one
// slot and is stored, while a run of nulls just moves the position on.
bool RecordReader::ReadElements(Object& array, int depth) {
    const int32_t length = array.fields[0];
    array.firstElement = static_cast<uint16_t>(elements_.size());
    int32_t slot = 0;
    while (slot < length) {
        uint8_t type = 0;
        if (!in_.Byte(type)) return false;
        int32_t nulls = 0;
        switch (static_cast<RecordType>(type)) {
            case RecordType::ObjectNull:
                nulls = 1;
                break;
            case RecordType::ObjectNullMultiple256: {
                uint8_t count = 0;
                if (!in_.Byte(count)) return false;
                nulls = count;
                break;
            }
            case RecordType::ObjectNullMultiple:
                if (!in_.Int32(nulls)) return false;
                break;
            case RecordType::BinaryLibrary:
                if (!ReadLibrary()) return false;
                continue;
            case RecordType::MemberReference:
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::BinaryArray: {
                int32_t id = 0;
                if (!ReadLinked(type, depth, id)) return false;
                // Counted over the whole stream, not per array, since the arrays share elements_.
                if (elements_.size() == kMaxRecordEntries) return Fail("more entries than a record has");
                // An array's slots are kept side by side; one inside a slot
                // of another would break that, and the record has none.
                if (elements_.size() != array.firstElement + array.elementCount) {
                    return Fail("an array inside an array's slot");
                }
                elements_.push_back(Element{slot, id});
                ++array.elementCount;
                ++slot;
                continue;
            }
            default:
                return Fail("record type " + std::to_string(type) + " where an array slot belongs");
        }
        // With 2 of 4 slots filled, a run may be 1 or 2 long. Comparing with the slots left,
        // instead of adding first, keeps a huge count from overflowing.
        if (nulls < 1 || nulls > length - slot) {
            return Fail("a run of " + std::to_string(nulls) + " nulls in " + std::to_string(length - slot) +
                        " slots left");
        }
        slot += nulls;
    }
    return true;
}

// Must run after the whole stream has been read, because references may point forward.
bool RecordReader::Resolve(int32_t rootId, RB_PlayerData& data) {
    const Object* root = Find(rootId);
    if (!root) return Fail("the root object " + std::to_string(rootId) + " is missing");
    if (root->kind != Kind::PlayerData) return Fail("the root object is not RB_PlayerData");
    data.scores.clear();
    if (root->fields[0] == 0) return true;  // no list at all reads as an empty one
    const Object* list = Find(root->fields[0]);
    if (!list || list->kind != Kind::List) return Fail("scores is not the list of the record");
    // Fields follow kListSchema: 0 is _items and 1 is _size. The _version in 2 is read but plays
    // no part in the result.
    const int32_t size = list->fields[1];
    if (list->fields[0] == 0)
        return size == 0 || Fail("a list of " + std::to_string(size) + " with no slots");
    const Object* items = Find(list->fields[0]);
    if (!items || items->kind != Kind::Items) return Fail("the list's _items is not its slot array");
    // The array may be longer than the list: 6 entries in 8 slots pass, 9 in 8 do not. Slots from
    // `size` on are not looked at.
    if (size < 0 || size > items->fields[0]) {
        return Fail("a list of " + std::to_string(size) + " in " + std::to_string(items->fields[0]) +
                    " slots");
    }
    if (static_cast<size_t>(size) > kMaxRecordEntries) return Fail("more entries than a record has");
    data.scores.reserve(static_cast<size_t>(size));
    // Slots are kept in order; the first `size` must all be entries.
    for (int32_t slot = 0; slot < size; ++slot) {
        // Without gaps, stored element k belongs to slot k. If slots 0 and 2 are filled and 1 is
        // null, the second element says 2 where 1 is expected, and the list is refused.
        if (slot >= items->elementCount || elements_[items->firstElement + slot].slot != slot) {
            return Fail("entry " + std::to_string(slot) + " of the list is null");
        }
        // Two slots may name the same object; the result then holds two separate, equal scores.
        const Object* score = Find(elements_[items->firstElement + slot].id);
        if (!score || score->kind != Kind::Score) {
            return Fail("entry " + std::to_string(slot) + " of the list is not a ScoreAmount");
        }
        data.scores.push_back(ScoreAmount{score->fields[0], std::bit_cast<float>(score->fields[1])});
    }
    return true;
}

std::optional<RB_PlayerData> RecordReader::Read(std::string* whyNot) {
    auto refuse = [&]() -> std::optional<RB_PlayerData> {
        // Written on refusal alone, so after a successful read the caller's string still holds
        // what it held before.
        if (whyNot) *whyNot = in_.Error();
        return std::nullopt;
    };
    uint8_t type = 0;
    nrbf::HeaderRecord header;
    if (!in_.Byte(type)) return refuse();
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
        Fail("the stream does not start with a serialization header");
        return refuse();
    }
    if (!in_.Header(header)) return refuse();
    // Takes libraries and objects in whatever order they come, up to the end record; bytes after
    // that are not looked at.
    for (;;) {
        if (!in_.Byte(type)) return refuse();
        if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
        // Top-level ids need no keeping here, as the objects are already filed and Resolve finds
        // them from the header's root id.
        int32_t id = 0;
        bool read =
            type == static_cast<uint8_t>(RecordType::BinaryLibrary) ? ReadLibrary() : ReadObject(type, 0, id);
        if (!read) return refuse();
    }
    RB_PlayerData data;
    if (!Resolve(header.rootId, data)) return refuse();
    return data;
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> Base64Values() {
    std::array<int8_t, 256> values{};
    // -1 marks a character outside the alphabet. That includes '=', so padding anywhere but at the
    // very end is refused.
    for (auto& value : values) value = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
    return values;
}

constexpr std::array<int8_t, 256> kBase64Values = Base64Values();

}  // namespace

// With 5 scores the capacity is 8: references 5 to 9 go out, then a run of 3 nulls, then the five
// objects. Reading refuses more than kMaxRecordEntries scores, so a record meant to be read back
// has to stay within that.
std::vector<uint8_t> SerializePlayerData(const RB_PlayerData& data) {
    const auto entries = static_cast<int32_t>(data.scores.size());
    const int32_t capacity = ListCapacity(data.scores.size());
    nrbf::Writer out;
    out.Header(kRootId, -1);
    out.Library(kLibraryId, kRecordLibrary);
    out.ClassWithMembersAndTypes(kRootId, kPlayerDataClass, kPlayerDataMembers, kLibraryId);
    // A reference goes out here and the object follows as a record of its own, so nothing is
    // nested in the output.
    out.Reference(kListId);
    out.ClassWithMembersAndTypes(kListId, kRecordListClass, kListMembers, 0);
    out.Reference(kItemsId);
    out.Int32(entries);
    out.Int32(entries);  // _version
    out.ClassArray(kItemsId, capacity, kScoreClass, kLibraryId);
    for (int32_t i = 0; i < entries; ++i) out.Reference(kFirstScoreId + i);
    out.Nulls(capacity - entries);
    for (int32_t i = 0; i < entries; ++i) {
        if (i == 0) {
            out.ClassWithMembersAndTypes(kFirstScoreId, kScoreClass, kScoreMembers, kLibraryId);
        } else {
            // The first score has to precede these, as its id stands for the class layout they
            // share.
            out.ClassWithId(kFirstScoreId + i, kFirstScoreId);
        }
        // index before amount, as kScoreMembers tells them.
        out.Int32(data.scores[static_cast<size_t>(i)].index);
        out.Single(data.scores[static_cast<size_t>(i)].amount);
    }
    out.End();
    return std::move(out).Buffer();
}

std::optional<RB_PlayerData> DeserializePlayerData(std::span<const uint8_t> stream, std::string* whyNot) {
    return RecordReader(stream).Read(whyNot);
}

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    std::string text;
    // Four characters for each group of three bytes, a started group included: 4 bytes give (4 +
    // 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes become 24 bits, cut into four 6-bit indexes from the top: the bytes of "Man"
        // give "TWFu".
        uint32_t group =
            static_cast<uint32_t>(bytes[i]) << 16 | static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2];
        text += kBase64Alphabet[group >> 18];
        text += kBase64Alphabet[(group >> 12) & 63];
        text += kBase64Alphabet[(group >> 6) & 63];
        text += kBase64Alphabet[group & 63];
    }
    if (size_t left = bytes.size() - i; left > 0) {
        // The missing low bytes stay zero. One byte left gives two characters and "==", as "M"
        // gives "TQ=="; two left give three characters and one '='.
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (left == 2) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        text += kBase64Alphabet[group >> 18];
        text += kBase64Alphabet[(group >> 12) & 63];
        text += left == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

bool DecodeBase64(std::string_view text, size_t maxBytes, std::vector<uint8_t>& bytes, std::string* whyNot) {
    auto refuse = [&](std::string why) {
        if (whyNot) *whyNot = std::move(why);
        return false;
    };
    // Old content goes first, but a bad character further on leaves the bytes decoded up to there,
    // so the buffer means nothing after a refusal.
    bytes.clear();
    // Empty text passes this test and decodes to no bytes.
    if (text.size() % 4 != 0) return refuse("Base64 text of " + std::to_string(text.size()) + " characters");
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // Capped by maxBytes, so a very long text does not reserve memory in proportion to its length.
    bytes.reserve(std::min(text.size() / 4 * 3, maxBytes));
    const size_t end = text.size() - padding;
    uint32_t group = 0;
    int bits = 0;
    for (size_t i = 0; i < end; ++i) {
        // The cast matters where char is signed: a character above 127 would otherwise give a
        // negative index.
        int8_t value = kBase64Values[static_cast<uint8_t>(text[i])];
        if (value < 0)
            return refuse("Base64 text with a '" + std::string(1, text[i]) + "' at " + std::to_string(i));
        group = (group << 6) | static_cast<uint32_t>(value);
        bits += 6;
        // The first character gives no byte; the second brings 12 bits and gives one, leaving 4,
        // the third leaves 2 and the fourth leaves none.
        if (bits >= 8) {
            bits -= 8;
            // Past maxBytes the characters are still checked but their bytes are dropped, and this
            // does not count as a failure.
            if (bytes.size() < maxBytes) bytes.push_back(static_cast<uint8_t>(group >> bits));
            // Clears the bits already given out, so that group stays small however long the text
            // is.
            group &= (1u << bits) - 1;
        }
    }
    // Bits left over before the padding are not examined, so "TR==" decodes to the same byte as
    // "TQ==".
    return true;
}

std::string WritePlayerData(const RB_PlayerData& data) { return EncodeBase64(SerializePlayerData(data)); }

std::optional<RB_PlayerData> ReadPlayerData(std::string_view base64, std::string* whyNot) {
    std::vector<uint8_t> stream;
    // Either step may refuse, and whyNot then holds the reason of the one that did.
    if (!DecodeBase64(base64, kMaxRecordBytes, stream, whyNot)) return std::nullopt;
    return DeserializePlayerData(stream, whyNot);
}

}  // namespace grovanta::slidingtile
