#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "minigames/slidingtile/Nrbf.h"

namespace grovanta::slidingtile::nrbf {

// One member of a class record as the writer tells it: a primitive of the
// given type, or an object of the named class (libraryId 0: a class of the
// platform's own library, told as SystemClass).
struct MemberLayout {
    std::string_view name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string_view className = {};
    int32_t libraryId = 0;
};

// Writes records into a byte buffer that grows as the platform's memory
// stream does, write by write, so that Buffer() is the same whole buffer,
// zero tail included, that the platform's serializer would hand over.
class Writer {
  public:
    Writer() { bytes_.reserve(2 * kFirstStreamCapacity); }

    void Header(int32_t rootId, int32_t headerId);
    void Library(int32_t libraryId, std::string_view name);
    // A ClassWithMembersAndTypes record, or its SystemClass twin when
    // libraryId is 0. The member values follow, in member order.
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view name,
                                  std::span<const MemberLayout> members, int32_t libraryId);
    // An object of a class already told by the record of metadataId.
    void ClassWithId(int32_t objectId, int32_t metadataId);
    // A one-dimensional, zero-based array of objects of a library class.
    // The length elements follow (references and runs of nulls).
    void ClassArray(int32_t objectId, int32_t length, std::string_view elementClass, int32_t libraryId);
    void Reference(int32_t objectId);
    // A run of null slots, told the shortest way the format has.
    void Nulls(int32_t count);
    void End();

    void Byte(uint8_t value);
    void Int32(int32_t value);
    void Single(float value);
    void String(std::string_view text);

    // The whole buffer: what was written, then zeros up to the capacity.
    std::vector<uint8_t> Buffer() &&;
    size_t Length() const { return bytes_.size(); }

  private:
    void Put(const void* data, size_t size);
    void TypeInfo(const MemberLayout& member);

    std::vector<uint8_t> bytes_;
    size_t capacity_ = 0;
};

}  // namespace grovanta::slidingtile::nrbf
