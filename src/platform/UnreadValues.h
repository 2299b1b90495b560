#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/BigInteger.h"
#include "platform/PreferenceStore.h"

namespace grovanta::platform {

// What the game does with a stored value it cannot read as the type it
// wants: where nothing is lost it converts (a text of a whole number, or a
// float holding one, reads as an int; an int reads as a float when the float
// holds it exactly); otherwise it logs one line naming the key, copies the
// row, type and value, to UnreadKey(key) before anything can replace it, and
// goes on with the default. A value is copied once (a second, different one
// goes to "<key>.unread2", and so on) and logged once per store, that is once
// a start.

// Where a value the game could not read is kept: "Gold" -> "Gold.unread".
std::string UnreadKey(const std::string& key);
// Copies kept of one key; past this many different ones the last is replaced.
constexpr int kUnreadCopies = 9;
// The n-th copy's key, from 1: "Gold.unread", "Gold.unread2", ...
std::string UnreadCopyKey(const std::string& key, int n);
// True for a key that holds such a copy ("Gold.unread", "Gold.unread3").
bool IsUnreadCopyKey(const std::string& key);

// Copies what `key` holds to the first of its copies that is free or holds
// the same already, and logs `why` with the key and the copy's key; the
// copy's key, or "" when `key` holds nothing.
std::string KeepUnread(PreferenceStore& prefs, const std::string& key, const std::string& why);

// An int of at least `min` (a count is never below 0), converted where
// lossless, else kept aside and read as `fallback`.
int32_t ReadIntOrKeep(PreferenceStore& prefs, const std::string& key, int32_t fallback,
                      int32_t min = std::numeric_limits<int32_t>::min());
// A float, from an int or a text of a number where the float holds it exactly.
float ReadFloatOrKeep(PreferenceStore& prefs, const std::string& key, float fallback);

// A whole number not below 0 as any type may hold it: a text of digits, an
// int, or a float holding a whole number; nothing for anything else or a
// missing key.
std::optional<BigInteger> StoredWholeNumber(PreferenceStore& prefs, const std::string& key);

}  // namespace grovanta::platform
