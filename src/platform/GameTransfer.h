#pragma once

#include <string>

#include "platform/SaveDocument.h"

namespace grovanta::platform {

// What the game asks of the run that hosts it to move the whole game out and
// in: the option window's Export and Import. The run owns the store and the
// leaderboards, so only it can replace them and start the game again.
class GameTransfer {
  public:
    virtual ~GameTransfer() = default;

    // Writes the whole game as it is now into `file`; false with a reason.
    virtual bool Export(const std::string& file, std::string& error) = 0;
    // Reads and checks `file` completely, changing nothing.
    virtual SaveRefusal Check(const std::string& file, SaveDocument& document, std::string& error) = 0;
    // Checks `file` and, when it is sound, replaces the game by it once this
    // frame or command is over, then starts the game again from it.
    virtual SaveRefusal Import(const std::string& file, std::string& error) = 0;

    // How the last import went, for the game that starts after it.
    struct ImportOutcome {
        bool happened = false;
        bool done = false;
        std::string file;
        std::string backup;  // where the game before it is kept; "" when there was none
        std::string error;
    };
    // The outcome once, then nothing.
    virtual ImportOutcome TakeImportOutcome() = 0;
};

}  // namespace grovanta::platform
