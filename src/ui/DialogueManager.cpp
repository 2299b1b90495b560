/*
 * Runs the tutorial as a queue of sentences: each step takes one off the front, types it into the
 * label and shows the picture and page counter that go with it. StartDialogue copies a Dialogue
 * into the queue and shows its first page; DisplayNextSentence then advances until the queue is
 * empty, when EndDialogue records completion and closes the panel. DialogueSentences replaces the
 * stored texts but not the running queue, so new texts appear at the next StartDialogue. typing_
 * holds the typing routine's id, so that a new page or the end can stop it.
 */
#include "ui/DialogueManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"
#include "ui/TextCharacters.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {
constexpr const char* kDoneKey = "ReviewYesCheck";
// The pages whose sentences talk about a list: the shop on page 4, the trees again from page 8.
constexpr int32_t kShopPage = 4, kTreesPage = 8;
constexpr int32_t kTreeTab = 0, kShopTab = 2;
}  // namespace

void DialogueManager::Awake() { sentences.clear(); }

// First shown: the tutorial starts from its first page.
void DialogueManager::Start() { StartDialogue(dialogue); }

void DialogueManager::StartDialogue(const Dialogue& d) {
    // Copied, not moved, so the same dialogue can be started again. With no sentences, the call
    // below goes straight to EndDialogue.
    sentences.assign(d.sentences.begin(), d.sentences.end());
    SceneServices::Of(GetEngine()).mainScreen->SelectListTab(kTreeTab);
    page = 0;
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    if (sentences.empty()) {
        EndDialogue();
        return;
    }
    std::string sentence = std::move(sentences.front());
    sentences.pop_front();
    // A press while a sentence types abandons the rest of it.
    if (typing_) StopRoutine(typing_);
    typing_ = StartRoutine(TypeSentence(std::move(sentence)));
    barListClear();
    // page is still a zero-based index here and becomes the one-based number below: the first call
    // shows barList[0] and then "1/11", and the shop tab opens together with barList[3]. A page
    // beyond the list, or with a null entry, has no picture.
    if (page >= 0 && page < static_cast<int32_t>(barList.size()) && barList[page]) barList[page]->SetActive(true);
    ++page;
    if (PageText) PageText->text = std::to_string(page) + "/" + std::to_string(kPages);
    if (page == kShopPage) SceneServices::Of(GetEngine()).mainScreen->SelectListTab(kShopTab);
    if (page == kTreesPage) SceneServices::Of(GetEngine()).mainScreen->SelectListTab(kTreeTab);
}

void DialogueManager::EndDialogue() {
    // The end can come in mid-sentence through the registered operation, so the typing stops
    // before the panel closes.
    if (typing_) StopRoutine(typing_);
    typing_ = 0;
    auto& main = *SceneServices::Of(GetEngine()).mainScreen;
    main.ShowEndFinger();
    GetEngine().Prefs().SetInt(kDoneKey, 1);
    main.CloseTutorialPanel();
}

void DialogueManager::barListClear() {
    for (SceneObject* picture : barList)
        if (picture) picture->SetActive(false);
}

// The first character shows at once (inside the press), one more each frame.
Routine DialogueManager::TypeSentence(std::string sentence) {
    if (!dialogueText) co_return;
    dialogueText->text.clear();
    const std::vector<std::string_view> characters = TypedCharacters(sentence);
    // The first pass does not wait, so a five-character sentence is complete four frames after the
    // press. The sentence is a by-value parameter because it must live in the coroutine's frame
    // across these waits.
    for (size_t i = 0; i < characters.size(); ++i) {
        if (i > 0) co_await NextFrame();
        dialogueText->text.append(characters[i]);
    }
    typing_ = 0;
}

void DialogueManager::DialogueSentences(const std::vector<std::string>& texts) {
    dialogue.sentences = texts;
    // A sentence a table left empty is shown in English, so no page is blank.
    for (size_t k = 0; k < dialogue.sentences.size(); ++k) {
        if (!dialogue.sentences[k].empty()) continue;
        const std::string slot = "Dialogue_" + std::to_string(k);
        dialogue.sentences[k] = TextIn(TextSet::English, "main", slot);
        LogLine("DialogueManager: " + slot + " is empty in this language; its page shows the English text");
    }
}

void DialogueTrigger::TriggerDialogue() {
    if (auto* manager = GetEngine().FindComponent<DialogueManager>()) manager->StartDialogue(dialogue);
}

GROVANTA_REGISTER(DialogueManager) {
    using D = DialogueManager;
    r.Field("dialogueText", &D::dialogueText);
    r.Field("barList", &D::barList);
    r.Field("PageText", &D::PageText);
    r.Field("page", &D::page);
    r.Computed("sentences", [](D& d) {
        Value::List list;
        for (const std::string& s : d.sentences) list.push_back(Value(s));
        return Value(std::move(list));
    });
    r.Computed("dialogue", [](D& d) {
        Value::List list;
        for (const std::string& s : d.dialogue.sentences) list.push_back(Value(s));
        return Value(std::move(list));
    });
    r.Op("DisplayNextSentence", &D::DisplayNextSentence);
    r.Op("EndDialogue", &D::EndDialogue);
    r.Op("barListClear", &D::barListClear);
    // Arguments are ignored: tools can only restart the manager's own dialogue.
    r.Op("StartDialogue", [](D& d, const std::vector<std::string>&, std::string&) {
        d.StartDialogue(d.dialogue);
        return Value();
    });
}

GROVANTA_REGISTER(DialogueTrigger) { r.Op("TriggerDialogue", &DialogueTrigger::TriggerDialogue); }

}  // namespace grovanta
