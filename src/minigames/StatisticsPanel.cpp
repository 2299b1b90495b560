/*
 * Fills the labels of the statistics window from the stored counters, the tree data and the
 * minigames' bests. Refresh first builds a source string for every line, then formats and sets
 * just the labels whose source differs from the one remembered in shownFrom_. Open calls it at
 * once, and the routine begun in Start calls it again each second while the window shows.
 */
#include "minigames/StatisticsPanel.h"

#include <algorithm>

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "core/Statistics.h"
#include "minigames/boxstacker/BoxGameController.h"
#include "minigames/boxstacker/DiaMiniCtrl.h"
#include "minigames/boxstacker/StoredScore.h"
#include "minigames/slidingtile/RB_PlayerState.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/Texts.h"

namespace grovanta {

using platform::PreferenceStore;

namespace {

// A negative count is shown as zero.
std::string Amount(int64_t count) {
    return BigIntegerCtrl_global::Format(std::to_string(std::max<int64_t>(0, count)));
}

}  // namespace

// Splits the seconds into three parts: 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, so
// "1:02:05". A negative time reads "0:00:00".
std::string StatisticsPanel::PlayTimeText(int64_t seconds) {
    seconds = std::max<int64_t>(0, seconds);
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds / 60 % 60;
    const int64_t rest = seconds % 60;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "0" + text.
    std::string text = std::to_string(hours);
    for (int64_t part : {minutes, rest}) {
        // Minutes and seconds below ten get a leading zero; the hours do not.
        text += part < 10 ? ":0" : ":";
        text += std::to_string(part);
    }
    return text;
}

void StatisticsPanel::Start() { StartRoutine(RefreshEverySecond()); }

// The counters that run on by themselves (play time, leaves) change at most
// once a second; the window looks at them that often, and only while open.
platform::Routine StatisticsPanel::RefreshEverySecond() {
    while (true) {
        // The wait comes first because Open has already refreshed the window by itself.
        co_await platform::Seconds(1);
        if (panel && panel->ActiveInHierarchy()) Refresh();
    }
}

void StatisticsPanel::Open() {
    if (!panel) return;
    panel->SetActive(true);
    Refresh();
}

void StatisticsPanel::Close() {
    if (panel) panel->SetActive(false);
}

void StatisticsPanel::HelpOpen() {
    if (helpPanel) helpPanel->SetActive(true);
}

void StatisticsPanel::HelpClose() {
    if (helpPanel) helpPanel->SetActive(false);
}

void StatisticsPanel::Refresh() {
    PreferenceStore& prefs = GetEngine().Prefs();
    DataController* data = DataController::Of(GetEngine());
    // Held at 1 or more because the tree's name is looked up at level − 1; level 0 would turn into
    // a huge index.
    const int32_t bestTree = data ? std::max(1, data->TreeLevelInt()) : 1;
    const auto* slide = slidingtile::RB_PlayerState::Instance();
    // Two stores hold a box score, and the higher of them is shown.
    const int32_t boxBest = std::max(ReadStoredScore(prefs, BoxGameController::kBestScoreKey),
                                     ReadStoredScore(prefs, DiaMiniCtrl::kBestScoreKey));
    const std::string language = std::to_string(static_cast<int>(ActiveTextSet()));
    // The source of each line: a label is set only when its source changed.
    std::array<std::string, kLineCount> from;
    from[PlayTime] = std::to_string(prefs.GetInt(stats::kPlaySeconds, 0));
    from[TreesPlanted] = std::to_string(prefs.GetInt(stats::kTreesPlanted, 0));
    from[Merges] = std::to_string(prefs.GetInt(stats::kMerges, 0));
    // The language is part of the source, since this line contains translated text: a change of
    // language alone must set the label again.
    from[BestTree] = language + ":" + std::to_string(bestTree);
    from[LeavesEarned] = data ? data->LeavesEarnedText() : "0";
    from[VideosWatched] = std::to_string(prefs.GetInt(stats::kVideosWatched, 0));
    from[SlideBest] = std::to_string(slide ? static_cast<int64_t>(slide->Best()) : 0);
    from[BoxBest] = std::to_string(boxBest);
    from[DailyDays] = std::to_string(prefs.GetInt(stats::kDailyDays, 0));
    // Fewer labels than lines is allowed: the lines without one are left out. A null label is
    // skipped before its source is remembered, so it would still be filled if assigned later.
    for (size_t line = 0; line < kLineCount && line < values.size(); ++line) {
        if (!values[line] || from[line] == shownFrom_[line]) continue;
        shownFrom_[line] = from[line];
        std::string text;
        switch (static_cast<Line>(line)) {
            case PlayTime:
                text = PlayTimeText(prefs.GetInt(stats::kPlaySeconds, 0));
                break;
            case BestTree:
                // The number is the real level, but the name stops at the last one: above
                // TreeMaxLevel the level goes on rising beside the same name.
                text = Text("fixed", "rowLevelText") + std::to_string(bestTree) + "  " +
                       TextIn(ActiveTextSet(), "economy", "TreeName",
                              static_cast<size_t>(std::min(bestTree, DataController::TreeMaxLevel()) - 1));
                break;
            case LeavesEarned:
                text = BigIntegerCtrl_global::Format(from[line]);
                break;
            case SlideBest:
            case BoxBest:
                // A score reads as its own minigame shows it: every digit.
                text = from[line];
                break;
            default:
                // The lines that come here have a plain integer as their source. std::stoll throws
                // on text that is no number, so a new line with another kind of source needs its
                // own case.
                text = Amount(std::stoll(from[line]));
                break;
        }
        values[line]->text = text;
    }
}

GROVANTA_REGISTER(StatisticsPanel) {
    using S = StatisticsPanel;
    r.Field("panel", &S::panel);
    r.Field("helpPanel", &S::helpPanel);
    r.Field("values", &S::values);
    r.Op("Open", &S::Open);
    r.Op("Close", &S::Close);
    r.Op("Refresh", &S::Refresh);
    r.Op("HelpOpen", &S::HelpOpen);
    r.Op("HelpClose", &S::HelpClose);
}

}  // namespace grovanta
