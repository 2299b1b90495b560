#include "timers/PHPTimeLoad.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Settings.h"
#include "timers/DailyRewardCtrl.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

// At most this much of a bad answer goes into the log line about it.
constexpr size_t kQuotedAnswerBytes = 40;

std::string_view TrimmedWhiteSpace(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string TwoDigits(int64_t v) {
    std::string text = std::to_string(v);
    return text.size() < 2 ? "0" + text : text;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void PHPTimeLoad::Awake() { url = Settings::Get(kUrlSetting, kDefaultUrl); }

DailyRewardCtrl* PHPTimeLoad::Daily() const { return Object().GetComponent<DailyRewardCtrl>(); }

void PHPTimeLoad::Start() {
    DailyRewardCtrl* daily = Daily();
    if (daily && daily->GetDailyReward() <= DailyRewardCtrl::kLastDay) CurrentTimeLoad();
}

bool PHPTimeLoad::ServerSet() const {
    // An empty address turns the server clock off: the ladder waits, as
    // without a network, and no request is sent.
    if (url.empty()) LogFileLine("PHPTimeLoad: timeServerUrl is empty; no time is asked");
    return !url.empty();
}

void PHPTimeLoad::CurrentTimeLoad() {
    if (ServerSet())
        StartRoutine(CurrentTimeRoutine());
    else
        ShowNoServer();
}

// Without the server's time the panel cannot count down; it says why rather
// than leave a gap (today's gift can still be taken).
void PHPTimeLoad::ShowNoServer() {
    if (timerText) timerText->text = Text("daily", "noServerText");
}
void PHPTimeLoad::StartTime_Load() {
    if (ServerSet()) StartRoutine(StartTimeRoutine());
}
void PHPTimeLoad::DayTimerStart() { StartTime_Load(); }

// The waits are named, so the request they hold is released once (see Until).
Routine PHPTimeLoad::CurrentTimeRoutine() {
    std::shared_ptr<HttpRequest> request = GetEngine().Http().Get(url);
    auto answered = Until([request] { return request->Done(); });
    co_await answered;
    CurrentTimeAnswered(request->Answer());
}

Routine PHPTimeLoad::StartTimeRoutine() {
    std::shared_ptr<HttpRequest> request = GetEngine().Http().Get(url);
    auto answered = Until([request] { return request->Done(); });
    co_await answered;
    StartTimeAnswered(request->Answer());
}

std::optional<ServerTime> ReadServerTime(std::string_view body) {
    const std::string text(TrimmedWhiteSpace(body));
    if (auto moment = DateTime::Parse(text)) return ServerTime{*moment, text};
    return std::nullopt;
}

std::string QuotedAnswer(std::string_view body) {
    std::string quoted(body.substr(0, kQuotedAnswerBytes));
    for (char& c : quoted)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return "\"" + quoted + (body.size() > kQuotedAnswerBytes ? "...\"" : "\"");
}

std::optional<PHPTimeLoad::Reading> PHPTimeLoad::ReadAnswer(const HttpAnswer& answer,
                                                            const char* what) const {
    if (!answer.ok) {
        LogLine(std::string(what) + ": no time from " + url + ": " + answer.error);
        return std::nullopt;
    }
    if (auto reading = ReadServerTime(answer.body)) return reading;
    LogLine(std::string(what) + ": the answer of " + url +
            " is not a date-time: " + QuotedAnswer(answer.body));
    return std::nullopt;
}

void PHPTimeLoad::StoreStart(const std::string& text) {
    startTimestr = text;
    GetEngine().Prefs().SetString(kStartKey, startTimestr);
}

void PHPTimeLoad::CurrentTimeAnswered(const HttpAnswer& answer) {
    // A failed or unreadable answer ends the check: nothing changes until the next start.
    auto reading = ReadAnswer(answer, "CurrentTimeLoad");
    if (!reading) {
        ShowNoServer();
        return;
    }
    currentTimestr = reading->text;
    currentTime = reading->moment;
    LoadStart();
}

void PHPTimeLoad::StartTimeAnswered(const HttpAnswer& answer) {
    // Every later check reads the stored start first, so only a text that
    // parses is ever stored; a bad answer keeps the previous one.
    auto reading = ReadAnswer(answer, "StartTime_Load");
    if (!reading) return;
    StoreStart(reading->text);
    if (ResetTimebool) {
        startTime = reading->moment;
        currentTime = reading->moment;
        ResetTimebool = false;
        KeyTimer_Play = true;
        StartRoutine(RoutineTimer());
    }
    LogFileLine("StartTime_Load");
}

void PHPTimeLoad::PopupTime_Load() {
    PreferenceStore& prefs = GetEngine().Prefs();
    std::optional<DateTime> stored;
    checkedStart_.clear();
    if (prefs.HasKey(kStartKey)) {
        std::string text = prefs.GetString(kStartKey, "");
        checkedStart_ = text;
        stored = DateTime::Parse(text);
        if (stored)
            startTimestr = text;
        else
            LogLine(std::string(kStartKey) + " holds \"" + text.substr(0, kQuotedAnswerBytes) +
                    "\", not a date-time; the day starts again from the time server's answer");
    }
    if (!stored) {
        // No start yet: the device's clock stands in until the server's answer is stored.
        stored = GetEngine().Clock().Now();
        startTimestr = stored->ToText();
        StartTime_Load();
    }
    startTime = *stored;
}

void PHPTimeLoad::LoadStart() {
    PopupTime_Load();
    const bool startStored = !checkedStart_.empty() && checkedStart_ == startTimestr;
    ts = DateTime::SpanSeconds(startTime, currentTime);
    if (ts >= kDaySeconds) {
        // The server's time that found the day due is the new day's start,
        // stored with the day counter in one commit: the day cannot come
        // round again at the next start, whatever later requests answer.
        StoreStart(currentTimestr);
        DailyRewardCtrl* daily = Daily();
        if (daily) {
            daily->SetGetDailyReward(daily->GetDailyReward() + 1);
            daily->StartStep();
        }
        LogFileLine(SecondsText(ts) + " A");
        if (timerText) timerText->text = Text("daily", "newDayText");
        return;
    }
    LogFileLine(SecondsText(ts) + " B");
    if (ts < 0 && startStored) {
        // A stored start after the server's now is not the start of a day
        // that runs (a bad answer was stored, or the server's clock went
        // back): the day starts now, so one bad answer cannot hold the
        // ladder until its date comes round.
        LogLine(std::string(kStartKey) + " holds " + startTimestr + ", after the time server's " +
                currentTimestr + "; the day starts again from the time server's");
        StoreStart(currentTimestr);
        checkedStart_ = currentTimestr;
        startTime = currentTime;
        ts = 0;
    }
    KeyTimer_Play = true;
    StartRoutine(RoutineTimer());
}

void PHPTimeLoad::RemainTimeLoad() {
    KeyTimer_Play = true;
    StartRoutine(RoutineTimer());
}

Routine PHPTimeLoad::RoutineTimer() {
    if (!KeyTimer_Play) co_return;
    ts = DateTime::SpanSeconds(startTime, currentTime);
    double remaining = static_cast<double>(kCountdownSeconds) - ts;
    if (remaining <= 0) {
        LogFileLine("TimerStop");
        KeyTimer_Play = false;
        // The check runs again only when a newer start has been stored since
        // the last check read one (a day advance, a claim answered); with the
        // same start and the same server time it would come straight back here.
        std::string stored = GetEngine().Prefs().GetString(kStartKey, "");
        if (!stored.empty() && stored != checkedStart_ && DateTime::Parse(stored)) {
            LoadStart();
            co_return;
        }
        // The new-day text is up already.
        if (ts >= kDaySeconds) co_return;
        // The last minute of the day: under a minute is left and the day is not
        // due yet, so the label says 00 and 00 until the next check.
        remaining = 0;
    }
    co_await Seconds(kTextDelaySeconds);
    if (timerText) timerText->text = WaitingText(remaining);
    LogFileLine("TimerLoop");
    KeyTimer_Play = false;
}

std::string PHPTimeLoad::WaitingText(double remaining) {
    // Whole days are not shown, nor seconds: a remaining 25 h 10 min reads 01 and 10.
    const int64_t whole = static_cast<int64_t>(remaining);
    const int64_t hours = (whole / 3600) % 24;
    const int64_t minutes = (whole / 60) % 60;
    std::string text = Text("daily", "waitingText");
    ReplaceAll(text, "{0:D2}", TwoDigits(hours));
    ReplaceAll(text, "{1:D2}", TwoDigits(minutes));
    return text;
}

GROVANTA_REGISTER(PHPTimeLoad) {
    using P = PHPTimeLoad;
    r.Field("url", &P::url);
    r.Computed("startTime", [](P& p) { return Value(p.startTime.ToText()); });
    r.Field("startTimestr", &P::startTimestr);
    r.Computed("currentTime", [](P& p) { return Value(p.currentTime.ToText()); });
    r.Field("currentTimestr", &P::currentTimestr);
    r.Field("ResetTimebool", &P::ResetTimebool);
    r.Field("timerText", &P::timerText);
    r.Field("ts", &P::ts);
    r.Field("KeyTimer_Play", &P::KeyTimer_Play);
    r.Op("CurrentTimeLoad", &P::CurrentTimeLoad);
    r.Op("StartTime_Load", &P::StartTime_Load);
    r.Op("DayTimerStart", &P::DayTimerStart);
    r.Op("PopupTime_Load", &P::PopupTime_Load);
    r.Op("LoadStart", &P::LoadStart);
    r.Op("RemainTimeLoad", &P::RemainTimeLoad);
}

}  // namespace grovanta
