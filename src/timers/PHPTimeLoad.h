#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/HttpClient.h"
#include "platform/Widgets.h"

namespace grovanta {

class DailyRewardCtrl;

// A time server's answer read: the date-time it names and that text without
// the white space around it (a line may end in LF or CR LF).
struct ServerTime {
    platform::DateTime moment;
    std::string text;
};
// Nothing when the body is anything else than one date-time.
std::optional<ServerTime> ReadServerTime(std::string_view body);
// At most the first 40 bytes of a body, control characters as spaces, in
// double quotes ("..." marks a cut): how a log line shows a bad answer.
std::string QuotedAnswer(std::string_view body);

// The server clock of the daily reward: asks the time server for the time,
// compares it with the stored start of the current day, and either advances
// the ladder by one day or writes how long the player still has to wait.
// It sits on the daily reward's object.
class PHPTimeLoad : public platform::Component {
  public:
    GROVANTA_COMPONENT(PHPTimeLoad)
    using DateTime = platform::DateTime;

    static constexpr const char* kStartKey = "WEBSever_Time";
    static constexpr const char* kUrlSetting = "timeServerUrl";
    static constexpr const char* kDefaultUrl = "http://127.0.0.1:8642/Load_Time.php";
    static constexpr int64_t kDaySeconds = 86400;
    // The countdown starts at 23 h 59 min, not 24 h.
    static constexpr int64_t kCountdownSeconds = 23 * 3600 + 59 * 60;
    static constexpr double kTextDelaySeconds = 0.2;

    std::string url;
    DateTime startTime;
    std::string startTimestr;
    DateTime currentTime;
    std::string currentTimestr;
    bool ResetTimebool = false;
    platform::Label* timerText = nullptr;
    double ts = 0;  // currentTime - startTime, in seconds
    bool KeyTimer_Play = false;

    void Awake() override;
    void Start() override;

    void CurrentTimeLoad();
    void StartTime_Load();
    void DayTimerStart();
    void PopupTime_Load();
    void LoadStart();
    void RemainTimeLoad();

    // What the routines do once an answer is in, on the main thread.
    void CurrentTimeAnswered(const platform::HttpAnswer& answer);
    void StartTimeAnswered(const platform::HttpAnswer& answer);
    // The countdown text for `remaining` seconds in the language shown now.
    static std::string WaitingText(double remaining);

  private:
    platform::Routine CurrentTimeRoutine();
    platform::Routine StartTimeRoutine();
    platform::Routine RoutineTimer();
    DailyRewardCtrl* Daily() const;
    bool ServerSet() const;
    void ShowNoServer();
    // The answer's date-time and its text without the white space around it,
    // or nothing with one log line naming `what`.
    using Reading = ServerTime;
    std::optional<Reading> ReadAnswer(const platform::HttpAnswer& answer, const char* what) const;
    // Stores `text` as the start of the running day.
    void StoreStart(const std::string& text);

    // The stored start the last day check read, so the countdown can tell
    // whether a newer one has been stored since.
    std::string checkedStart_;
};

}  // namespace grovanta
