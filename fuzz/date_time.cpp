// libFuzzer target for the date-time texts the device and the time server
// store ("YYYY-MM-DD HH:MM:SS"): a text that parses names a valid moment and
// writes back as itself; seconds since 1970 come back as the same moment.
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "platform/DateTime.h"

using grovanta::fuzz::Require;
using grovanta::platform::DateTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = grovanta::fuzz::Text(data, size);
    if (auto moment = DateTime::Parse(text)) {
        Require(moment->IsValid(), "a parsed moment is valid");
        Require(moment->ToText() == text, "a parsed text writes back as itself");
        Require(DateTime::FromSeconds(moment->ToSeconds()) == *moment, "seconds name the same moment");
        Require(DateTime::SecondsBetween(*moment, moment->AddSeconds(86400)) == 86400 ||
                    moment->ToSeconds() + 86400 > DateTime::kMaxSeconds,
                "a day later is 86400 s later");
    }
    if (size >= 8) {
        int64_t seconds;
        std::memcpy(&seconds, data, sizeof seconds);
        const DateTime at = DateTime::FromSeconds(seconds);
        Require(at.IsValid() && DateTime::Parse(at.ToText()) == at,
                "any count of seconds is a moment in range");
    }
    return 0;
}
