#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

// The panels that open by themselves around a start of the main screen (the
// tutorial, a new tree level, the daily gifts, the leaves earned while away,
// a player level-up and the share and review prompts it brings) come one at a time: a panel asked for while
// another of them is up waits, and opens when that one is closed, the first-ranked of those waiting first.
// Each keeps its own moment as the earliest it opens. A new tree level's picture may share the screen with
// the tutorial and a level-up; the daily gifts and the offer wait for it.
class StartPanels : public platform::Component {
  public:
    GROVANTA_COMPONENT(StartPanels)
    using SceneObject = platform::SceneObject;

    // Lower ranks open first among those waiting.
    enum Rank { Tutorial = 0, TreeLevel = 1, Daily = 2, Offline = 3, PlayerLevel = 4, Prompt = 5 };

    // The scene's queue, made at its first use.
    static StartPanels& Of(platform::Engine& engine);

    // Runs `open` now when no panel it must wait for is up, else once they
    // have closed. `panel` is what `open` shows; it is watched from then on.
    // A panel already waiting keeps its place and its latest `open`; one
    // already up is brought up to date at once.
    void Open(SceneObject* panel, Rank rank, std::function<void()> open);
    // Makes `panel` one of those that hold the others back, without opening it
    // (a panel the player opens himself, such as the tutorial's replay).
    void Watch(SceneObject* panel, Rank rank);

    bool AnyShowing() const;
    bool Waiting(const SceneObject* panel) const;

    // Called when a watched panel goes out of sight.
    void PanelClosed();

    // Runs after the Starts of the scene's other components: what they asked
    // for is opened from here, the first-ranked first.
    void Start() override;

  private:
    struct Watched {
        SceneObject* panel;
        Rank rank;
    };
    struct Pending {
        SceneObject* panel;
        Rank rank;
        std::function<void()> open;
    };
    bool HeldBack(Rank rank) const;
    Pending& Place(SceneObject* panel, Rank rank);

    std::vector<Watched> watched_;
    std::vector<Pending> pending_;
    bool opening_ = false;
    bool started_ = false;
};

// Sits on a watched panel and tells the scene's queue when it closes.
class StartPanelWatch : public platform::Component {
  public:
    GROVANTA_COMPONENT(StartPanelWatch)
    void OnDisable() override;
};

}  // namespace grovanta
