#include "platform/SystemLanguage.h"

namespace grovanta {
namespace {

// Every test runs on a device set to US English unless it says otherwise, so no
// test depends on the language of the machine it runs on.
const platform::ScopedSystemLocale kTestDevice("en_US.UTF-8");

}  // namespace
}  // namespace grovanta
