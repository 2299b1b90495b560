#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grovanta::platform {
class DataFile;
}

namespace grovanta {

// The texts shown to the player, from data/text/<file>.toml. Six languages have
// a table of their own; every table falls back to English for a slot it lacks.
//
// For screen objects that are not one of Language_Ctrl's slots:
//   label->text = Text("ExitText");                 // [main] of the active language
//   label->text = TextArray("RandomText", 1);       // element 1 of an array slot
//   label->text = Text("privacy", "policy");        // any other section
//   label->text = MinigameText("LScoreText");       // the sliding-tile board's language
// A section only Korean and English have (like [privacy]) thus reads Korean for
// language code 23 and English for every other code. These read the language
// of the moment; a label that must follow a later choice at once gets a
// LocalizedText (ui/LocalizedText.h) instead, or is named for its slot.
enum class TextSet { Korean, English, Arabic, Japanese, Russian, Spanish };

inline constexpr TextSet kAllTextSets[] = {TextSet::Korean,   TextSet::English, TextSet::Arabic,
                                           TextSet::Japanese, TextSet::Russian, TextSet::Spanish};

// The table a stored language code shows: 23 Korean, 1 Arabic, 22 Japanese,
// 30 Russian, 34 Spanish; every other code (200, Indonesian 20, Vietnamese 39, ...) English.
TextSet TextSetForCode(int32_t code);
// Arabic reads right to left: a line starts at its right end.
inline bool ReadsRightToLeft(TextSet set) { return set == TextSet::Arabic; }
// The table's file name below data/text/, without ".toml": "ko", "en", "ar", "ja", "ru", "es".
const char* TextSetFile(TextSet set);

// One slot as a table holds it: a text, or a list of texts for an array slot.
struct TextEntry {
    std::vector<std::string> texts;
    bool isArray = false;
    uint32_t line = 0;
};

// A parsed text table: sections of slots. Files are checked when loaded: a
// slot of [main] or [minigame] must be a known slot of the right shape (a
// misspelt slot would otherwise fall back to English without anyone noticing),
// and English must fill every slot. The game's other sections ([economy],
// [gm], [sound] ...) are English's: in another language a slot of such a
// section must be one English has, in English's shape (a list of as many
// texts). Faults throw platform::DataFileError.
class TextTable {
  public:
    using Section = std::map<std::string, TextEntry, std::less<>>;

    // The process-wide table of a language, read once from data/text/.
    static const TextTable& Of(TextSet set);
    // Reads every table now, so a broken file stops the game at start with its
    // name and line instead of when the player first picks that language.
    static void LoadAll();
    // A table from text, as if it were the file `name` (tests).
    static TextTable Parse(std::string_view text, std::string name, bool mustBeComplete);
    // A table of another language from text, its other sections checked against `english` (tests).
    static TextTable Parse(std::string_view text, std::string name, const TextTable& english);

    // Null when the table has no such section or slot.
    const Section* FindSection(std::string_view section) const;
    const TextEntry* Find(std::string_view section, std::string_view slot) const;
    const std::vector<std::string>& SectionNames() const { return sectionNames_; }
    const std::string& Name() const { return name_; }

  private:
    static TextTable FromFile(const platform::DataFile& file, bool mustBeComplete);
    // Read from its file and checked, or the checked copy an earlier run kept
    // of the same file (platform/SceneCache.h).
    static TextTable ReadChecked(TextSet set, const std::string& relative);
    // The table as bytes to keep, and back; false for bytes that do not make one.
    std::string Kept() const;
    bool FromKept(std::string_view bytes);
    // Every slot of a section other than [main] and [minigame] is one of `english`'s, in its shape.
    void CheckOtherSections(const TextTable& english, const platform::DataFile& file) const;

    std::map<std::string, Section, std::less<>> sections_;
    std::vector<std::string> sectionNames_;
    std::string name_;
};

// The slots Language_Ctrl fills on the main screen ([main]) and RB_Language_Ctrl
// on the sliding-tile board ([minigame]): name and how many texts (1 for a
// plain slot, n for an array slot).
struct SlotShape {
    std::string name;
    size_t count;
    bool isArray;
};
const std::vector<SlotShape>& MainSlots();
const std::vector<SlotShape>& MinigameSlots();

// The text of `slot` in `section` of the set, the English one if the set has
// none. ar/ja/ru keep one English text in their own form ([english_forms]).
// A slot English lacks too is a program fault: logged once, "" shown.
const std::string& TextIn(TextSet set, std::string_view section, std::string_view slot, size_t index = 0);

// The code a first start takes from the system language: Arabic, Japanese,
// Korean, Russian and Spanish keep their own; every other language (Indonesian
// and Vietnamese too) starts in English, 200.
int32_t LanguageCodeForSystem(int systemLanguage);
// The stored code under `key`, or on a first start (0) the system language's code.
int32_t StoredOrSystemLanguageCode(const char* key);

// The language the main screen shows now: Language_Ctrl's code, or before it
// exists the stored choice, or on a first start the system language.
int32_t ActiveLanguageCode();
TextSet ActiveTextSet();
// The same for the sliding-tile board (RB_Language_Ctrl).
int32_t MinigameLanguageCode();

// The set the sliding-tile board shows for its code: Korean for 23, English for every other.
TextSet MinigameTextSetForCode(int32_t code);
// The set a section shows now: [minigame] follows the board's language, every other section the main
// screen's.
TextSet TextSetOfSection(std::string_view section);

const std::string& Text(std::string_view slot);
const std::string& TextArray(std::string_view slot, size_t index);
const std::string& Text(std::string_view section, std::string_view slot);
const std::string& MinigameText(std::string_view slot);

// A text key, as scene files name a label's text: "section.slot" for a text,
// "section.slot[index]" for element `index` of an array slot ("daily.title",
// "main.RandomText[1]"). "section.slot" of an array slot is its element 0.
// A key led by a table's name ("ko:privacy.policy") is that language's text
// whatever the player chose: the privacy window shows both policies side by side.
struct TextKey {
    std::string section;
    std::string slot;
    size_t index = 0;
    std::optional<TextSet> set;  // the one language of a "ko:" key
};
// The key `key` writes; nothing, with `error` saying why, when it is not of that form.
std::optional<TextKey> ParseTextKey(std::string_view key, std::string* error = nullptr);
// Whether `key` names a text of the tables: English has that slot, and that
// element of it (every language falls back to English, so English decides).
// False, with `error` saying why, otherwise.
bool TextKeyExists(std::string_view key, std::string* error = nullptr);
// The text of `key` in the language of the moment (or the key's own language);
// "" (logged once) for a key that names none.
const std::string& TextOfKey(std::string_view key);

}  // namespace grovanta
