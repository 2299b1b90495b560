// The driver's standard command table (docs/driver.md).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "app/Driver.h"
#include "app/DriverTarget.h"
#include "app/GameSession.h"
#include "app/SceneDump.h"
#include "forest/TileMapCtrl.h"
#include "platform/HttpClient.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;
using Args = Driver::Args;

namespace {

// Joins the words from index `from` on with single spaces; a `from` at or past the end gives an
// empty text. Tokenize has already dropped the outer spacing, so `a   b` comes back as "a b",
// while a quoted "a   b" is one word and keeps its inner spaces.
std::string Join(const Args& args, size_t from) {
    std::string text;
    for (size_t i = from; i < args.size(); ++i) text += (i > from ? " " : "") + args[i];
    return text;
}

// `args` excludes the command's own name, so `count` is the number of words after it. On a
// mismatch the usage text is already in `answer`, and a caller can return false at once.
bool Expect(const Args& args, size_t count, const char* usage, std::string& answer) {
    if (args.size() == count) return true;
    answer = std::string("usage: ") + usage;
    return false;
}

// The count is checked before args[0] and args[1] are touched. On failure `p` may be half written,
// so callers use it only after true.
bool ReadPoint(const Args& args, const char* usage, Vec2& p, std::string& answer) {
    if (!Expect(args, 2, usage, answer)) return false;
    if (!ParseFloat(args[0], p.x) || !ParseFloat(args[1], p.y) || !std::isfinite(p.x) ||
        !std::isfinite(p.y)) {
        answer = "bad point " + args[0] + " " + args[1];
        return false;
    }
    return true;
}

// A number of seconds: finite, and not below zero where `notNegative`.
bool ReadSeconds(const std::string& text, bool notNegative, double& seconds, std::string& answer) {
    // The finite test has to stand beside the sign test: NaN compares false with `< 0` and would
    // pass as a valid wait. The comma expression stores the reason and yields false, a form used
    // throughout this table.
    if (!ParseDouble(text, seconds) || !std::isfinite(seconds) || (notNegative && seconds < 0))
        return answer = "bad seconds " + text, false;
    return true;
}

// The value of the one target a command names ("get Class.field").
bool ReadOneTarget(Driver& d, const Args& args, const char* usage, Value& value, std::string& answer) {
    // The && makes the order matter: args[0] is read only once Expect has confirmed that it
    // exists.
    return Expect(args, 1, usage, answer) && ReadTarget(d.Session().GetEngine(), args[0], value, answer);
}

bool Frames(Driver& d, const Args& args, std::string& answer) {
    int32_t n = 0;
    if (!Expect(args, 1, "frames N", answer)) return false;
    // Zero passes and is handed on as a request for no frames; a negative count is refused before
    // the session sees it.
    if (!ParseInt(args[0], n) || n < 0) return answer = "bad frame count " + args[0], false;
    d.Session().Frames(n);
    return answer = "ok", true;
}

bool Wait(Driver& d, const Args& args, std::string& answer) {
    double seconds = 0;
    // A wait can't run backwards, hence `true` for notNegative; `clock advance` passes false.
    if (!Expect(args, 1, "wait SECONDS", answer) || !ReadSeconds(args[0], true, seconds, answer))
        return false;
    d.Session().Wait(seconds);
    return answer = "ok", true;
}

// Runs a registered operation, with the words after its name passed on as text. Execute hands the
// line to NoteDriverLine before this runs, so a call that then fails has been noted too.
bool Call(Driver& d, const Args& args, std::string& answer) {
    if (args.empty()) return answer = "usage: call Class.Operation [ARG...]", false;
    Value result;
    if (!Registry::Call(d.Session().GetEngine(), args[0], Args(args.begin() + 1, args.end()), result, answer))
        return false;
    // `result` is read only after success; on failure Registry::Call was given `answer` for the
    // reason. Line breaks in a label's text need no care here, since Execute turns them into
    // spaces.
    answer = Driver::Answer(result);
    return true;
}

bool Get(Driver& d, const Args& args, std::string& answer) {
    Value value;
    if (!ReadOneTarget(d, args, "get Class.field", value, answer)) return false;
    answer = Driver::Answer(value);
    return true;
}

bool Shown(Driver& d, const Args& args, std::string& answer) {
    Value value;
    if (!ReadOneTarget(d, args, "shown Class.field", value, answer)) return false;
    // get_if yields null when the value holds another type, while a held pointer may itself be
    // null. The two tests below keep these cases apart, and the first must come before the
    // dereference in the second.
    auto* object = std::get_if<SceneObject*>(&value.v);
    if (!object) return answer = args[0] + " is not an object", false;
    if (!*object) return answer = args[0] + " is null", false;
    answer = (*object)->ActiveInHierarchy() ? "shown" : "hidden";
    return true;
}

bool Set(Driver& d, const Args& args, std::string& answer) {
    if (args.size() < 2) return answer = "usage: set Class.field VALUE", false;
    // A persistent property may write more than one key: they commit before the answer.
    auto action = d.Session().GetEngine().Action();
    // All words after the target form one value: `set Class.field two words` writes "two words".
    // Clearing a text takes a quoted "", because the size check above wants a second word.
    if (!WriteTarget(d.Session().GetEngine(), args[0], Join(args, 1), answer)) return false;
    return answer = "ok", true;
}

bool Pref(Driver& d, const Args& args, std::string& answer) {
    PreferenceStore& prefs = d.Session().Prefs();
    // Spans the whole command and ends on every return path, so it is closed before Execute calls
    // MakeDurable.
    PreferenceStore::Transaction action(prefs);
    const char* usage = "pref get KEY | pref set KEY int|float|string VALUE | pref delete KEY";
    if (args.size() == 2 && args[0] == "get") {
        auto stored = prefs.Describe(args[1]);
        answer = stored ? stored->first : "<none>";
        return true;
    }
    if (args.size() == 2 && args[0] == "delete") {
        // Nothing checks that the key exists, so deleting an absent one also answers "ok".
        prefs.DeleteKey(args[1]);
    } else if (args.size() >= 4 && args[0] == "set") {
        // Four words are the least that work: set, key, type and one word of value. For `pref set
        // title string a b` the value starts at index 3 and becomes "a b".
        const std::string& key = args[1];
        const std::string& type = args[2];
        std::string text = Join(args, 3);
        if (type == "int") {
            int32_t v = 0;
            // A value that doesn't parse returns before the setter, which leaves the stored
            // preference as it was.
            if (!ParseInt(text, v)) return answer = "bad int " + text, false;
            prefs.SetInt(key, v);
        } else if (type == "float") {
            float v = 0;
            if (!ParseFloat(text, v)) return answer = "bad float " + text, false;
            prefs.SetFloat(key, v);
        } else if (type == "string") {
            prefs.SetString(key, text);
        } else {
            return answer = "bad type " + type + " (int, float or string)", false;
        }
    } else {
        return answer = std::string("usage: ") + usage, false;
    }
    return answer = "ok", true;
}

bool Clock(Driver& d, const Args& args, std::string& answer) {
    // Null when the session has no virtual clock; both subcommands need one, so this is settled
    // before the arguments are looked at.
    VirtualDeviceClock* clock = d.Session().VirtualClock();
    if (!clock) return answer = "the device clock is the system's here", false;
    if (args.size() >= 2 && args[0] == "set") {
        // Quoted or not: "clock set 2024-05-01 09:00:00" reads the same.
        std::string text = Join(args, 1);
        auto moment = DateTime::Parse(text);
        // Parsing comes first, so a bad moment leaves the clock where it stood.
        if (!moment) return answer = "bad moment " + text + " (YYYY-MM-DD HH:MM:SS)", false;
        clock->Set(*moment);
    } else if (args.size() == 2 && args[0] == "advance") {
        double seconds = 0;
        // Negative seconds are let through here: `clock advance -60` reaches Advance as -60.
        if (!ReadSeconds(args[1], false, seconds, answer)) return false;
        clock->Advance(seconds);
    } else {
        return answer = "usage: clock set \"YYYY-MM-DD HH:MM:SS\" | clock advance SECONDS", false;
    }
    return answer = "ok", true;
}

// Pointer events go to the input queue; the next frame's snapshot takes them.
template <void (Input::*Queue)(Vec2)>
bool Pointer(Driver& d, const Args& args, std::string& answer) {
    // The queue method is a template argument, so down, move and up share this body while each
    // instantiation still has the plain signature the command table needs. The usage text names
    // all three for the same reason.
    Vec2 p;
    if (!ReadPoint(args, "down|move|up X Y", p, answer)) return false;
    (d.Session().GetEngine().GetInput().*Queue)(p);
    return answer = "ok", true;
}

// Puts the press and the release into separate steps, so one `tap` also moves the game on by two
// steps. A script that counts frames has to include them.
bool Tap(Driver& d, const Args& args, std::string& answer) {
    Vec2 p;
    if (!ReadPoint(args, "tap X Y", p, answer)) return false;
    // Used for the press alone. The release asks the session for its input again, so nothing here
    // depends on this reference outliving the step.
    Input& input = d.Session().GetEngine().GetInput();
    input.QueuePointerDown(p);
    d.Session().Step();
    // The press may have changed the scene; the release goes to the same point either way.
    d.Session().GetEngine().GetInput().QueuePointerUp(p);
    d.Session().Step();
    return answer = "ok", true;
}

// The keys the game reads: the back key, the arrows and the letters.
bool KnownKey(const std::string& name) {
    // Single characters must be lowercase letters, so "A" and "7" are refused. Longer names match
    // exactly, case included: "Left" is known, "left" is not. An empty name falls through to
    // false.
    if (name.size() == 1) return name[0] >= 'a' && name[0] <= 'z';
    for (const char* known : {"Escape", "Left", "Right", "Up", "Down"})
        if (name == known) return true;
    return false;
}

// The canvas point of the centre of board tile (X, Y) under the current
// camera; any X and Y, also off the board and off the screen.
bool TilePoint(Driver& d, const Args& args, std::string& answer) {
    Vec2 tile;
    if (!ReadPoint(args, "tile X Y", tile, answer)) return false;
    // Checked before the conversion, which works from the current camera.
    if (!Camera::Main()) return answer = "no camera shows the board", false;
    Vec2 p = TileMapCtrl::TileToCanvas(d.Session().GetEngine(), tile);
    // The answer has the "X Y" form that tap, down, move and up read, so a script can pass it
    // straight on to them.
    answer = FormatFloat(p.x) + " " + FormatFloat(p.y);
    return true;
}

// `key` presses and releases a key; `keydown` holds it until `keyup`.
bool KeyCommand(Driver& d, const Args& args, const char* usage, void (Input::*queue)(const std::string&),
                std::string& answer) {
    // The name is checked before anything is queued, so a misspelt key gives an error instead of
    // an "ok" with no effect. The member pointer picks between press-and-release, hold and
    // release.
    if (!Expect(args, 1, usage, answer)) return false;
    if (!KnownKey(args[0]))
        return answer = "unknown key " + args[0] + " (Escape, Left, Right, Up, Down, a-z)", false;
    (d.Session().GetEngine().GetInput().*queue)(args[0]);
    return answer = "ok", true;
}

bool Key(Driver& d, const Args& args, std::string& answer) {
    return KeyCommand(d, args, "key NAME", &Input::QueueKey, answer);
}
bool KeyDown(Driver& d, const Args& args, std::string& answer) {
    return KeyCommand(d, args, "keydown NAME", &Input::QueueKeyDown, answer);
}
bool KeyUp(Driver& d, const Args& args, std::string& answer) {
    return KeyCommand(d, args, "keyup NAME", &Input::QueueKeyUp, answer);
}

bool Wheel(Driver& d, const Args& args, std::string& answer) {
    float steps = 0;
    if (!Expect(args, 1, "wheel STEPS", answer)) return false;
    // Both signs and fractions are accepted; only text that isn't a finite number is refused.
    if (!ParseFloat(args[0], steps) || !std::isfinite(steps)) return answer = "bad steps " + args[0], false;
    d.Session().GetEngine().GetInput().QueueWheel(steps);
    return answer = "ok", true;
}

// Web requests answer in real time while headless frames run much faster, so
// a tool or a test that needs the answers first waits for them here; the
// frame after this one hands them to the game.
bool Http(Driver& d, const Args& args, std::string& answer) {
    const char* usage = "http wait [SECONDS] | http started";
    HttpClient& http = d.Session().Http();
    if (args.size() == 1 && args[0] == "started") return answer = std::to_string(http.Started()), true;
    if (args.empty() || args.size() > 2 || args[0] != "wait")
        return answer = std::string("usage: ") + usage, false;
    // Long enough for a request's whole timeout; never longer than a minute.
    double seconds = std::min(http.GetLimits().timeoutSeconds + 5, 60.0);
    // A given time replaces the default and isn't held to its cap. With a timeout of 10 s the
    // default is 15 s, with 90 s it is 60 s, yet `http wait 120` may wait the full 120 s.
    if (args.size() == 2 && !ReadSeconds(args[1], true, seconds, answer)) return false;
    if (!http.WaitIdle(seconds))
        return answer = std::to_string(http.InFlight()) + " requests still out after " +
                        FormatDouble(seconds) + " s",
               false;
    return answer = "ok", true;
}

bool Restart(Driver& d, const Args& args, std::string& answer) {
    // Stray words are refused before the session is touched, so `restart now` answers with the
    // usage and restarts nothing.
    if (!Expect(args, 0, "restart", answer)) return false;
    d.Session().Restart();
    return answer = "ok", true;
}

bool Scene(Driver& d, const Args& args, std::string& answer) {
    if (!Expect(args, 0, "scene", answer)) return false;
    answer = d.Session().GetEngine().SceneName();
    return true;
}

bool Screenshot(Driver& d, const Args& args, std::string& answer) {
    if (!Expect(args, 1, "screenshot FILE", answer)) return false;
    // Null until SetScreenshotRenderer has been called, so it must be tested before the call
    // below. The renderer gets `answer` as its error text, which becomes the reason when it
    // returns false.
    Driver::ScreenshotRenderer render = Driver::GetScreenshotRenderer();
    if (!render) return answer = "screenshot: this game was built without its window side", false;
    if (!render(d.Session().GetEngine(), args[0], answer)) return false;
    return answer = "ok", true;
}

// The whole live scene as text (app/SceneDump.h), so two builds of it can be compared line by line.
bool Dump(Driver& d, const Args& args, std::string& answer) {
    if (!Expect(args, 1, "dump FILE", answer)) return false;
    // Truncation empties an existing file as soon as it opens, so a dump that fails later does not
    // leave the old contents behind.
    std::ofstream file(args[0], std::ios::binary | std::ios::trunc);
    if (!file) return answer = "cannot write " + args[0] + ": " + std::strerror(errno), false;
    DumpScene(d.Session().GetEngine(), file);
    // The stream buffers its output, so a full disk may show up only when the buffer is written
    // out. Flushing before the second check lets that failure reach the answer instead of being
    // lost when the file closes.
    file.flush();
    if (!file) return answer = "cannot write " + args[0] + ": " + std::strerror(errno), false;
    return answer = "ok", true;
}

bool Quit(Driver& d, const Args& args, std::string& answer) {
    if (!Expect(args, 0, "quit", answer)) return false;
    // Sets a flag and no more: Run still writes this command's "ok", then stops before taking
    // another line, even if more input is already waiting.
    d.Finish();
    return answer = "ok", true;
}

bool Help(Driver&, const Args&, std::string& answer) {
    answer = "commands:";
    // Names come from the live table, so commands added by other modules appear too, in the map's
    // alphabetical order.
    for (auto& [name, command] : Driver::Commands()) answer += " " + name;
    return true;
}

}  // namespace

// Reached through EnsureStandard, which sets its flag before calling. AddCommand calls
// EnsureStandard again for each line below, and that flag is what keeps this from recursing
// without end. A name added twice keeps the later command.
void AddStandardDriverCommands() {
    Driver::AddCommand("frames", Frames);
    Driver::AddCommand("wait", Wait);
    Driver::AddCommand("call", Call);
    Driver::AddCommand("get", Get);
    Driver::AddCommand("shown", Shown);
    Driver::AddCommand("set", Set);
    Driver::AddCommand("pref", Pref);
    Driver::AddCommand("clock", Clock);
    // A new pointer command needs just another instantiation here, given an Input method that
    // takes a Vec2.
    Driver::AddCommand("down", Pointer<&Input::QueuePointerDown>);
    Driver::AddCommand("move", Pointer<&Input::QueuePointerMove>);
    Driver::AddCommand("up", Pointer<&Input::QueuePointerUp>);
    Driver::AddCommand("tap", Tap);
    Driver::AddCommand("key", Key);
    Driver::AddCommand("keydown", KeyDown);
    Driver::AddCommand("keyup", KeyUp);
    Driver::AddCommand("wheel", Wheel);
    Driver::AddCommand("tile", TilePoint);
    Driver::AddCommand("http", Http);
    Driver::AddCommand("restart", Restart);
    Driver::AddCommand("scene", Scene);
    Driver::AddCommand("screenshot", Screenshot);
    Driver::AddCommand("dump", Dump);
    Driver::AddCommand("quit", Quit);
    Driver::AddCommand("help", Help);
}

}  // namespace grovanta
