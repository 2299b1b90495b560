/*
 * Writes a table text into a label and aligns it for the reading direction of its language.
 * Localize and BindTextKey attach the component and fill in its fields; Start applies it, and
 * ApplyAll does so again for the running scene. Apply remembers only the label's first alignment,
 * so it can be repeated after each change of language.
 */
#include "ui/LocalizedText.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"
#include "ui/LanguageSlots.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

void LocalizedText::Start() { Apply(); }

void LocalizedText::Apply() {
    Label* label = LabelOf(&Object());
    if (!label || index < 0) return;
    const TextSet set = TextSetOfSection(section);
    label->text = TextIn(set, section, slot, static_cast<size_t>(index));
    // Taken once, before the first change: read again after a right-to-left text, it would be the
    // mirrored side.
    if (!startAlign_) startAlign_ = label->align;
    const HAlign start = *startAlign_;
    const bool mirrored = ReadsRightToLeft(set) && start != HAlign::Center;
    // A Left label turns Right for a right-to-left text and comes back to Left with the next
    // left-to-right one.
    label->align = !mirrored ? start : start == HAlign::Left ? HAlign::Right : HAlign::Left;
}

void LocalizedText::ApplyAll() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (Component* c : engine->AllComponents())
        if (auto* text = dynamic_cast<LocalizedText*>(c)) text->Apply();
}

LocalizedText* Localize(SceneObject* label, std::string section, std::string slot, int32_t index) {
    auto* text = label->AddComponent<LocalizedText>();
    text->section = std::move(section);
    text->slot = std::move(slot);
    text->index = index;
    return text;
}

LocalizedText* BindTextKey(SceneObject* label, std::string_view key, std::string* error) {
    if (!TextKeyExists(key, error)) return nullptr;
    // Dereferenced below without a test, because TextKeyExists has already accepted the key.
    const std::optional<TextKey> parsed = ParseTextKey(key);
    // A text of one language never changes: shown once, with nothing to follow.
    if (parsed->set) {
        if (Label* shown = LabelOf(label)) shown->text = TextOfKey(key);
        return nullptr;
    }
    return Localize(label, parsed->section, parsed->slot, static_cast<int32_t>(parsed->index));
}

GROVANTA_REGISTER(LocalizedText) {
    r.Field("section", &LocalizedText::section);
    r.Field("slot", &LocalizedText::slot);
    r.Field("index", &LocalizedText::index);
    r.Op("Apply", &LocalizedText::Apply);
}

}  // namespace grovanta
