#pragma once

#include <cstdint>

// The pieces of the binary object stream (the platform's binary formatter
// format) that the sliding-tile record is made of. Every number in the stream
// is little-endian; a string is its UTF-8 byte count in 7-bit groups (low
// group first, high bit set on all but the last), then the bytes.
namespace grovanta::slidingtile::nrbf {

// The byte that opens each record.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member's or an array element's type is told.
enum class BinaryType : uint8_t {
    Primitive = 0,  // followed by a PrimitiveType
    String = 1,
    Object = 2,
    SystemClass = 3,  // followed by the class name
    Class = 4,        // followed by the class name and its library id
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,  // followed by a PrimitiveType
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The platform's memory stream starts its buffer at this many bytes and at
// least doubles it whenever a write does not fit.
inline constexpr size_t kFirstStreamCapacity = 256;

}  // namespace grovanta::slidingtile::nrbf
