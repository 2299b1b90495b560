// libFuzzer target for the reader of exported games (".grovanta" files): any
// bytes are read or refused with a one-line reason, without a crash; the
// same bytes given a right checksum reach the line reader; and what reads
// writes again to the same bytes and reads back the same game.
#include "fuzz/FuzzSupport.h"
#include "platform/SaveDocument.h"
#include "platform/Sha256.h"

using namespace grovanta::platform;
using grovanta::fuzz::Require;

namespace {

void Check(std::string_view bytes) {
    SaveDocument document;
    std::string error;
    const SaveRefusal refusal = ReadSaveDocument(bytes, "fuzz", document, error);
    Require((refusal == SaveRefusal::None) == error.empty(), "a refusal has a reason, a read none");
    Require(error.find('\n') == std::string::npos, "the reason is one line");
    if (refusal != SaveRefusal::None) return;
    const std::string written = WriteSaveDocument(document);
    SaveDocument again;
    Require(ReadSaveDocument(written, "again", again, error) == SaveRefusal::None, "what reads is written readable");
    Require(WriteSaveDocument(again) == written, "and reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = grovanta::fuzz::Text(data, size);
    Check(text);
    // Past the checksum: the input signed as the game signs its files.
    std::string body(text);
    if (!body.empty() && body.back() != '\n') body += '\n';
    Check(body + "sha256\t" + Sha256::Hex(body) + "\n");
    return 0;
}
