#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace grovanta::platform {

// SHA-256 (FIPS 180-4), for the checksum of an exported game. Small and
// self-contained: the game links no cryptography library of its own.
class Sha256 {
  public:
    Sha256();
    void Add(std::string_view bytes);
    // The digest of everything added; the object is spent afterwards.
    std::array<uint8_t, 32> Finish();

    // The digest of `bytes` as 64 lowercase hex digits.
    static std::string Hex(std::string_view bytes);

  private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t length_ = 0;
};

}  // namespace grovanta::platform
