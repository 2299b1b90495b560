/*
 * Keeps the start of a refill interval as text in the preference store and measures the device
 * clock against it. A subclass supplies the store key, the interval length and the refill check,
 * and this base runs the once-a-second countdown between them. KeyTimer_Play lets the countdown go
 * on, while countdown_ keeps a second one from starting.
 */
#include "timers/RefillTimer.h"

#include <cstdio>

#include "economy/GM.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace grovanta {

void RefillTimer::DayCheck() {
    platform::Engine& engine = GetEngine();
    startTime = engine.Clock().Now();
    startTimestr = startTime.ToText();
    engine.Prefs().SetString(StartKey(), startTimestr);
    AfterDayCheck();
}

void RefillTimer::Time_Load() {
    const std::string key = StartKey();
    startTimestr = GetEngine().Prefs().GetString(key, "");
    if (auto moment = platform::DateTime::Parse(startTimestr)) {
        startTime = *moment;
        return;
    }
    platform::LogLine(std::string(ClassName()) + ": \"" + key + "\" holds \"" + startTimestr +
                      "\", not a date-time; a new interval starts now");
    // DayCheck overwrites the unreadable text, so the next load parses and the line above is not
    // logged again.
    DayCheck();
}

double RefillTimer::SinceStart() {
    const double seconds = platform::DateTime::SpanSeconds(startTime, GetEngine().Clock().Now());
    // Said once per start text, not at every tick of the countdown.
    if (seconds < 0 && futureLogged_ != startTimestr) {
        futureLogged_ = startTimestr;
        platform::LogLine(std::string(ClassName()) + ": the interval began " +
                          platform::SecondsText(-seconds) +
                          " s from now (the device clock went back); no keys until it has passed");
    }
    return seconds;
}

void RefillTimer::Log(const std::string& text) const {
    platform::LogFileLine(std::string(ClassName()) + ": " + text);
}

bool RefillTimer::TutorialEnded() {
    if (GM* gm = GetEngine().FindComponent<GM>()) return gm->TutoCheck() == 1;
    return false;
}

void RefillTimer::RoutineTimer() {
    if (countdown_) return;
    countdown_ = true;
    StartRoutine(Countdown());
}

platform::Routine RefillTimer::Countdown() {
    while (KeyTimer_Play) {
        ts = SinceStart();
        // A clock set back makes ts negative and lengthens the wait: with 1800 s and ts at -60,
        // 1860 s remain.
        const double remaining = CountdownSeconds() - ts;
        if (remaining <= 0) {
            Log("TimerStop");
            KeyTimer_Play = false;
            // Cleared before RefilKey, because a RoutineTimer call made from there returns at once
            // while countdown_ is still set.
            countdown_ = false;
            RefilKey();
            co_return;
        }
        ShowCountdown(CountdownText(remaining));
        co_await platform::Seconds(1);
        // A video refilled the keys meanwhile.
        if (KeysFull()) break;
    }
    countdown_ = false;
}

std::string CountdownText(double seconds) {
    // The whole seconds of the span, toward zero, as a time span's components are.
    const int64_t inDay = static_cast<int64_t>(seconds) % 86400;
    char text[16];
    // For 90061.7 s, inDay is 3661, which prints as "01:01:01".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return text;
}

GROVANTA_REGISTER_BASE(RefillTimer) {
    r.Op("DayCheck", &RefillTimer::DayCheck);
    r.Op("Time_Load", &RefillTimer::Time_Load);
    r.Field("startTimestr", &RefillTimer::startTimestr);
    // Shown through ToText, the same form DayCheck stores.
    r.Computed("startTime", [](RefillTimer& t) { return platform::Value(t.startTime.ToText()); });
    r.Computed("ts", [](RefillTimer& t) { return platform::Value(t.ts); });
    r.Field("KeyTimer_Play", &RefillTimer::KeyTimer_Play);
}

}  // namespace grovanta
