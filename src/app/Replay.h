#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Recording.h"

namespace grovanta {

// A recording as read from its file (app/Recording.h has the format).
struct Recording {
    uint64_t seed = 1;
    std::string language;
    bool adsCloseByThemselves = true;
    std::map<std::string, std::string> settings;
    std::vector<std::pair<std::string, platform::PreferenceValue>> prefs;
    platform::DateTime start;

    struct Frame {
        uint64_t number = 0;
        double dt = 0;
        platform::DateTime clock;
        std::vector<recording::InputItem> input;
        std::vector<recording::HttpItem> http;
        std::vector<recording::AnswerItem> answers;
    };
    // A frame, or a driver line run between frames.
    struct Entry {
        bool isDriverLine = false;
        std::string driverLine;
        Frame frame;
    };
    std::vector<Entry> entries;
    // The hash the recording logged when the game closed; none in a file
    // whose game never closed it (a crash, a kill).
    std::optional<std::string> endHash;
    // Why the file stops before its end (cut inside a frame or a line): the
    // frames before the cut are replayed; empty when the file is whole.
    std::string cutShort;
};

// Reads a whole recording. False with a one-line reason (which line, what is
// wrong) for a file that is not a recording, one of a version this game does
// not read, or one with a line it cannot read; a file cut short inside its
// last frame is read up to the last whole frame, and says so in cutShort.
bool ReadRecording(std::istream& in, Recording& recording, std::string& error);

// Plays a recording headless on the virtual clock, from its start state in a
// store in memory, with its frames, clock readings, input and answers; no
// request leaves the machine and no data folder is touched. The state hash
// after its last frame; `notes` gets a line for every place the replay parts
// from the recording (an answer asked for that was not recorded there).
std::string ReplayRecording(const Recording& recording, std::vector<std::string>& notes);

// --replay FILE: the hash as the last line on `out` and 0; 2 with one line on
// `err` for a file it cannot read.
int RunReplay(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace grovanta
