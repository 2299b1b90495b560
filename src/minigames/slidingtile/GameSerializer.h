#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/slidingtile/RB_PlayerData.h"

namespace grovanta::slidingtile {

// The library and class names the record's stream carries, as the
// platform's binary formatter writes them for these classes built into an
// assembly named "Grovanta" (version 0.0.0.0, no culture, unsigned): the
// record's own classes in the global namespace, the list as the platform's
// generic list of ScoreAmount.
inline constexpr std::string_view kRecordLibrary =
    "Grovanta, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kRecordListClass =
    "System.Collections.Generic.List`1[[ScoreAmount, Grovanta, Version=0.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";

// What the reader takes at most: a stream longer than this, a list of more
// entries or slots, is damage. The game's own record is one entry in a
// 512-byte buffer.
inline constexpr size_t kMaxRecordBytes = 4096;
inline constexpr size_t kMaxRecordEntries = 64;
inline constexpr int32_t kMaxRecordSlots = 1024;

// The best-score record's stored text and its binary object stream. What
// the game keeps under which key, and what it does with a text that does not
// read, is RB_PlayerState's.

// The record as the platform's serializer leaves it in a memory stream:
// the stream, then zeros up to the stream's capacity.
std::vector<uint8_t> SerializePlayerData(const RB_PlayerData& data);
// Reads a stream up to its end record and ignores what follows. nullopt,
// with the reason in whyNot, for anything that is not such a record.
std::optional<RB_PlayerData> DeserializePlayerData(std::span<const uint8_t> stream, std::string* whyNot);

// The stored text: Base64 (standard alphabet, padded) of the whole buffer.
std::string WritePlayerData(const RB_PlayerData& data);
std::optional<RB_PlayerData> ReadPlayerData(std::string_view base64, std::string* whyNot);

std::string EncodeBase64(std::span<const uint8_t> bytes);
// Checks the whole text and keeps at most maxBytes of what it decodes to.
bool DecodeBase64(std::string_view text, size_t maxBytes, std::vector<uint8_t>& bytes, std::string* whyNot);

}  // namespace grovanta::slidingtile
