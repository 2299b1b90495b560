#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "platform/AnswerTap.h"
#include "platform/DateTime.h"
#include "platform/HttpClient.h"
#include "platform/Input.h"
#include "platform/PreferenceCache.h"

namespace grovanta {

// A recording of a game, as `--record FILE` writes it and `--replay FILE`
// plays it: versioned, line-based text, one thing a line, so a bug report
// can attach it and a person can read and diff it.
//
//   grovanta-recording 1
//   seed 20241224
//   language "en"
//   ads-close-by-themselves 1
//   setting "timeServerUrl" "http://127.0.0.1:8642/Load_Time.php"
//   pref "DiaCount_" int 400
//   pref "Gold" string "50000000"
//   start 2024-12-24T10:00:00.0000000
//   frame 1 0.016666666666666666 2024-12-24T10:00:00.0000000 2
//   down 360 765
//   http 1 1 200 1 "2024-12-24 10:00:00" ""
//   driver "call UpgradeButton[0].PurchaseUpgrade"
//   end 6a1f0c2e9d4b7788
//
// The header gives the seed, the run's language and settings, and every
// stored key with its type and value at the start; `start` is the device
// clock when the game was built. Then, in order, every frame (its number,
// its length in seconds, the device clock's reading in it, and how many
// lines of it follow: the input queued for it, then the answers from outside
// that arrived in it) and every driver line that changed the game between
// frames. `end` gives the state hash when the game closed. Texts are in
// double quotes with \\, \" and \xNN for control bytes; numbers are written
// so they read back to the same bits.
namespace recording {

constexpr int kVersion = 1;
constexpr const char* kMagic = "grovanta-recording";

std::string Quote(const std::string& text);
// The words of a line: bare words split at spaces, quoted ones unescaped.
// False with a reason for an unterminated quote or a bad escape.
bool SplitLine(const std::string& line, std::vector<std::string>& words, std::string& error);
std::string ClockText(const platform::DateTime& moment);
std::optional<platform::DateTime> ParseClock(const std::string& text);

// One thing queued on the input before a frame.
struct InputItem {
    bool touches = false;
    platform::Input::Event event{platform::Input::Event::Kind::Down, {}, {}, 0};
    std::vector<platform::Touch> fingers;
};
std::string InputLine(const InputItem& item);

struct HttpItem {
    uint64_t serial = 0;
    uint64_t poll = 0;
    platform::HttpAnswer answer;
};
std::string HttpLine(const HttpItem& item);

struct AnswerItem {
    std::string kind;
    std::string value;
};

}  // namespace recording

// Writes the recording of the session it watches: the start state at the
// first start, then every frame as it ends, each flushed at once, so a game
// that crashes leaves a file that replays up to its last whole frame.
class Recorder : public SessionObserver, public platform::AnswerTap {
  public:
    // Null with a reason when the file cannot be made.
    static std::unique_ptr<Recorder> Open(const std::string& path, std::string& error);
    ~Recorder() override;

    // The game closes: writes the state hash at the end of the file and logs
    // it ("state hash: …"), and returns it.
    std::string Finish(GameSession& session);

    void Starting(GameSession& session) override;
    void Started(GameSession& session) override;
    void BeforeStep(GameSession& session, double dt) override;
    void AfterStep(GameSession& session) override;
    void DriverLine(GameSession& session, const std::string& line) override;
    void HttpTaken(uint64_t serial, uint64_t poll, const platform::HttpAnswer& answer) override;
    std::string Result(const std::string& kind, std::string value) override;

  private:
    Recorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    // Writes and flushes; a file that refuses is said once and no more is written.
    void Write(const std::string& text);

    std::FILE* file_;
    std::string path_;
    bool failed_ = false;
    bool headerWritten_ = false;
    uint64_t frames_ = 0;
    // Queued since the last frame: the next frame's input.
    std::vector<std::string> input_;
    // The frame running now, written when it ends.
    std::string frameHead_;
    std::vector<std::string> frameLines_;
};

}  // namespace grovanta
