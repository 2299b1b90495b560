#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The option window's statistics: play time, trees planted, merges, the best
// tree, leaves earned in all, videos watched, the sliding board's and the box
// stacker's bests, and the days of the daily reward taken. It shows counters
// of every subsystem, the minigames' bests among them, so it sits with the
// minigames, the highest of them. The play time is the PlayClock's
// (ui/PlayClock.h); while the window is open its lines follow each second.
class StatisticsPanel : public platform::Component {
  public:
    GROVANTA_COMPONENT(StatisticsPanel)

    // The lines, in the order the window shows them.
    enum Line : size_t {
        PlayTime,
        TreesPlanted,
        Merges,
        BestTree,
        LeavesEarned,
        VideosWatched,
        SlideBest,
        BoxBest,
        DailyDays,
        kLineCount
    };

    platform::SceneObject* panel = nullptr;
    // The help window, opened from the same row of the option window.
    platform::SceneObject* helpPanel = nullptr;
    // One value label per line, in Line order.
    std::vector<platform::Label*> values;

    void Open();
    void Close();
    void HelpOpen();
    void HelpClose();
    // Sets the value labels whose counters changed since they were last set.
    void Refresh();

    // "H:MM:SS", hours not capped: the same in every language.
    static std::string PlayTimeText(int64_t seconds);

    void Start() override;

  private:
    platform::Routine RefreshEverySecond();
    // What each label was last set from, so an unchanged one is not set again.
    std::array<std::string, kLineCount> shownFrom_;
};

}  // namespace grovanta
