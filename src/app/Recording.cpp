/*
 * Turns a running game into the lines of a recording, and holds the quoting, splitting and clock
 * conversions that reading one back needs too. The recorder gathers queued input and outside
 * answers as text in two lists; when a step begins they are joined into the lines of that frame,
 * and when it ends they go to the file behind a head line that counts them. Starting must come
 * first, to write the header, then Started, to hook the input, and after that BeforeStep and
 * AfterStep in pairs. Finish ends the text with the state hash.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "app/StateHash.h"
#include "platform/Engine.h"
#include "platform/GameServicesClient.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveFolder.h"
#include "platform/SystemLanguage.h"
#include "platform/Value.h"
#include "ui/SaveTransferCtrl.h"

namespace grovanta {

using namespace platform;

namespace recording {

// A line break becomes \x0a, so a text of several lines still fills one line of the file; a tab,
// byte 9, becomes \x09 (9 >> 4 is 0, 9 & 15 is 9). Bytes from 0x80 up pass unchanged, which keeps
// UTF-8 text readable.
std::string Quote(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and be taken for a control
        // byte below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace {

// Gives -1 for a character that is no hex digit; SplitLine tests for it before computing with the
// value. Capitals are read too, though Quote writes small letters.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string FloatText(float value) {
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back to the same float,
    // whatever the locale. It adds no closing zero byte, so the string ends at result.ptr.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

const char* KindWord(Input::Event::Kind kind) {
    switch (kind) {
        case Input::Event::Kind::Down:
            return "down";
        case Input::Event::Kind::Move:
            return "move";
        case Input::Event::Kind::Up:
            return "up";
        case Input::Event::Kind::Key:
            return "key";
        case Input::Event::Kind::KeyDown:
            return "keydown";
        case Input::Event::Kind::KeyUp:
            return "keyup";
        case Input::Event::Kind::Wheel:
            return "wheel";
    }
    return "?";
}

}  // namespace

// Runs of spaces give no empty word, but a quoted empty text does, so the number of words in a
// line does not change when a body or an error is empty. On failure `words` holds those before the
// fault.
bool SplitLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ') word += line[i++];
            words.push_back(std::move(word));
            continue;
        }
        ++i;
        for (;;) {
            if (i >= line.size()) return error = "a text without its closing quote", false;
            const char c = line[i++];
            if (c == '"') break;
            if (c != '\\') {
                word += c;
                continue;
            }
            if (i >= line.size()) return error = "a text without its closing quote", false;
            const char e = line[i++];
            if (e == '\\' || e == '"') {
                word += e;
            } else if (e == 'x' && i + 1 < line.size() && HexDigit(line[i]) >= 0 &&
                       HexDigit(line[i + 1]) >= 0) {
                // \x41 gives 4 * 16 + 1 = 65, the letter A. The test above has made sure of both
                // digits, and i stands on the first.
                word += static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1]));
                i += 2;
            } else {
                return error = std::string("a bad escape \\") + e, false;
            }
        }
        if (i < line.size() && line[i] != ' ') return error = "a word run on after a closing quote", false;
        words.push_back(std::move(word));
    }
    return true;
}

std::string ClockText(const DateTime& moment) {
    char text[48];
    // %07d keeps the leading zeros of the ticks: tick 5 is written .0000005. ParseClock relies on
    // the fixed width.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", moment.year, moment.month,
                  moment.day, moment.hour, moment.minute, moment.second, static_cast<int>(moment.tick));
    return text;
}

std::optional<DateTime> ParseClock(const std::string& text) {
    // 2024-12-24T10:00:00.0000000: the date-time text, then the 100 ns ticks.
    if (text.size() != 27 || text[10] != 'T' || text[19] != '.') return std::nullopt;
    // Characters 0 to 9 are the date and 11 to 18 the time; the T between them becomes a space.
    std::optional<DateTime> moment = DateTime::Parse(text.substr(0, 10) + " " + text.substr(11, 8));
    if (!moment) return std::nullopt;
    int64_t tick = 0;
    if (!ParseInt64(text.substr(20), tick) || tick < 0 || tick >= DateTime::kTicksPerSecond)
        return std::nullopt;
    moment->tick = static_cast<int32_t>(tick);
    return moment;
}

std::string InputLine(const InputItem& item) {
    if (item.touches) {
        // The count comes first, then id, x and y of each finger, so two fingers make 2 + 3 * 2 =
        // 8 words. An empty list gives "touches 0".
        std::string line = "touches " + std::to_string(item.fingers.size());
        for (const Touch& t : item.fingers) {
            line += ' ';
            line += std::to_string(t.id);
            line += ' ';
            line += FloatText(t.position.x);
            line += ' ';
            line += FloatText(t.position.y);
        }
        return line;
    }
    const Input::Event& e = item.event;
    std::string line = KindWord(e.kind);
    switch (e.kind) {
        case Input::Event::Kind::Down:
        case Input::Event::Kind::Move:
        case Input::Event::Kind::Up:
            return line + " " + FloatText(e.p.x) + " " + FloatText(e.p.y);
        case Input::Event::Kind::Key:
        case Input::Event::Kind::KeyDown:
        case Input::Event::Kind::KeyUp:
            return line + " " + Quote(e.key);
        case Input::Event::Kind::Wheel:
            return line + " " + FloatText(e.amount);
    }
    return line;
}

std::string HttpLine(const HttpItem& item) {
    return "http " + std::to_string(item.serial) + " " + std::to_string(item.poll) + " " +
           std::to_string(item.answer.status) + " " + (item.answer.ok ? "1" : "0") + " " +
           Quote(item.answer.body) + " " + Quote(item.answer.error);
}

}  // namespace recording

std::unique_ptr<Recorder> Recorder::Open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<Recorder>(new Recorder(file, path));
}

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
}

void Recorder::Write(const std::string& text) {
    if (failed_ || !file_) return;
    // The flush counts as part of the write, since a full disk may show up there first. One
    // failure sets failed_ for good, so no later text lands behind a gap.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        failed_ = true;
        LogLine("recording: cannot write " + path_ + " (" + std::strerror(errno) +
                "); the recording stops here, the game goes on");
    }
}

void Recorder::Starting(GameSession& session) {
    // What was queued on the input of a game that restarts goes with it.
    input_.clear();
    // A restart comes through here again; the file keeps its one header, and the frame numbers go
    // on counting.
    if (headerWritten_) return;
    headerWritten_ = true;
    using recording::Quote;
    const GameSession::Config& config = session.GetConfig();
    std::string head = std::string(recording::kMagic) + " " + std::to_string(recording::kVersion) + "\n";
    head += "seed " + std::to_string(config.seed) + "\n";
    // The language the device had, so a replay elsewhere starts in the same one.
    head += "language " + Quote(config.language.empty() ? SystemLocale() : config.language) + "\n";
    head += std::string("ads-close-by-themselves ") + (config.adsCloseByThemselves ? "1" : "0") + "\n";
    // A copy, so the session's own settings stay as they are; emplace below fills in a value where
    // the key is not set yet.
    std::map<std::string, std::string> settings = config.settings;
    // The player's name comes from the desktop account when unset: a replay on
    // another account must show the same one.
    settings.emplace("playerName", GameServicesClient::DesktopUserName());
    // So is the documents folder the option window shows, from the home folder.
    settings.emplace(SaveTransferCtrl::kFolderSetting, SaveFolder::DocumentsFolder(""));
    for (const auto& [key, value] : settings) head += "setting " + Quote(key) + " " + Quote(value) + "\n";
    std::vector<std::pair<std::string, PreferenceValue>> prefs(session.Prefs().Values().All().begin(),
                                                               session.Prefs().Values().All().end());
    // Sorted by key, so two recordings of the same stored values can be compared line by line.
    std::sort(prefs.begin(), prefs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, value] : prefs) {
        const PreferenceType type = TypeOf(value);
        const std::string text = ValueText(value);
        head += "pref " + Quote(key) + " " + TypeName(type) + " " +
                (type == PreferenceType::String ? Quote(text) : text) + "\n";
    }
    // Must be the last header line: ReadRecording ends the header at it and expects frames, driver
    // lines or the end after it.
    head += "start " + recording::ClockText(session.Clock().Now()) + "\n";
    Write(head);
}

void Recorder::Started(GameSession& session) {
    // The hooks hold this recorder's address, so they must not fire once it is destroyed. Both add
    // to one list, which keeps touches and events in the order they came.
    Input& input = session.GetEngine().GetInput();
    input.onQueued = [this](const Input::Event& event) {
        recording::InputItem item;
        item.event = event;
        input_.push_back(recording::InputLine(item));
    };
    input.onTouches = [this](const std::vector<Touch>& fingers) {
        recording::InputItem item;
        item.touches = true;
        item.fingers = fingers;
        input_.push_back(recording::InputLine(item));
    };
}

void Recorder::BeforeStep(GameSession& session, double dt) {
    ++frames_;
    frameHead_ = "frame " + std::to_string(frames_) + " " + FormatDouble(dt) + " " +
                 recording::ClockText(session.Clock().Now());
    // Answers that came between frames (a restart's) go with this one, after its input.
    std::vector<std::string> between = std::move(frameLines_);
    frameLines_ = std::move(input_);
    input_.clear();
    frameLines_.insert(frameLines_.end(), between.begin(), between.end());
}

void Recorder::AfterStep(GameSession&) {
    // The count is not known before the step has run, as answers are added during it: one press
    // and one web answer make 2.
    std::string block = frameHead_ + " " + std::to_string(frameLines_.size()) + "\n";
    for (const std::string& line : frameLines_) block += line + "\n";
    frameLines_.clear();
    // One write a frame: a crash leaves whole frames, and at worst one cut short.
    Write(block);
}

void Recorder::DriverLine(GameSession&, const std::string& line) {
    // Written at once, so it stands ahead of input that is still waiting for the next frame.
    Write("driver " + recording::Quote(line) + "\n");
}

void Recorder::HttpTaken(uint64_t serial, uint64_t poll, const HttpAnswer& answer) {
    // During a step this joins the running frame; between steps it waits until BeforeStep puts it
    // behind the next frame's input.
    frameLines_.push_back(recording::HttpLine({serial, poll, answer}));
}

std::string Recorder::Result(const std::string& kind, std::string value) {
    // The kind is written without quotes, so it must hold no space: ReadFrameLine wants exactly
    // three words. The value goes back to the game unchanged.
    frameLines_.push_back("answer " + kind + " " + recording::Quote(value));
    return value;
}

std::string Recorder::Finish(GameSession& session) {
    const std::string hash = HashText(StateHash(session));
    Write("end " + hash + "\n");
    LogLine("state hash: " + hash + " (recorded in " + path_ + ")");
    return hash;
}

}  // namespace grovanta
