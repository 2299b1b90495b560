// The tutorial's typing: what one frame of a sentence being typed costs the
// game, against the same main screen with no sentence typing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "ui/DialogueManager.h"

namespace grovanta {
namespace {

using namespace platform;

GameSession::Config Config() {
    GameSession::Config config;
    config.settings.emplace("timeServerUrl", "");
    config.seed = 1;
    config.virtualStart = DateTime{2024, 3, 1, 12, 0, 0};
    return config;
}

// A frame of the main screen while a sentence of `range(0)` characters types:
// each round starts the sentence again, so every measured frame types one more.
void BM_TutorialTypingFrame(benchmark::State& state) {
    GameSession session(std::make_unique<MemoryPreferenceStore>(), Config());
    session.Frames(3);
    auto* manager = session.GetEngine().FindComponent<DialogueManager>();
    if (!manager) {
        state.SkipWithError("no tutorial in the scene");
        return;
    }
    Dialogue long_sentence{"bench", {std::string(static_cast<size_t>(state.range(0)), 'x')}};
    int64_t typed = 0;
    manager->StartDialogue(long_sentence);
    for (auto _ : state) {
        if (++typed >= state.range(0)) {
            state.PauseTiming();
            manager->StartDialogue(long_sentence);
            typed = 0;
            state.ResumeTiming();
        }
        session.Step();
    }
}
BENCHMARK(BM_TutorialTypingFrame)->Arg(40)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The same frame once the tutorial is closed, for comparison.
void BM_MainFrameWithoutTutorial(benchmark::State& state) {
    GameSession session(std::make_unique<MemoryPreferenceStore>(), Config());
    session.Frames(3);
    session.GetEngine().FindComponent<DialogueManager>()->EndDialogue();
    session.Frames(3);
    for (auto _ : state) session.Step();
}
BENCHMARK(BM_MainFrameWithoutTutorial)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grovanta
