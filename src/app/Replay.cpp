/*
 * Reads a recording back, plays it in a new game and reports the state hash it ends with.
 * RunReplay opens the file, ReadRecording checks the text line by line and builds the start state
 * and the list of frames and driver lines, and ReplayRecording feeds that list to a session in
 * file order. For a frame, the recorded answers and the clock are put in place first, then the
 * input, and then the step runs. Where the game asks for other answers than were recorded, the
 * replay goes on; the differences are gathered as notes and printed at the end.
 */
#include "app/Replay.h"

#include <charconv>
#include <deque>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/StateHash.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Value.h"

namespace grovanta {

using namespace platform;
using recording::AnswerItem;
using recording::HttpItem;
using recording::InputItem;

namespace {

// True only when the whole text is a number: "12x" and "-1" fail, and so does a value past 64
// bits.
bool ReadUnsigned(const std::string& text, uint64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The two numbers must be the last words, so a line with one word too many is refused here.
bool ReadPoint(const std::vector<std::string>& w, size_t at, Vec2& p) {
    return w.size() == at + 2 && ParseFloat(w[at], p.x) && ParseFloat(w[at + 1], p.y);
}

// One line of a frame: its input, a web answer or another answer.
bool ReadFrameLine(const std::vector<std::string>& w, Recording::Frame& frame) {
    using Kind = Input::Event::Kind;
    // The caller has made sure there is at least one word. Input lines go on to the end of the
    // function and join frame.input in file order; web and other answers go to lists of their own
    // and return early.
    const std::string& what = w[0];
    InputItem item;
    static const std::map<std::string, Kind> kPointer{
        {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
    static const std::map<std::string, Kind> kKeys{
        {"key", Kind::Key}, {"keydown", Kind::KeyDown}, {"keyup", Kind::KeyUp}};
    if (auto it = kPointer.find(what); it != kPointer.end()) {
        item.event.kind = it->second;
        if (!ReadPoint(w, 1, item.event.p)) return false;
    } else if (auto key = kKeys.find(what); key != kKeys.end()) {
        if (w.size() != 2) return false;
        item.event.kind = key->second;
        item.event.key = w[1];
    } else if (what == "wheel") {
        item.event.kind = Kind::Wheel;
        if (w.size() != 2 || !ParseFloat(w[1], item.event.amount)) return false;
    } else if (what == "touches") {
        uint64_t count = 0;
        // "touches 2 0 10 20 1 30 40" has 2 + 3 * 2 = 8 words. Counted from 0, the second finger
        // (i = 1) has its id at word 5 and its x and y at words 6 and 7.
        if (w.size() < 2 || !ReadUnsigned(w[1], count) || w.size() != 2 + 3 * count) return false;
        item.touches = true;
        for (size_t i = 0; i < count; ++i) {
            int64_t id = 0;
            Touch t;
            if (!ParseInt64(w[2 + 3 * i], id) || !ReadPoint({w[3 + 3 * i], w[4 + 3 * i]}, 0, t.position))
                return false;
            t.id = static_cast<int>(id);
            item.fingers.push_back(t);
        }
    } else if (what == "http") {
        HttpItem http;
        int64_t status = 0;
        // Seven is exact even with an empty body or error, since both are written in quotes and
        // still count as words.
        if (w.size() != 7 || !ReadUnsigned(w[1], http.serial) || !ReadUnsigned(w[2], http.poll) ||
            !ParseInt64(w[3], status) || (w[4] != "0" && w[4] != "1"))
            return false;
        http.answer.status = static_cast<int>(status);
        http.answer.ok = w[4] == "1";
        http.answer.body = w[5];
        http.answer.error = w[6];
        frame.http.push_back(std::move(http));
        return true;
    } else if (what == "answer") {
        if (w.size() != 3) return false;
        frame.answers.push_back({w[1], w[2]});
        return true;
    } else {
        return false;
    }
    frame.input.push_back(std::move(item));
    return true;
}

// The type word decides how the value is read, so the string "400" stays a string. An int outside
// 32 bits is refused, as the cast would change its value.
bool ReadPref(const std::vector<std::string>& w, Recording& r) {
    if (w.size() != 4) return false;
    PreferenceValue value;
    if (w[2] == "int") {
        int64_t i = 0;
        if (!ParseInt64(w[3], i) || i < INT32_MIN || i > INT32_MAX) return false;
        value = static_cast<int32_t>(i);
    } else if (w[2] == "float") {
        float f = 0;
        if (!ParseFloat(w[3], f)) return false;
        value = f;
    } else if (w[2] == "string") {
        value = w[3];
    } else {
        return false;
    }
    r.prefs.emplace_back(w[1], std::move(value));
    return true;
}

// The answers of the frame being replayed, handed to the game as it asks.
class ReplayAnswers : public AnswerTap {
  public:
    explicit ReplayAnswers(std::vector<std::string>& notes) : notes_(notes) {}

    // Other answers are replaced with this frame's, but web answers join those still waiting,
    // keyed by serial, because one may be taken in a later frame than the one that loads it.
    void Load(const Recording::Frame& frame) {
        frame_ = frame.number;
        for (const HttpItem& h : frame.http) http_[h.serial] = h;
        answers_.assign(frame.answers.begin(), frame.answers.end());
    }
    void EndFrame() {
        for (const AnswerItem& a : answers_)
            notes_.push_back("frame " + std::to_string(frame_) + ": the recorded " + a.kind +
                             " answer was not asked for");
        answers_.clear();
    }

    bool AnswersHttp() const override { return true; }
    // With an answer recorded at poll 3, polls 1 and 2 get nothing and poll 3 takes it; if that
    // one is missed, a later poll does. Erasing it means it is handed out once.
    std::optional<HttpAnswer> HttpAnswerAt(uint64_t serial, uint64_t poll) override {
        auto it = http_.find(serial);
        if (it == http_.end() || poll < it->second.poll) return std::nullopt;
        HttpAnswer answer = it->second.answer;
        http_.erase(it);
        return answer;
    }
    std::string Result(const std::string& kind, std::string value) override {
        // Comparing just the front keeps the recorded order. If the kind differs, the front stays
        // for the next question, and EndFrame notes it if it is still there. The game then goes on
        // with its own value.
        if (!answers_.empty() && answers_.front().kind == kind) {
            std::string recorded = answers_.front().value;
            answers_.pop_front();
            return recorded;
        }
        notes_.push_back("frame " + std::to_string(frame_) + ": the game got a " + kind +
                         " answer the recording does not have there");
        return value;
    }

  private:
    std::vector<std::string>& notes_;
    uint64_t frame_ = 0;
    std::map<uint64_t, HttpItem> http_;
    std::deque<AnswerItem> answers_;
};

}  // namespace

bool ReadRecording(std::istream& in, Recording& r, std::string& error) {
    std::vector<std::string> lines;
    bool lastLineWhole = true;
    for (std::string line; std::getline(in, line);) {
        // getline reaches the end of the file while reading a line when no line break follows it;
        // after a file that ends in a line break this stays true.
        lastLineWhole = !in.eof();
        lines.push_back(std::move(line));
    }
    // A line without its line break was cut off as it was written.
    if (!lines.empty() && !lastLineWhole) {
        lines.pop_back();
        r.cutShort = "its last line is cut off";
    }
    // `at` counts from 0, the message from 1.
    auto fault = [&](size_t at, const std::string& what) {
        error = "line " + std::to_string(at + 1) + ": " + what;
        return false;
    };
    std::vector<std::string> w;
    if (lines.empty()) return error = "an empty file, not a recording", false;
    if (!recording::SplitLine(lines[0], w, error) || w.size() != 2 || w[0] != recording::kMagic)
        return error = "not a recording of this game (it starts with something else than \"" +
                       std::string(recording::kMagic) + " VERSION\")",
               false;
    int64_t version = 0;
    if (!ParseInt64(w[1], version)) return fault(0, "a version that is not a number");
    // Checked ahead of the other lines, so a recording of another version is reported as that and
    // not as a broken line.
    if (version != recording::kVersion)
        return error = "a recording of version " + w[1] + "; this game reads version " +
                       std::to_string(recording::kVersion),
               false;
    size_t i = 1;
    bool started = false;
    // Header lines may come in any order before start, and a field without a line keeps what r
    // already held. ++i still runs after the start line, so i then stands on the first line behind
    // the header.
    for (; i < lines.size() && !started; ++i) {
        std::string why;
        if (!recording::SplitLine(lines[i], w, why)) return fault(i, why);
        if (w.empty()) return fault(i, "an empty line");
        const std::string& what = w[0];
        bool ok = true;
        if (what == "seed") {
            ok = w.size() == 2 && ReadUnsigned(w[1], r.seed);
        } else if (what == "language") {
            ok = w.size() == 2;
            if (ok) r.language = w[1];
        } else if (what == "ads-close-by-themselves") {
            ok = w.size() == 2 && (w[1] == "0" || w[1] == "1");
            r.adsCloseByThemselves = ok && w[1] == "1";
        } else if (what == "setting") {
            ok = w.size() == 3;
            if (ok) r.settings[w[1]] = w[2];
        } else if (what == "pref") {
            ok = ReadPref(w, r);
        } else if (what == "start") {
            std::optional<DateTime> start = w.size() == 2 ? recording::ParseClock(w[1]) : std::nullopt;
            ok = start.has_value();
            if (ok) r.start = *start;
            started = true;
        } else {
            return fault(i, "an unknown start line \"" + what + "\"");
        }
        if (!ok) return fault(i, "a " + what + " line that cannot be read");
    }
    if (!started) return error = "the recording ends before its start state is whole", false;
    uint64_t lastFrame = 0;
    for (; i < lines.size(); ++i) {
        std::string why;
        if (!recording::SplitLine(lines[i], w, why)) return fault(i, why);
        if (w.empty()) return fault(i, "an empty line");
        if (r.endHash) return fault(i, "a line after the end");
        if (w[0] == "end") {
            if (w.size() != 2) return fault(i, "an end line that cannot be read");
            r.endHash = w[1];
        } else if (w[0] == "driver") {
            if (w.size() != 2) return fault(i, "a driver line that cannot be read");
            Recording::Entry entry;
            entry.isDriverLine = true;
            entry.driverLine = w[1];
            r.entries.push_back(std::move(entry));
        } else if (w[0] == "frame") {
            Recording::Entry entry;
            Recording::Frame& f = entry.frame;
            uint64_t count = 0;
            std::optional<DateTime> clock = w.size() == 5 ? recording::ParseClock(w[3]) : std::nullopt;
            // !(f.dt > 0) refuses zero, negative lengths and also NaN, which a test for f.dt <= 0
            // would let through.
            if (!clock || !ReadUnsigned(w[1], f.number) || !ParseDouble(w[2], f.dt) || !(f.dt > 0) ||
                !ReadUnsigned(w[4], count))
                return fault(i, "a frame line that cannot be read");
            // The first frame must be number 1; a gap or a repeat is a fault.
            if (f.number != lastFrame + 1)
                return fault(i, "frame " + w[1] + " follows frame " + std::to_string(lastFrame));
            f.clock = *clock;
            // With 10 lines and the head at i = 7, two lines are left, so a count of 3 means that
            // the writing broke off. The partial frame is dropped, and reading still succeeds with
            // what came before it.
            if (lines.size() - i - 1 < count) {
                r.cutShort = "it ends inside frame " + w[1];
                break;
            }
            for (uint64_t k = 0; k < count; ++k) {
                // Moves the outer loop's i along and leaves it on the frame's last line. The split
                // below overwrites w, so the message must take the frame number from f.
                ++i;
                if (!recording::SplitLine(lines[i], w, why)) return fault(i, why);
                if (w.empty() || !ReadFrameLine(w, f))
                    return fault(i, "a line of frame " + std::to_string(f.number) + " that cannot be read");
            }
            lastFrame = f.number;
            r.entries.push_back(std::move(entry));
        } else {
            return fault(i, "an unknown line \"" + w[0] + "\"");
        }
    }
    return true;
}

std::string ReplayRecording(const Recording& r, std::vector<std::string>& notes) {
    auto store = std::make_unique<MemoryPreferenceStore>();
    for (const auto& [key, value] : r.prefs) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            store->SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store->SetFloat(key, *f);
        else
            store->SetString(key, std::get<std::string>(value));
    }
    // Declared before the session, which gets its address through the config, and so destroyed
    // after it.
    ReplayAnswers answers(notes);
    GameSession::Config config;
    config.seed = r.seed;
    config.virtualStart = r.start;
    config.language = r.language;
    config.settings = r.settings;
    config.adsCloseByThemselves = r.adsCloseByThemselves;
    config.answers = &answers;
    GameSession session(std::move(store), std::move(config));
    Driver driver(session);
    for (const Recording::Entry& entry : r.entries) {
        if (entry.isDriverLine) {
            driver.Execute(entry.driverLine);
            continue;
        }
        const Recording::Frame& frame = entry.frame;
        // Must come before the step, in which the game asks for these answers; EndFrame after it
        // notes those left over.
        answers.Load(frame);
        // A window's clock runs by itself; a headless one already reads the same.
        if (VirtualDeviceClock* clock = session.VirtualClock(); clock && !(clock->Now() == frame.clock))
            clock->Set(frame.clock);
        Input& input = session.GetEngine().GetInput();
        for (const InputItem& item : frame.input) {
            if (item.touches)
                input.SetTouches(item.fingers);
            else
                input.Queue(item.event);
        }
        // The recorded length, not a measured one, so the game's time advances by the same amounts
        // as it did then.
        session.Step(frame.dt);
        answers.EndFrame();
    }
    return HashText(StateHash(session));
}

// Returns 2 when the file cannot be opened or read as a recording, and 0 once the replay has run,
// even when notes or a different hash were reported.
int RunReplay(const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "grovanta: cannot read the recording " << path << "\n";
        return 2;
    }
    Recording recording;
    std::string error;
    if (!ReadRecording(file, recording, error)) {
        err << "grovanta: " << path << ": " << error << "\n";
        return 2;
    }
    if (!recording.cutShort.empty()) {
        // Stays 0 when not one whole frame was read.
        uint64_t lastFrame = 0;
        for (const Recording::Entry& entry : recording.entries)
            if (!entry.isDriverLine) lastFrame = entry.frame.number;
        err << "grovanta: " << path << " is cut short (" << recording.cutShort
            << "); replaying it up to its last whole frame, " << lastFrame << "\n";
    }
    std::vector<std::string> notes;
    std::string hash;
    {
        // The game's own log lines were the recording's; the replay says only where it parts from it.
        const bool quiet = Log::SetQuiet(true);
        hash = ReplayRecording(recording, notes);
        Log::SetQuiet(quiet);
    }
    for (const std::string& note : notes) err << "grovanta: replay: " << note << "\n";
    // A recording without an end line, such as a crash leaves, has no hash to compare with.
    if (recording.endHash && *recording.endHash != hash)
        err << "grovanta: replay: the recording closed with state hash " << *recording.endHash
            << ", this replay ends with " << hash << "\n";
    // The hash goes alone to `out` and the remarks to `err`, so a script can read it without
    // sorting them apart.
    out << hash << "\n" << std::flush;
    return 0;
}

}  // namespace grovanta
