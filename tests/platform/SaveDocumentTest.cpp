/*
 * Checks the text save format and its SHA-256 checksum from both sides: what is written must read
 * back exactly, and what is altered, cut or badly formed must be refused with a reason.
 * AwkwardTexts feeds Sample, which builds one sorted document; WriteSaveDocument turns it into
 * bytes, ReadSaveDocument takes them back, and ExpectSame compares the two index by index. The
 * refusal tests start from the same bytes, or write lines by hand and let Signed add a matching
 * checksum, so that a faulty line gets past the checksum and is judged for itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/SaveDocument.h"
#include "platform/Sha256.h"

namespace grovanta::platform {
namespace {

TEST(Sha256, GivesTheStandardsDigests) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrstnopq"
         "rstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sha256::Hex(c.message), c.digest) << c.message.size() << " bytes";
    }
    // Fed in uneven pieces, around the lengths where the padding needs a block
    // of its own, the digest is the same as in one piece.
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 1000u}) {
        // Padding adds at least 9 bytes, one marker and an eight-byte length: 55 + 9 = 64 fills
        // one block, 56 + 9 = 65 spills into a second, and 119 + 9 = 128 fills two exactly.
        std::string message;
        // 7 shares no factor with 26, so the letters (a, h, o, v, c, ...) repeat only after 26. As
        // 64 is no multiple of 26, neighbouring blocks differ, and a mix-up of blocks changes the
        // digest.
        for (size_t i = 0; i < length; ++i) message += static_cast<char>('a' + i * 7 % 26);
        for (size_t piece : {1u, 3u, 63u, 64u, 100u}) {
            Sha256 hash;
            for (size_t at = 0; at < message.size(); at += piece)
                hash.Add(std::string_view(message).substr(at, piece));
            std::string hex;
            for (uint8_t byte : hash.Finish()) {
                static constexpr char kDigits[] = "0123456789abcdef";
                hex += kDigits[byte >> 4];
                hex += kDigits[byte & 15];
            }
            EXPECT_EQ(hex, Sha256::Hex(message)) << length << " bytes in pieces of " << piece;
        }
    }
}

// Keys and texts no ordinary line format keeps: separators, line breaks,
// escapes, bytes that are not UTF-8, the words the file's own lines begin with.
const std::vector<std::string>& AwkwardTexts() {
    // The text with a zero byte needs its length of 10 spelled out, since a plain literal would
    // end at the zero. No text begins with a digit, which keeps Sample's numbered keys apart.
    static const std::vector<std::string> texts = {
        "",
        "\t",
        "\n\r",
        "\\",
        "\\x41",
        "\\t",
        "a\tb\nc\rd",
        std::string("nul\0inside", 10),
        "\xff\xfe",
        "\xc0\xaf",          // an overlong slash
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xe2\x82",          // cut short
        "\x7f\x1b[0m",
        "\xc2\x85",  // a C1 control
        "한국어 日本語 العربية",
        "tree \xf0\x9f\x8c\xb3",
        " lead and trail ",
        "# not a comment",
        "pref\tx\tint\t1",
        "sha256\t0000",
        "score",
    };
    return texts;
}

// Uses each awkward text twice, as a value under a numbered key and as a key of its own. Keys must
// stay unique, because the reader refuses one that comes twice.
SaveDocument Sample() {
    SaveDocument document;
    document.gameVersion = "1.0.0";
    document.exportedAt = "2027-01-03 19:22:12";
    int i = 0;
    for (const std::string& text : AwkwardTexts()) {
        document.prefs.emplace_back("key " + std::to_string(i++) + text, text);
        // i has already moved on, so the first text gets 1 * 1000 - 7000 = -6000, the seventh 0
        // and the later ones positive numbers.
        document.prefs.emplace_back(text, static_cast<int32_t>(i * 1000 - 7000));
    }
    document.prefs.emplace_back("int.min", std::numeric_limits<int32_t>::min());
    document.prefs.emplace_back("int.max", std::numeric_limits<int32_t>::max());
    document.prefs.emplace_back("float", 14.9f);
    document.prefs.emplace_back("gold", std::string(300, '9'));
    document.scores.push_back({"GRVLB0000000000001", "alice\tthe\nfirst", 12, "2024-03-01 12:00:00"});
    // Two scores may share a board as long as their players differ; the same board and player
    // twice would be refused.
    document.scores.push_back({"GRVLB0000000000002", "\xff", std::numeric_limits<int64_t>::max(), ""});
    document.scores.push_back({"GRVLB0000000000002", "bob", std::numeric_limits<int64_t>::min(), "x"});
    document.Sort();
    return document;
}

void ExpectSame(const SaveDocument& a, const SaveDocument& b) {
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.exportedAt, b.exportedAt);
    // ASSERT leaves only this helper, not the calling test; it is needed because the loop indexes
    // b by a's size.
    ASSERT_EQ(a.prefs.size(), b.prefs.size());
    for (size_t i = 0; i < a.prefs.size(); ++i) {
        EXPECT_EQ(a.prefs[i].first, b.prefs[i].first) << i;
        EXPECT_TRUE(SameValue(a.prefs[i].second, b.prefs[i].second)) << EscapeSaveText(a.prefs[i].first);
    }
    EXPECT_EQ(a.scores, b.scores);
}

TEST(SaveDocument, EveryAwkwardTextComesBackExactlyAndNeverBreaksALine) {
    for (const std::string& text : AwkwardTexts()) {
        const std::string escaped = EscapeSaveText(text);
        // The length of 4 brings the zero byte into the searched set; without it the set would end
        // after the carriage return.
        EXPECT_EQ(escaped.find_first_of(std::string("\t\n\r\0", 4)), std::string::npos) << escaped;
        std::string back;
        ASSERT_TRUE(UnescapeSaveText(escaped, back)) << escaped;
        EXPECT_EQ(back, text) << escaped;
    }
    // Readable where it can be: printable UTF-8 stays as it is.
    EXPECT_EQ(EscapeSaveText("한국어 tree"), "한국어 tree");
    // Four characters become six. Doubling the backslash is what keeps a tab, written \t, apart
    // from a backslash followed by t, written \\t.
    EXPECT_EQ(EscapeSaveText("a\tb\\"), "a\\tb\\\\");
    EXPECT_EQ(EscapeSaveText("\xff"), "\\xff");

    const SaveDocument document = Sample();
    const std::string bytes = WriteSaveDocument(document);
    SaveDocument read;
    std::string error;
    ASSERT_EQ(ReadSaveDocument(bytes, "sample", read, error), SaveRefusal::None) << error;
    ExpectSame(document, read);
    // Written again, the same bytes.
    EXPECT_EQ(WriteSaveDocument(read), bytes);
}

TEST(SaveDocument, FloatsComeBackBitForBit) {
    const std::vector<uint32_t> bits = {
        0x00000000, 0x80000000,              // +0 and -0
        0x3f800000, 0x416e6666, 0x3dcccccd,  // 1, 14.9, 0.1
        0x00800000, 0x00000001, 0x807fffff,  // the smallest normal, the smallest and a negative subnormal
        0x7f7fffff, 0xff7fffff,              // the largest
        0x7f800000, 0xff800000,              // the infinities
        0x7fc00000, 0xffc00000, 0x7fc12345, 0x7f800001, 0xffbfffff,  // quiet, negative, payload, signalling
    };
    SaveDocument document;
    // The bit pattern names the key, so +0 and -0 get separate keys, 0f and 2147483648f, although
    // they compare equal as floats.
    for (uint32_t b : bits) document.prefs.emplace_back(std::to_string(b) + "f", std::bit_cast<float>(b));
    document.Sort();
    SaveDocument read;
    std::string error;
    ASSERT_EQ(ReadSaveDocument(WriteSaveDocument(document), "floats", read, error), SaveRefusal::None)
        << error;
    ASSERT_EQ(read.prefs.size(), bits.size());
    for (size_t i = 0; i < read.prefs.size(); ++i) {
        // Compared as bits, because == would let -0 pass for +0 and would fail a NaN against
        // itself. The expected value comes from the sorted document, not from bits, whose order
        // Sort can change.
        EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(read.prefs[i].second)),
                  std::bit_cast<uint32_t>(std::get<float>(document.prefs[i].second)))
            << read.prefs[i].first;
    }
}

TEST(SaveDocument, EveryChangedByteAndEveryCutIsRefused) {
    const std::string bytes = WriteSaveDocument(Sample());
    SaveDocument read;
    std::string error;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // XOR with a nonzero mask always changes the byte: 0x01 turns '2' into '3', 0x20 switches
        // a letter's case, 0x80 leaves ASCII. The checksum line is covered too, so a hex letter in
        // the other case must be refused.
        for (unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string changed = bytes;
            changed[i] = static_cast<char>(changed[i] ^ flip);
            ASSERT_NE(ReadSaveDocument(changed, "changed", read, error), SaveRefusal::None)
                << "byte " << i << " ^ " << int(flip);
        }
    }
    for (size_t length = 0; length < bytes.size(); ++length)
        ASSERT_NE(ReadSaveDocument(bytes.substr(0, length), "cut", read, error), SaveRefusal::None) << length;
    EXPECT_NE(ReadSaveDocument(bytes + "\n", "longer", read, error), SaveRefusal::None);
    EXPECT_NE(ReadSaveDocument(bytes + "x", "longer", read, error), SaveRefusal::None);
}

// A file with a right checksum over the given lines, as another program could write it.
std::string Signed(const std::string& body) { return body + "sha256\t" + Sha256::Hex(body) + "\n"; }

TEST(SaveDocument, RefusalsSayWhy) {
    const std::string header = "Grovanta save\tformat 1\tgame 1.0.0\texported 2027-01-03 19:22:12\n";
    std::string good = WriteSaveDocument(Sample());
    std::string tampered = good;
    // Only the case of one letter in a key changes, so the line is still well formed and the
    // checksum alone can tell.
    tampered[good.find("int.max")] = 'I';
    struct Case {
        const char* name;
        std::string bytes;
        SaveRefusal refusal;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", SaveRefusal::NotASave, "is not a Grovanta save file"},
        {"garbage", "PK\x03\x04 some zip file", SaveRefusal::NotASave, "is not a Grovanta save file"},
        {"a database", "SQLite format 3\0", SaveRefusal::NotASave, "is not a Grovanta save file"},
        {"newer", Signed("Grovanta save\tformat 2\tgame 3.1.0\texported 2030-01-01 00:00:00\nnew\tthings\n"),
         SaveRefusal::Newer, "was written by a newer Grovanta (game 3.1.0) in save format 2"},
        {"newer, other checksum", "Grovanta save\tformat 17\tgame 9\nblake3\t00\n", SaveRefusal::Newer,
         "update the game to import it"},
        {"cut short", good.substr(0, good.size() / 2), SaveRefusal::Incomplete, "is incomplete"},
        {"changed", tampered, SaveRefusal::Changed, "checksum does not match"},
        {"no checksum", header + "pref\ta\tint\t1\n", SaveRefusal::Incomplete, "is incomplete"},
        {"a key twice", Signed(header + "pref\ta\tint\t1\npref\ta\tint\t2\n"), SaveRefusal::Malformed,
         "line 3: the key 'a' comes twice"},
        {"a leading zero", Signed(header + "pref\ta\tint\t01\n"), SaveRefusal::Malformed,
         "'01' is not an int"},
        {"too big an int", Signed(header + "pref\ta\tint\t2147483648\n"), SaveRefusal::Malformed,
         "is not an int"},
        {"a float's bits", Signed(header + "pref\ta\tfloat\t14.9\t0x416e6667\n"), SaveRefusal::Malformed,
         "the float 14.9 is not 0x416e6667"},
        {"a float without bits", Signed(header + "pref\ta\tfloat\t14.9\n"), SaveRefusal::Malformed,
         "is not an int, a float or a string"},
        {"an unknown type", Signed(header + "pref\ta\tdouble\t1\n"), SaveRefusal::Malformed,
         "is not an int, a float or a string"},
        {"a bad escape", Signed(header + "pref\ta\\q\tint\t1\n"), SaveRefusal::Malformed, "a bad escape"},
        {"an unknown line", Signed(header + "board\tx\n"), SaveRefusal::Malformed,
         "not a comment, a pref or a score"},
        {"a score twice", Signed(header + "score\tb\tp\t1\tx\nscore\tb\tp\t2\ty\n"), SaveRefusal::Malformed,
         "a second score"},
        {"a header field missing", Signed("Grovanta save\tformat 1\tgame 1.0.0\n"), SaveRefusal::Malformed,
         "the first line"},
    };
    for (const Case& c : cases) {
        SaveDocument read;
        std::string error;
        EXPECT_EQ(ReadSaveDocument(c.bytes, "x.grovanta", read, error), c.refusal) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
        // rfind from position 0 can match only at the start, so the message has to open with the
        // quoted file name.
        EXPECT_EQ(error.rfind("'x.grovanta'", 0), 0u) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace grovanta::platform
