/*
 * Reads one TOML table of texts per language, checks it against the known slots or against
 * English, and answers lookups from it. TextTable::Of reads a table at its first use through
 * ReadChecked, which takes an already checked copy from the cache folder or parses the file anew.
 * Lookups go through TextIn, which falls back to English slot by slot. The language comes from a
 * controller, else from the stored setting, else from the device, and the minigame has its own
 * controller and setting.
 */
#include "ui/Texts.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>

#include "core/SceneController.h"
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneCache.h"
#include "platform/SceneFile.h"
#include "platform/SystemLanguage.h"
#include "ui/Language_Ctrl.h"
#include "ui/RB_Language_Ctrl.h"

namespace grovanta {

using namespace platform;

namespace {

constexpr std::string_view kMain = "main";
constexpr std::string_view kMinigame = "minigame";
// English texts a set shows in its own form without translating them.
constexpr std::string_view kEnglishForms = "english_forms";

// Two ways of numbering are used: `numbered` makes separate slots, such as AdsPanelTextbar_0 to
// AdsPanelTextbar_4, while `array` makes one slot that must hold the given count of texts. A slot
// added here must also be added to en.toml, or FromFile refuses that file.
std::vector<SlotShape> BuildMainSlots() {
    std::vector<SlotShape> slots;
    auto one = [&](const std::string& name) { slots.push_back({name, 1, false}); };
    auto numbered = [&](const std::string& stem, int count) {
        for (int i = 0; i < count; ++i) one(stem + std::to_string(i));
    };
    auto array = [&](const std::string& name, size_t count) { slots.push_back({name, count, true}); };
    one("LoadingText");
    array("Warningbar", 9);
    numbered("AdsPanelTextbar_", 5);
    one("Rewardtext");
    one("MiniWarningText");
    array("RandomText", 3);
    array("GiftboxText", 2);
    for (const char* s : {"bar_0Str", "bar_0countStr", "bar_1Str", "bar_2Str", "ShareText", "ReviewText",
                          "ExitText", "PrivacyText", "offTextbar_0", "offTextbar_1"})
        one(s);
    numbered("ListTap_", 4);
    numbered("ShopText_", 4);
    one("TreeLvupChoiceText");
    one("TreeLvupPanelText");
    for (int i = 0; i <= 10; ++i) {
        one("Dialogue_" + std::to_string(i));
        // The tutorial screens' labels sit after the sentence they belong to.
        static const std::map<int, std::vector<const char*>> kLabels = {
            {3, {"3a"}}, {4, {"4a"}}, {6, {"6a"}}, {7, {"7a", "7b", "7c", "7d"}}, {9, {"9a", "9b"}}};
        // The suffix carries the number itself, so step 7 adds Dialogue_7a to Dialogue_7d after
        // Dialogue_7.
        if (auto it = kLabels.find(i); it != kLabels.end())
            for (const char* suffix : it->second) one(std::string("Dialogue_") + suffix);
    }
    array("UpgradeBtn", 8);
    return slots;
}

// Each of these is a single text. Upgradestr_0 and Upgradestr_1 are two slots, not one array of
// two.
std::vector<SlotShape> BuildMinigameSlots() {
    std::vector<SlotShape> slots;
    for (const char* s : {"LScoreText", "LBestText", "EraserText", "UpgrageText", "RegameText",
                          "Upgradestr_0", "Upgradestr_1", "ItemUsestr", "OPlayAgainText", "WPlayAgainText",
                          "TileDestroyText", "diauseText", "adsText", "ItemUseText", "AdsClearText",
                          "ItemMaxstr_0", "ItemMaxstr_1", "RegameLongText", "TrewardBtnText"})
        slots.push_back({s, 1, false});
    return slots;
}

// The pointer leads into `slots`, so the list must outlive it; the lists of MainSlots and
// MinigameSlots are static and do.
const SlotShape* ShapeOf(const std::vector<SlotShape>& slots, std::string_view name) {
    for (const SlotShape& s : slots)
        if (s.name == name) return &s;
    return nullptr;
}

// The slot list a section is checked against; null for free-form sections.
const std::vector<SlotShape>* KnownSlots(std::string_view section) {
    // The English forms share the main list: they may name only main slots, in the same shape, but
    // need not name them all.
    if (section == kMain || section == kEnglishForms) return &MainSlots();
    if (section == kMinigame) return &MinigameSlots();
    return nullptr;
}

// TextIn hands out references to strings inside these tables, so a table must stay where it is
// once it has been read.
std::map<TextSet, std::unique_ptr<TextTable>>& Cache() {
    static std::map<TextSet, std::unique_ptr<TextTable>> tables;
    return tables;
}

// Logs a given section, slot and index once per run, since a lookup may be repeated often. The
// returned string is static because callers receive a reference.
const std::string& Missing(TextSet set, std::string_view section, std::string_view slot, size_t index) {
    static std::set<std::string> logged;
    static const std::string empty;
    std::string what = std::string(section) + "." + std::string(slot) + "[" + std::to_string(index) + "]";
    if (logged.insert(what).second)
        LogLine(std::string("Texts: no text for ") + what + " in " + TextSetFile(set) + ".toml or en.toml");
    return empty;
}

// A stored 0, an absent setting and an absent engine all count as no choice made, and the device's
// language decides.
int32_t PrefOrSystem(const char* key) {
    Engine* engine = Engine::Current();
    int32_t code = engine ? engine->Prefs().GetInt(key, 0) : 0;
    return code != 0 ? code : LanguageCodeForSystem(DeviceSystemLanguage());
}

}  // namespace

const std::vector<SlotShape>& MainSlots() {
    static const std::vector<SlotShape> slots = BuildMainSlots();
    return slots;
}

const std::vector<SlotShape>& MinigameSlots() {
    static const std::vector<SlotShape> slots = BuildMinigameSlots();
    return slots;
}

// A code without a case here reads the English texts, so an unknown stored code still gives a
// usable table.
TextSet TextSetForCode(int32_t code) {
    switch (code) {
        case SystemLanguage::kKorean:
            return TextSet::Korean;
        case SystemLanguage::kArabic:
            return TextSet::Arabic;
        case SystemLanguage::kJapanese:
            return TextSet::Japanese;
        case SystemLanguage::kRussian:
            return TextSet::Russian;
        case SystemLanguage::kSpanish:
            return TextSet::Spanish;
        default:
            return TextSet::English;
    }
}

// These short names serve as the file names under text/, as the language before the colon in a
// text key and as part of the names of the kept tables. Changing one changes all three.
const char* TextSetFile(TextSet set) {
    switch (set) {
        case TextSet::Korean:
            return "ko";
        case TextSet::English:
            return "en";
        case TextSet::Arabic:
            return "ar";
        case TextSet::Japanese:
            return "ja";
        case TextSet::Russian:
            return "ru";
        case TextSet::Spanish:
            return "es";
    }
    return "en";
}

// The five languages listed keep the system's number as their code; any other device language
// becomes English.
int32_t LanguageCodeForSystem(int systemLanguage) {
    switch (systemLanguage) {
        case SystemLanguage::kArabic:
        case SystemLanguage::kJapanese:
        case SystemLanguage::kKorean:
        case SystemLanguage::kRussian:
        case SystemLanguage::kSpanish:
            return systemLanguage;
        default:
            return SystemLanguage::kEnglish;
    }
}

int32_t StoredOrSystemLanguageCode(const char* key) { return PrefOrSystem(key); }

TextTable TextTable::Parse(std::string_view text, std::string name, bool mustBeComplete) {
    return FromFile(DataFile::Parse(text, std::move(name)), mustBeComplete);
}

// The parsed file is held until the second check is done, because CheckOtherSections reports its
// errors through it.
TextTable TextTable::Parse(std::string_view text, std::string name, const TextTable& english) {
    const DataFile file = DataFile::Parse(text, std::move(name));
    TextTable table = FromFile(file, false);
    table.CheckOtherSections(english, file);
    return table;
}

// Sections without a slot list take their shape from English. A slot that English lacks is an
// error, but one missing here is not, since TextIn finds it in English. A section that English
// lacks altogether is passed over.
void TextTable::CheckOtherSections(const TextTable& english, const DataFile& file) const {
    for (const auto& [sectionName, section] : sections_) {
        if (KnownSlots(sectionName)) continue;  // checked against the slot lists
        const Section* reference = english.FindSection(sectionName);
        if (!reference) continue;
        for (const auto& [slot, entry] : section) {
            auto it = reference->find(slot);
            if (it == reference->end())
                file.Fail(entry.line,
                          "unknown slot " + sectionName + "." + slot + " (en.toml has no such slot)");
            const TextEntry& shape = it->second;
            const std::string count = std::to_string(shape.texts.size());
            // An array of one text and a plain text are different shapes, so the kind is compared
            // before the count. Three texts in English and two here fail with "must have 3 texts,
            // not 2".
            if (shape.isArray && !entry.isArray)
                file.Fail(entry.line, slot + " must be an array of " + count + " texts");
            if (!shape.isArray && entry.isArray) file.Fail(entry.line, slot + " must be one text");
            if (shape.isArray && entry.texts.size() != shape.texts.size())
                file.Fail(entry.line,
                          slot + " must have " + count + " texts, not " + std::to_string(entry.texts.size()));
        }
    }
}

// Builds the table and checks each slot of a known section for its name, kind and count.
// `mustBeComplete` is set for English when ReadChecked calls this, because the other languages
// fall back to it.
TextTable TextTable::FromFile(const DataFile& file, bool mustBeComplete) {
    TextTable table;
    table.name_ = file.Name();
    for (const auto& [sectionKey, sectionNode] : file.Table()) {
        const std::string sectionName(sectionKey.str());
        const toml::table* section = sectionNode.as_table();
        // The code below uses `section` without another test and so relies on Fail not returning.
        if (!section) file.Fail(sectionNode, sectionName + " must be a table of slots");
        const std::vector<SlotShape>* known = KnownSlots(sectionName);
        Section& out = table.sections_[sectionName];
        table.sectionNames_.push_back(sectionName);
        for (const auto& [slotKey, node] : *section) {
            const std::string slot(slotKey.str());
            const SlotShape* shape = known ? ShapeOf(*known, slot) : nullptr;
            if (known && !shape) file.Fail(node, "unknown slot " + sectionName + "." + slot);
            TextEntry entry;
            // Kept with the entry so that CheckOtherSections can name the line after the TOML
            // nodes are out of reach.
            entry.line = node.source().begin.line;
            // value_exact converts nothing: a number or a boolean is not taken as text and ends in
            // the last branch's error.
            if (auto s = node.value_exact<std::string>()) {
                if (shape && shape->isArray)
                    file.Fail(node, slot + " must be an array of " + std::to_string(shape->count) + " texts");
                entry.texts.push_back(*s);
            } else if (const toml::array* a = node.as_array()) {
                // `shape` is null in free-form sections, where either kind and any count pass at
                // this point. For a known slot the count must match exactly: eight texts for
                // Warningbar fail, as it needs nine.
                if (shape && !shape->isArray) file.Fail(node, slot + " must be one text");
                if (shape && a->size() != shape->count)
                    file.Fail(node, slot + " must have " + std::to_string(shape->count) + " texts, not " +
                                        std::to_string(a->size()));
                entry.isArray = true;
                for (const toml::node& element : *a) {
                    auto es = element.value_exact<std::string>();
                    if (!es) file.Fail(element, slot + " must hold texts only");
                    entry.texts.push_back(*es);
                }
            } else {
                file.Fail(node, slot + " must be a text or an array of texts");
            }
            out.emplace(slot, std::move(entry));
        }
    }
    // Only presence is tested, as the shapes were checked above. The English forms are not in this
    // list and stay optional.
    if (mustBeComplete) {
        for (std::string_view sectionName : {kMain, kMinigame}) {
            const Section* section = table.FindSection(sectionName);
            for (const SlotShape& shape : *KnownSlots(sectionName))
                if (!section || !section->count(shape.name))
                    file.Fail(0u, "missing slot " + std::string(sectionName) + "." + shape.name +
                                      " (every other language falls back to this file)");
        }
    }
    return table;
}

const TextTable& TextTable::Of(TextSet set) {
    // Checking another language calls Of for English while this reference is held. That is allowed
    // because inserting into a std::map leaves references to its other elements valid. If the read
    // throws, the pointer stays null and the next call tries again.
    auto& slot = Cache()[set];
    if (!slot) {
        const std::string relative = std::string("text/") + TextSetFile(set) + ".toml";
        slot = std::make_unique<TextTable>(ReadChecked(set, relative));
    }
    return *slot;
}

namespace {

// Changes with anything that writes or reads a kept table.
constexpr uint32_t kKeptTextFormat = 1;

// The key of English's kept table, which the check of every other language
// reads: 0 while English was not read with one.
uint64_t& EnglishKey() {
    static uint64_t key = 0;
    return key;
}

}  // namespace

// Gives the table of one language, from its kept copy when the key matches, else parsed and
// checked and then kept. Either way the table has passed the checks, because only a checked one is
// written.
TextTable TextTable::ReadChecked(TextSet set, const std::string& relative) {
    const bool english = set == TextSet::English;
    const std::string path = DataPath(relative);
    std::string text;
    // Another language needs English's key first. If it is read before English, it goes the plain
    // way below, whose check reads English; languages read after that can use their kept copies.
    // The file is read last, only when the other conditions hold.
    const bool keep = !SceneCacheFolder().empty() && !ProgramBuildId().empty() &&
                      (english || EnglishKey() != 0) && ReadWholeFile(path, text);
    if (!keep) {
        // Throws with the file and the line when the file cannot be read or is not sound.
        const DataFile file = DataFile::Load(relative);
        TextTable table = FromFile(file, english);
        if (!english) table.CheckOtherSections(Of(TextSet::English), file);
        return table;
    }
    // The program (its slot lists), the file's place and bytes, and for another
    // language the English table it is checked against.
    uint64_t key = HashBytes(ProgramBuildId(), kKeptTextFormat);
    key = HashBytes(path, key);
    key = HashBytes(text, key ^ text.size());
    // A change in en.toml thus changes the key of the other languages too, so a table checked
    // against the former English is not taken for a checked one.
    if (!english) key ^= EnglishKey() * 0x9E3779B97F4A7C15ull;
    // Sixteen hex digits for 64 bits, and the closing zero.
    char hex[17] = {};
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    const std::string prefix = "text-" + std::string(TextSetFile(set)) + "-", name = prefix + hex + ".bin";
    TextTable table;
    // FromKept may fail after filling part of `table`; the assignment from FromFile below replaces
    // whatever it left.
    if (std::optional<std::string> kept = ReadCacheFile(name, key); kept && table.FromKept(*kept)) {
        if (english) EnglishKey() = key;
        return table;
    }
    // Parses the bytes already hashed instead of reading the file again, so the kept table belongs
    // to its key even if the file changes meanwhile.
    const DataFile file = DataFile::Parse(text, path);
    table = FromFile(file, english);
    if (!english) table.CheckOtherSections(Of(TextSet::English), file);
    std::string error;
    // Pruning comes after a successful write and is given this language's prefix. A failed write
    // costs only the kept copy: it is logged and the table is used all the same.
    if (WriteCacheFile(name, key, table.Kept(), error))
        PruneCacheFiles(prefix, name, 4);
    else
        LogLine("texts: the checked " + relative + " is not kept for the next start (" + error + ")");
    // Set only once English has passed its checks, since a failure throws before this. It does not
    // depend on the write, because the key describes the file's contents and not the kept copy.
    if (english) EnglishKey() = key;
    return table;
}

// The order of the writes is the format: FromKept must read the same fields in the same order,
// with each count ahead of its items. The line numbers go along so that a restored entry equals a
// parsed one.
std::string TextTable::Kept() const {
    ByteWriter w;
    w.Text(name_);
    w.U32(static_cast<uint32_t>(sectionNames_.size()));
    for (const std::string& n : sectionNames_) w.Text(n);
    w.U32(static_cast<uint32_t>(sections_.size()));
    for (const auto& [sectionName, section] : sections_) {
        w.Text(sectionName);
        w.U32(static_cast<uint32_t>(section.size()));
        for (const auto& [slot, entry] : section) {
            w.Text(slot);
            w.U8(entry.isArray ? 1 : 0);
            w.U32(entry.line);
            w.U32(static_cast<uint32_t>(entry.texts.size()));
            for (const std::string& t : entry.texts) w.Text(t);
        }
    }
    return w.Bytes();
}

// Expects a freshly made table, as it adds to `sections_` without clearing it. False means that
// the contents must not be used.
bool TextTable::FromKept(std::string_view bytes) {
    ByteReader r(bytes);
    name_ = r.Text();
    sectionNames_.resize(r.Count(4));
    for (std::string& n : sectionNames_) n = r.Text();
    for (uint32_t sections = r.Count(8); sections > 0 && r.Ok(); --sections) {
        Section& section = sections_[r.Text()];
        // 13 is the least a slot takes in Kept's layout: 4 bytes for the length of its name, 1 for
        // the array flag, 4 for the line and 4 for the count of texts.
        for (uint32_t slots = r.Count(13); slots > 0 && r.Ok(); --slots) {
            TextEntry& entry = section[r.Text()];
            entry.isArray = r.U8() != 0;
            entry.line = r.U32();
            entry.texts.resize(r.Count(4));
            for (std::string& t : entry.texts) t = r.Text();
        }
    }
    // Both tests are needed: the first refuses bytes that end too early, the second bytes left
    // over after the last section.
    return r.Ok() && r.AtEnd();
}

// The order of the sets does not matter for the result, as checking another language reads English
// when it is needed.
void TextTable::LoadAll() {
    for (TextSet set : kAllTextSets) Of(set);
}

// Before the language controllers are made: a broken text table stops the
// start with its file and line, not a later button press.
GROVANTA_SCENE_STEP(TextTables) { TextTable::LoadAll(); }

// The pointer leads into this table and is null for a section the file does not have, which
// callers must test.
const TextTable::Section* TextTable::FindSection(std::string_view section) const {
    auto it = sections_.find(section);
    return it == sections_.end() ? nullptr : &it->second;
}

const TextEntry* TextTable::Find(std::string_view section, std::string_view slot) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    auto it = s->find(slot);
    return it == s->end() ? nullptr : &it->second;
}

// Falls back slot by slot: the language's own section, then for main texts its English forms, then
// English, then a logged miss. The reference points into a cached table or a static string, so
// callers need not copy it.
const std::string& TextIn(TextSet set, std::string_view section, std::string_view slot, size_t index) {
    auto pick = [&](const TextEntry* e) -> const std::string* {
        // An index past the end counts as not found and moves on to the next source. Warningbar
        // holds nine texts, so index 8 is its last and index 9 ends in Missing.
        return e && index < e->texts.size() ? &e->texts[index] : nullptr;
    };
    const TextTable& own = TextTable::Of(set);
    if (const std::string* s = pick(own.Find(section, slot))) return *s;
    if (section == kMain)
        if (const std::string* s = pick(own.Find(kEnglishForms, slot))) return *s;
    if (const std::string* s = pick(TextTable::Of(TextSet::English).Find(section, slot))) return *s;
    return Missing(set, section, slot, index);
}

// The controller's code counts once it is there and not 0. Until then the stored setting or the
// device decides, so texts can be looked up before the controller is made.
int32_t ActiveLanguageCode() {
    if (auto* language = OfEngine(Language_Ctrl::instance, Engine::Current());
        language && language->LanguageCode != 0)
        return language->LanguageCode;
    return PrefOrSystem(Language_Ctrl::kCodeKey);
}

TextSet ActiveTextSet() { return TextSetForCode(ActiveLanguageCode()); }

// Works like ActiveLanguageCode but with the minigame's own controller and setting, so the two
// languages can differ.
int32_t MinigameLanguageCode() {
    if (auto* language = OfEngine(RB_Language_Ctrl::instance, Engine::Current());
        language && language->LanguageCode != 0)
        return language->LanguageCode;
    return PrefOrSystem(RB_Language_Ctrl::kCodeKey);
}

const std::string& Text(std::string_view slot) { return TextIn(ActiveTextSet(), kMain, slot); }
const std::string& TextArray(std::string_view slot, size_t index) {
    return TextIn(ActiveTextSet(), kMain, slot, index);
}
// Uses the main game's language whichever section is named; the minigame's own choice applies only
// through TextSetOfSection.
const std::string& Text(std::string_view section, std::string_view slot) {
    return TextIn(ActiveTextSet(), section, slot);
}
TextSet MinigameTextSetForCode(int32_t code) {
    // The minigame has Korean and English only.
    return code == SystemLanguage::kKorean ? TextSet::Korean : TextSet::English;
}

TextSet TextSetOfSection(std::string_view section) {
    return section == kMinigame ? MinigameTextSetForCode(MinigameLanguageCode()) : ActiveTextSet();
}

const std::string& MinigameText(std::string_view slot) {
    return TextIn(TextSetOfSection(kMinigame), kMinigame, slot);
}

// Splits a key from right to left of its optional parts: "ko:main.Warningbar[3]" gives the Korean
// set, section "main", slot "Warningbar" and index 3. Without a language `set` stays unset, and
// the caller chooses. `error` may be null.
std::optional<TextKey> ParseTextKey(std::string_view key, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<TextKey> {
        if (error) *error = "text key \"" + std::string(key) + "\" " + why;
        return std::nullopt;
    };
    // The cast matters: std::isalnum is undefined for negative values, which the bytes of
    // non-ASCII characters can be where char is signed.
    auto isName = [](std::string_view name) {
        if (name.empty()) return false;
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        return true;
    };
    TextKey out;
    // A colon counts as the end of a language only before the first dot. In a key without a dot
    // find gives npos, so the colon still counts and the missing dot is reported after it.
    if (const size_t colon = key.find(':'); colon != std::string_view::npos && colon < key.find('.')) {
        const std::string_view language = key.substr(0, colon);
        for (TextSet set : kAllTextSets)
            if (language == TextSetFile(set)) out.set = set;
        if (!out.set) return fail("names no table before its colon (ko, en, ar, ja, ru, es)");
        // `fail` sees this shortened key, so later messages quote it without its language.
        key = key.substr(colon + 1);
    }
    const size_t dot = key.find('.');
    if (dot == std::string_view::npos) return fail("must be section.slot or section.slot[index]");
    out.section = std::string(key.substr(0, dot));
    std::string_view slot = key.substr(dot + 1);
    if (const size_t open = slot.find('['); open != std::string_view::npos) {
        // This test also protects the length below: with a closing bracket present, the size is at
        // least `open` + 2 and the subtraction cannot wrap. For "Warningbar[3]" it is 13 - 10 - 2,
        // one digit.
        if (slot.back() != ']') return fail("must end its index with ]");
        const std::string_view digits = slot.substr(open + 1, slot.size() - open - 2);
        // Six digits at most, so std::stoul can neither overflow nor throw; the largest index is
        // 999999.
        if (digits.empty() || digits.size() > 6 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail("must have a whole number between [ and ]");
        out.index = static_cast<size_t>(std::stoul(std::string(digits)));
        slot = slot.substr(0, open);
    }
    if (!isName(out.section)) return fail("has no section name before the dot");
    // Tested after the index is cut off, so brackets never reach the name test of a well-formed
    // key.
    if (!isName(slot)) return fail("has no slot name after the dot");
    out.slot = std::string(slot);
    return out;
}

// Asks English alone, even when the key names another language, since that is the table lookups
// end in. A text present only in another language therefore does not count as existing.
bool TextKeyExists(std::string_view key, std::string* error) {
    const std::optional<TextKey> parsed = ParseTextKey(key, error);
    if (!parsed) return false;
    const TextEntry* entry = TextTable::Of(TextSet::English).Find(parsed->section, parsed->slot);
    if (!entry) {
        if (error) *error = "text key \"" + std::string(key) + "\" names no text of en.toml";
        return false;
    }
    // The index starts at 0: with nine texts, 8 passes and 9 gives "has 9 texts".
    if (parsed->index >= entry->texts.size()) {
        if (error)
            *error = "text key \"" + std::string(key) + "\": " + parsed->section + "." + parsed->slot +
                     " has " + std::to_string(entry->texts.size()) +
                     (entry->texts.size() == 1 ? " text" : " texts");
        return false;
    }
    return true;
}

// A malformed key is logged once and gives a static string instead of failing. A well-formed key
// without a text is left to TextIn, which logs it in Missing.
const std::string& TextOfKey(std::string_view key) {
    std::string error;
    const std::optional<TextKey> parsed = ParseTextKey(key, &error);
    if (!parsed) {
        static std::set<std::string> logged;
        static const std::string empty;
        if (logged.insert(std::string(key)).second) LogLine("Texts: " + error);
        return empty;
    }
    // A language written in the key comes first; otherwise the section decides, so minigame keys
    // follow the minigame's language.
    const TextSet set = parsed->set ? *parsed->set : TextSetOfSection(parsed->section);
    return TextIn(set, parsed->section, parsed->slot, parsed->index);
}

}  // namespace grovanta
