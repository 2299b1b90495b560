/*
 * Decodes the primitives and record bodies of a binary object stream from a byte span that it does
 * not own. The record methods are built from Byte, Int32 and String, which move one shared offset
 * forward, so calls must follow the order of the stream, and the caller takes each record's type
 * byte first. Once a reason is set, the primitives refuse to go on, so a chain of reads needs only
 * one test at its end. Names come back as views and hold only while the span's bytes do.
 */
#include "minigames/slidingtile/NrbfReader.h"

#include <bit>
#include <utility>

namespace grovanta::slidingtile::nrbf {

// Later faults are mostly consequences of the first, so they do not overwrite it. The offset told
// is that of the next unread byte: a number that does not fit has not moved it, but a string's
// length prefix has already been passed.
bool Reader::Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(offset_);
    return false;
}

bool Reader::Byte(uint8_t& value) {
    if (Failed()) return false;
    if (Left() < 1) return Fail("the stream ends early");
    value = bytes_[offset_++];
    return true;
}

bool Reader::Int32(int32_t& value) {
    if (Failed()) return false;
    if (Left() < 4) return Fail("the stream ends early");
    const uint8_t* p = bytes_.data() + offset_;
    uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    value = static_cast<int32_t>(bits);
    offset_ += 4;
    return true;
}

bool Reader::Single(float& value) {
    int32_t bits = 0;
    if (!Int32(bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
}

bool Reader::String(std::string_view& text, size_t maxBytes) {
    // At most five 7-bit groups make a 31-bit length; a sixth is damage.
    uint32_t length = 0;
    // Each byte gives seven bits, low group first: 0xAC 0x02 is 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int group = 0;; ++group) {
        uint8_t byte = 0;
        if (!Byte(byte)) return false;
        // The fifth group is shifted by 28, which leaves room for three bits below bit 31. The
        // test also refuses a set high bit, so the loop cannot reach a sixth group.
        if (group == 4 && byte > 0x07) return Fail("a string length runs past 31 bits");
        length |= static_cast<uint32_t>(byte & 0x7f) << (7 * group);
        if ((byte & 0x80) == 0) break;
    }
    if (length > maxBytes)
        return Fail("a string of " + std::to_string(length) + " bytes is longer than any name");
    if (length > Left()) return Fail("a string of " + std::to_string(length) + " bytes runs past the end");
    text = std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return true;
}

bool Reader::Header(HeaderRecord& header) {
    int32_t major = 0;
    int32_t minor = 0;
    if (!Int32(header.rootId) || !Int32(header.headerId) || !Int32(major) || !Int32(minor)) return false;
    if (major != 1 || minor != 0) {
        return Fail("the stream is version " + std::to_string(major) + "." + std::to_string(minor) +
                    ", not 1.0");
    }
    return true;
}

bool Reader::Library(int32_t& libraryId, std::string_view& name) { return Int32(libraryId) && String(name); }

// The type was cast from a raw byte, so it may match no enumerator; such a value falls through the
// switch to the Fail below.
bool Reader::TypeInfo(MemberType& member) {
    switch (member.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            uint8_t primitive = 0;
            if (!Byte(primitive)) return false;
            member.primitive = static_cast<PrimitiveType>(primitive);
            return true;
        }
        case BinaryType::SystemClass:
            return String(member.className);
        case BinaryType::Class:
            return String(member.className) && Int32(member.libraryId);
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            return true;
    }
    return Fail("unknown member type " + std::to_string(static_cast<int>(member.type)));
}

bool Reader::ClassWithMembersAndTypes(ClassRecord& record, bool withLibrary) {
    int32_t count = 0;
    if (!Int32(record.objectId) || !String(record.name) || !Int32(count)) return false;
    if (count < 0 || static_cast<size_t>(count) > kMaxMembers) {
        return Fail("class " + std::string(record.name) + " tells " + std::to_string(count) + " members");
    }
    record.memberCount = static_cast<size_t>(count);
    // The stream holds all names, then all type bytes, then the extra type details, so these three
    // loops cannot be merged into one.
    for (size_t i = 0; i < record.memberCount; ++i) {
        if (!String(record.memberNames[i])) return false;
    }
    for (size_t i = 0; i < record.memberCount; ++i) {
        uint8_t type = 0;
        if (!Byte(type)) return false;
        // Cleared first, so a reused record keeps no class name or library id from an earlier
        // read.
        record.memberTypes[i] = MemberType{};
        record.memberTypes[i].type = static_cast<BinaryType>(type);
    }
    for (size_t i = 0; i < record.memberCount; ++i) {
        if (!TypeInfo(record.memberTypes[i])) return false;
    }
    record.libraryId = 0;
    return !withLibrary || Int32(record.libraryId);
}

bool Reader::BinaryArray(ArrayRecord& record) {
    uint8_t arrayType = 0;
    int32_t rank = 0;
    if (!Int32(record.objectId) || !Byte(arrayType) || !Int32(rank)) return false;
    // The other kinds carry more lengths or lower bounds, which would shift everything read after
    // them. The length itself is passed on as read, sign included.
    if (arrayType != static_cast<uint8_t>(BinaryArrayType::Single) || rank != 1) {
        return Fail("an array of kind " + std::to_string(arrayType) + " and rank " + std::to_string(rank) +
                    " is not a plain list");
    }
    uint8_t type = 0;
    if (!Int32(record.length) || !Byte(type)) return false;
    record.element = MemberType{};
    record.element.type = static_cast<BinaryType>(type);
    return TypeInfo(record.element);
}

}  // namespace grovanta::slidingtile::nrbf
