#include "app/SaveWatch.h"

#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "ui/Notice.h"

namespace grovanta {

SaveWatch::Tuning SaveWatch::LoadTuning() {
    Tuning tuning;
    try {
        const platform::DataFile file = platform::DataFile::LoadScene("store.toml");
        tuning.retrySeconds = file.Number(file.Table(), "retrySeconds", 0.5, 600);
        tuning.noticeSeconds = static_cast<float>(file.Number(file.Table(), "noticeSeconds", 1, 60));
    } catch (const platform::DataFileError& e) {
        platform::LogLine(std::string(e.what()) + "; using the built-in retry and notice times");
    }
    return tuning;
}

void SaveWatch::AfterFrame(platform::Engine& engine, platform::PreferenceStore& store, double dt) {
    const bool refused = store.WritesRefused();
    if (refused != refused_) {
        refused_ = refused;
        sinceRetry_ = 0;
        if (refused) {
            unsavedOwed_ = true;
            savedAgainOwed_ = false;
        } else {
            // Said only to a player who was told it could not; one still waiting is not told either.
            savedAgainOwed_ = unsavedShown_;
            unsavedOwed_ = unsavedShown_ = false;
        }
    }
    if (refused_ && !store.InTransaction()) {
        sinceRetry_ += dt;
        if (sinceRetry_ >= tuning_.retrySeconds) {
            sinceRetry_ = 0;
            store.RetryRefused();
        }
    }
    if (keptAsideOwed_ || unsavedOwed_ || savedAgainOwed_) ShowOwed(engine);
}

void SaveWatch::ShowOwed(platform::Engine& engine) {
    // One at a time, the oldest first. The empty save's word is read to its
    // end; "saved again" replaces "cannot be saved" at once, as it is news.
    if (keptAsideOwed_) {
        keptAsideOwed_ = !Notice::ShowWhereSeen(engine, "KeptAside", tuning_.noticeSeconds);
        if (!keptAsideOwed_) holdUntil_ = engine.Time() + tuning_.noticeSeconds;
    } else if (engine.Time() < holdUntil_) {
        return;
    } else if (unsavedOwed_) {
        unsavedShown_ = Notice::ShowWhereSeen(engine, "Unsaved", tuning_.noticeSeconds);
        unsavedOwed_ = !unsavedShown_;
    } else if (savedAgainOwed_) {
        savedAgainOwed_ = !Notice::ShowWhereSeen(engine, "SavedAgain", tuning_.noticeSeconds);
    }
}

}  // namespace grovanta
