// libFuzzer target for the time server's answer (any body of up to 64 KB, as
// the web client caps it): it reads as one date-time or as nothing, and the
// log's quote of it is short and on one line.
#include "fuzz/FuzzSupport.h"
#include "timers/PHPTimeLoad.h"

using grovanta::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = grovanta::fuzz::Text(data, size);
    if (auto time = grovanta::ReadServerTime(body)) {
        Require(time->moment.IsValid() && time->moment.ToText() == time->text, "the text is the moment");
        Require(body.find(time->text) != std::string_view::npos, "the text comes from the body");
    }
    const std::string quoted = grovanta::QuotedAnswer(body);
    Require(quoted.size() <= 40 + 5, "the quote is short");
    for (char c : quoted) Require(static_cast<unsigned char>(c) >= 0x20, "the quote is one line");
    return 0;
}
