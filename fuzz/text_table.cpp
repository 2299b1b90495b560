// libFuzzer target for the text tables (data/text/*.toml): any text is read
// as English (every slot there) and as another language checked against the
// real English table, or refused with a DataFileError naming the file; no
// other exception, no crash.
#include "fuzz/FuzzSupport.h"
#include "platform/DataFile.h"
#include "ui/Texts.h"

using grovanta::TextTable;
using grovanta::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TextTable& english = TextTable::Of(grovanta::TextSet::English);
    const std::string_view text = grovanta::fuzz::Text(data, size);
    try {
        const TextTable table = TextTable::Parse(text, "en.toml", true);
        for (const std::string& section : table.SectionNames())
            Require(table.FindSection(section), "a listed section");
    } catch (const grovanta::platform::DataFileError& e) {
        Require(e.File() == "en.toml", "the fault names the file");
    }
    try {
        (void)TextTable::Parse(text, "ko.toml", english);
    } catch (const grovanta::platform::DataFileError& e) {
        Require(e.File() == "ko.toml", "the fault names the file");
    }
    return 0;
}
