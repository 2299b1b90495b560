/*
 * Encodes records into a byte vector while keeping count of the capacity that a growing memory
 * stream would have. Every write ends in Put, the one place where bytes are added and the capacity
 * grows, and Buffer finally pads the vector to that capacity. The record methods write their own
 * type byte but do not check the order of calls or the ids, so the caller must keep both right.
 */
#include "minigames/slidingtile/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace grovanta::slidingtile::nrbf {

// The capacity is counted apart from the vector's own, which may differ. The first byte makes it
// 256, and byte 257 makes it 512; a single write of 600 bytes at length 250 needs 850, more than
// twice 256, so it becomes exactly 850.
void Writer::Put(const void* data, size_t size) {
    size_t needed = bytes_.size() + size;
    if (needed > capacity_) capacity_ = std::max({needed, kFirstStreamCapacity, 2 * capacity_});
    const auto* first = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
}

void Writer::Byte(uint8_t value) { Put(&value, 1); }

void Writer::Int32(int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    const uint8_t little[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                               static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    Put(little, sizeof little);
}

void Writer::Single(float value) { Int32(std::bit_cast<int32_t>(value)); }

void Writer::String(std::string_view text) {
    // The length goes byte by byte, then the text in one write, as the
    // platform's writer does; it matters only to where the buffer grows.
    auto length = static_cast<uint32_t>(text.size());
    // The cast keeps only the low byte, so 300 goes out as 0xAC and then 300 >> 7 = 2 as 0x02, the
    // form Reader::String takes apart.
    while (length >= 0x80) {
        Byte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    Put(text.data(), text.size());
}

void Writer::Header(int32_t rootId, int32_t headerId) {
    Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    Int32(rootId);
    Int32(headerId);
    Int32(1);  // major version
    Int32(0);  // minor version
}

void Writer::Library(int32_t libraryId, std::string_view name) {
    Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
    Int32(libraryId);
    String(name);
}

// Must stay the mirror of Reader::TypeInfo; the types under default have no details in the stream.
void Writer::TypeInfo(const MemberLayout& member) {
    switch (member.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<uint8_t>(member.primitive));
            break;
        case BinaryType::SystemClass:
            String(member.className);
            break;
        case BinaryType::Class:
            String(member.className);
            Int32(member.libraryId);
            break;
        default:
            break;
    }
}

void Writer::ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                      std::span<const MemberLayout> members, int32_t libraryId) {
    // The library id picks the record type here and decides on the trailing id below. Both tests
    // must agree, or a reader would lose its place.
    Byte(static_cast<uint8_t>(libraryId != 0 ? RecordType::ClassWithMembersAndTypes
                                             : RecordType::SystemClassWithMembersAndTypes));
    Int32(objectId);
    String(name);
    Int32(static_cast<int32_t>(members.size()));
    for (const MemberLayout& member : members) String(member.name);
    for (const MemberLayout& member : members) Byte(static_cast<uint8_t>(member.type));
    for (const MemberLayout& member : members) TypeInfo(member);
    if (libraryId != 0) Int32(libraryId);
}

void Writer::ClassWithId(int32_t objectId, int32_t metadataId) {
    Byte(static_cast<uint8_t>(RecordType::ClassWithId));
    Int32(objectId);
    Int32(metadataId);
}

void Writer::ClassArray(int32_t objectId, int32_t length, std::string_view elementClass, int32_t libraryId) {
    Byte(static_cast<uint8_t>(RecordType::BinaryArray));
    Int32(objectId);
    Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<uint8_t>(BinaryType::Class));
    TypeInfo(
        MemberLayout{.name = {}, .type = BinaryType::Class, .className = elementClass, .libraryId = libraryId});
}

void Writer::Reference(int32_t objectId) {
    Byte(static_cast<uint8_t>(RecordType::MemberReference));
    Int32(objectId);
}

// A count of zero or less writes nothing. One null takes one byte, 2 to 255 take two, and longer
// runs take five; three empty slots become the type byte and a 3.
void Writer::Nulls(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        Byte(static_cast<uint8_t>(RecordType::ObjectNull));
    } else if (count < 256) {
        Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
        Byte(static_cast<uint8_t>(count));
    } else {
        Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
        Int32(count);
    }
}

void Writer::End() { Byte(static_cast<uint8_t>(RecordType::MessageEnd)); }

// The capacity is never below the length, so the resize only adds zeros: 300 bytes written give a
// buffer of 512. The move hands over the vector without a copy, which is why the writer must be an
// rvalue.
std::vector<uint8_t> Writer::Buffer() && {
    bytes_.resize(capacity_, 0);
    return std::move(bytes_);
}

}  // namespace grovanta::slidingtile::nrbf
