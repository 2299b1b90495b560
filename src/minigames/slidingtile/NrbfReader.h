#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "minigames/slidingtile/Nrbf.h"

namespace grovanta::slidingtile::nrbf {

// The most members a class record may tell, and the longest name: the
// record's classes have three members at most and names of about a hundred
// bytes, so anything far larger is damage, refused before it is looked at.
inline constexpr size_t kMaxMembers = 8;
inline constexpr size_t kMaxNameBytes = 512;

// A member or array element type as a record tells it. Names are views into
// the stream: reading a record allocates nothing.
struct MemberType {
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className;
    int32_t libraryId = 0;
};

struct ClassRecord {
    int32_t objectId = 0;
    std::string_view name;
    int32_t libraryId = 0;  // 0 for a class of the platform's own library
    size_t memberCount = 0;
    std::array<std::string_view, kMaxMembers> memberNames;
    std::array<MemberType, kMaxMembers> memberTypes;
};

struct ArrayRecord {
    int32_t objectId = 0;
    int32_t length = 0;
    MemberType element;
};

struct HeaderRecord {
    int32_t rootId = 0;
    int32_t headerId = 0;
};

// Reads a stream front to back and never past its end: every read checks
// what is left first, and the first fault stops all further reads and is
// kept as the reason.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Byte(uint8_t& value);
    bool Int32(int32_t& value);
    bool Single(float& value);
    // A length-prefixed string of at most maxBytes, as a view into the stream.
    bool String(std::string_view& text, size_t maxBytes = kMaxNameBytes);

    // The record bodies, read after their record type byte.
    bool Header(HeaderRecord& header);
    bool Library(int32_t& libraryId, std::string_view& name);
    // withLibrary: a ClassWithMembersAndTypes (true) or a
    // SystemClassWithMembersAndTypes (false) record.
    bool ClassWithMembersAndTypes(ClassRecord& record, bool withLibrary);
    // Only one-dimensional, zero-based arrays: the record has no other kind.
    bool BinaryArray(ArrayRecord& record);

    // Records the first fault and returns false, for a one-line `return`.
    bool Fail(std::string why);
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    size_t Offset() const { return offset_; }
    size_t Left() const { return bytes_.size() - offset_; }

  private:
    bool TypeInfo(MemberType& member);

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
    std::string error_;
};

}  // namespace grovanta::slidingtile::nrbf
