#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Registry.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// What every key refill timer shares: the start of its refill interval on
// the device clock, kept in the store as "yyyy-MM-dd HH:mm:ss" text, and the
// time since then at the last check. Keys come back for that time, also for
// the time the game was closed.
class RefillTimer : public platform::Component {
  public:
    platform::DateTime startTime;
    std::string startTimestr;
    // Device now minus startTime at the last check, in seconds with their
    // fraction (the stored start is a whole second, the clock is not);
    // negative when the device clock was set back.
    double ts = 0;
    // An interval is running (keys below the cap); the countdown goes on while it is.
    bool KeyTimer_Play = false;

    // A new interval starts now.
    void DayCheck();
    // Reads the stored start. Text that is not a moment is logged and a new
    // interval starts now, so no keys come of it.
    void Time_Load();

    // The key the start text is stored under.
    virtual std::string StartKey() const = 0;
    // The refill check: keys for the time since the start, and a new interval if any came.
    virtual void RefilKey() = 0;
    // The countdown (of the timers that show one): once a second while an
    // interval runs, the time left of it; when none is left the interval
    // ends and the refill check runs. One countdown at a time.
    void RoutineTimer();

    void OnDisable() override { countdown_ = false; }

  protected:
    // Seconds from startTime to the device's now, with their fraction.
    double SinceStart();
    // A diagnostic line, prefixed with the class.
    void Log(const std::string& text) const;
    // Said after every DayCheck ("TimerReset" for some).
    virtual void AfterDayCheck() {}
    // The tutorial has ended: the glows on the activity buttons may show.
    bool TutorialEnded();
    static void Show(platform::SceneObject* o, bool shown) {
        if (o) o->SetActive(shown);
    }
    static void SetText(platform::Label* label, const std::string& text) {
        if (label && label->text != text) label->text = text;
    }
    // What the countdown counts down from the start, where it shows the time
    // left, and when the keys are full so it may stop.
    virtual double CountdownSeconds() const { return 0; }
    virtual void ShowCountdown(const std::string&) {}
    virtual bool KeysFull() const { return true; }

  private:
    platform::Routine Countdown();
    bool countdown_ = false;
    std::string futureLogged_;  // the start text last said to lie ahead
};

// DayCheck, Time_Load and the fields above, for every timer's registration.
void RegisterBase(platform::ClassBuilder<RefillTimer>& r);

// "{0:D2}:{1:D2}:{2:D2}" of the whole hours, minutes and seconds of a span:
// whole days are not shown, so 25 h reads "01:00:00", and a part of a second
// is not rounded up, so 86399.5 s reads "23:59:59".
std::string CountdownText(double seconds);

}  // namespace grovanta
