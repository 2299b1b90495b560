#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/LeaderboardDatabase.h"
#include "platform/PreferenceCache.h"

namespace grovanta::platform {

// A whole game in one file a person can read: every stored key with its type
// and value, then every score of the local leaderboards, closed by a SHA-256
// of every byte before it.
//
//   Grovanta save<TAB>format 1<TAB>game 1.0.0<TAB>exported 2027-01-03 19:22:12
//   # comment lines explaining the rest
//   pref<TAB>DataController.gold<TAB>string<TAB>123456789
//   pref<TAB>RedTimer<TAB>float<TAB>14.9<TAB>0x416e6666
//   score<TAB>GRVLB0000000000001<TAB>alice<TAB>12<TAB>2024-03-01 12:00:00
//   sha256<TAB><64 hex digits>
//
// Texts (keys, text values, board and player names) keep printable UTF-8 as
// it is and write a backslash, tab, line break, carriage return and every
// other byte as \\, \t, \n, \r and \xHH, so any key comes back exactly. A
// float is its shortest decimal for the eye and its 32 bits, which are what
// is read back. Lines end with a line feed.
struct SaveDocument {
    // The format this game writes, and the newest it reads.
    static constexpr int kFormat = 1;
    // What files of this kind are called.
    static constexpr const char* kExtension = ".grovanta";

    int format = kFormat;
    std::string gameVersion;
    std::string exportedAt;  // the device clock's "YYYY-MM-DD HH:MM:SS"
    // Sorted by key, each key once.
    std::vector<std::pair<std::string, PreferenceValue>> prefs;
    // Sorted by board and player, each pair once.
    std::vector<LeaderboardRow> scores;

    // Sorts both lists (a document is written in one order whatever the store's).
    void Sort();
};

// The file's bytes.
std::string WriteSaveDocument(const SaveDocument& document);

// Why a file was refused.
enum class SaveRefusal {
    None,
    Unreadable,  // missing, not a file, too big, or the system refused to read it
    NotASave,    // not this game's save file at all
    Newer,       // written by a newer game, in a format this one cannot read
    Incomplete,  // no checksum line at its end: cut short
    Changed,     // the checksum does not match: a byte was changed
    Malformed,   // the checksum matches but a line cannot be read
};

// Reads and checks every byte of a file; `name` is how the messages call it.
// On a refusal, the reason is one line for the player.
SaveRefusal ReadSaveDocument(std::string_view bytes, const std::string& name, SaveDocument& document,
                             std::string& error);

// The escaped form of a text and back (false on a bad escape).
std::string EscapeSaveText(std::string_view text);
bool UnescapeSaveText(std::string_view text, std::string& out);

}  // namespace grovanta::platform
