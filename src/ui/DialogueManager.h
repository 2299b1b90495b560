#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/Services.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

namespace platform {
class Label;
}

// The tutorial's sentences, one a page.
struct Dialogue {
    std::string name;
    std::vector<std::string> sentences;
};

// The first-start tutorial on its panel: eleven pages, each sentence typed one
// character a frame under the page's picture, the list tabs switched on the
// pages that talk about them. It answers the scene's tutorial service.
class DialogueManager : public platform::Component, public Tutorial {
  public:
    GROVANTA_COMPONENT(DialogueManager)

    static constexpr int32_t kPages = 11;  // the counter's "/11", whatever the sentences

    platform::Label* dialogueText = nullptr;
    std::vector<platform::SceneObject*> barList;
    platform::Label* PageText = nullptr;
    std::deque<std::string> sentences;
    Dialogue dialogue;
    int32_t page = 0;

    void Awake() override;
    void Start() override;

    void StartDialogue(const Dialogue& d);
    void DisplayNextSentence();
    void EndDialogue();
    void barListClear();

    // The tutorial service: the manager's own dialogue from its first page, and its sentences.
    void StartDialogue() override { StartDialogue(dialogue); }
    void DialogueSentences(const std::vector<std::string>& texts) override;

  private:
    platform::Routine TypeSentence(std::string sentence);
    uint64_t typing_ = 0;
};

// A dialogue of its own, started on the scene's manager.
class DialogueTrigger : public platform::Component {
  public:
    GROVANTA_COMPONENT(DialogueTrigger)
    Dialogue dialogue;
    void TriggerDialogue();
};

}  // namespace grovanta
