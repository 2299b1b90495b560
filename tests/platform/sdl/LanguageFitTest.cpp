// Every text of every language must be drawable with the game's fonts and fit
// the label it is shown in. Measured with the window's own text renderer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "platform/sdl/TextRenderer.h"
#include "support/Harness.h"
#include "ui/Language_Ctrl.h"
#include "ui/LocalizedText.h"
#include "ui/RB_Language_Ctrl.h"
#include "ui/Texts.h"

namespace grovanta {
namespace {

using platform::Label;
using platform::SceneObject;
using platform::sdl::TextRenderer;
using platform::sdl::TextStyle;

// Created on the first call and shared by the tests of this file. If creation fails, the reason is
// recorded once and the pointer stays null, which is why each test asserts it before measuring
// anything.
std::unique_ptr<TextRenderer>& Renderer() {
    static std::unique_ptr<TextRenderer> renderer = [] {
        std::string error;
        auto r = TextRenderer::Create(error);
        if (!r) ADD_FAILURE() << "no text renderer: " << error;
        return r;
    }();
    return renderer;
}

// Turns a label's settings into what the renderer needs to measure its text; the text set is
// passed in because it decides the language.
TextStyle StyleOf(const Label& label, TextSet set) {
    TextStyle style;
    // A label that shrinks to fit is judged at its smallest size.
    const float size = label.minFontSize > 0 ? label.minFontSize : label.fontSize;
    // The fraction is dropped, so a size of 17.6 is measured at 17.
    style.pixelSize = static_cast<int>(size);
    style.bold = label.bold;
    // Zero stands for a label that does not wrap; otherwise lines break at the label's own
    // laid-out width.
    style.wrapWidth = label.wrap ? static_cast<int>(label.Object().WorldRect().w) : 0;
    style.language = TextSetFile(set);
    return style;
}

// Prefers the object's own label over one further down. Null goes in and comes out as null, so the
// result of a lookup can be passed straight in.
Label* SceneLabel(SceneObject* o) {
    if (!o) return nullptr;
    if (auto* l = o->GetComponent<Label>()) return l;
    return o->GetComponentInChildren<Label>(true);
}

// The labels the language controllers fill, as the scene has them, plus the language buttons.
std::vector<Label*> TextLabels(platform::Engine& engine) {
    std::vector<Label*> labels;
    // Objects that are absent or carry no label are skipped without a failure, so a renamed object
    // drops out of the checks unnoticed.
    auto add = [&](SceneObject* o) {
        if (Label* l = SceneLabel(o)) labels.push_back(l);
    };
    for (const SlotShape& slot : MainSlots()) {
        // This slot's texts sit on the bar's children, so each child is asked for its label
        // instead of the bar.
        if (slot.name == "Warningbar") {
            if (SceneObject* bar = engine.FindObject("Warningbar"))
                for (size_t i = 0; i < bar->ChildCount(); ++i) add(bar->GetChild(i));
        } else if (slot.isArray) {
            // The elements of an array slot are separate objects named with their index: name_0,
            // name_1 and so on up to count - 1.
            for (size_t i = 0; i < slot.count; ++i)
                add(engine.FindObject(slot.name + "_" + std::to_string(i)));
        } else {
            add(engine.FindObject(slot.name));
        }
    }
    for (const SlotShape& slot : MinigameSlots()) add(engine.FindObject(slot.name));
    for (platform::Component* c : engine.FindComponentsByClass("LocalizedText")) add(&c->Object());
    // The tree list's and the special list's names, and the privacy window's language tabs.
    for (const char* rows : {"ItemButton", "SpecialButton"})
        for (platform::Component* c : engine.FindComponentsByClass(rows)) add(c->Object().Find("NameText"));
    for (const char* tab : {"KrTab", "EnTab"})
        if (SceneObject* o = engine.FindObject(tab)) add(o->Find("Text"));
    if (SceneObject* buttons = engine.FindObject("LanguageButtons"))
        buttons->GetComponentsInChildren(labels, true);
    return labels;
}

TEST(LanguageFit, EveryTextOfEveryTableHasItsGlyphs) {
    ASSERT_TRUE(Renderer());
    for (TextSet set : kAllTextSets) {
        const TextTable& table = TextTable::Of(set);
        for (const std::string& sectionName : table.SectionNames()) {
            // The section names come from this same table, so the lookup is dereferenced without a
            // check.
            for (const auto& [slot, entry] : *table.FindSection(sectionName)) {
                for (const std::string& text : entry.texts) {
                    TextStyle style;
                    style.language = TextSetFile(set);
                    std::string missing;
                    EXPECT_TRUE(Renderer()->Covers(text, style, &missing))
                        << TextSetFile(set) << " " << sectionName << "." << slot << " lacks " << missing;
                }
            }
        }
    }
}

TEST(LanguageFit, NoTextOverflowsItsLabelInAnyLanguage) {
    ASSERT_TRUE(Renderer());
    const char* const choices[] = {"LanguageChoice_Korean",    "LanguageChoice_English",
                                   "LanguageChoice_Russian",   "LanguageChoice_Arabic",
                                   "LanguageChoice_Japanese",  "LanguageChoice_Spanish",
                                   "LanguageChoice_Indonesian"};
    Harness game;
    game.Frames(1);
    for (const char* choice : choices) {
        // A refused choice must end the test: the labels would still show the previous language
        // and be measured as if they were the new one.
        ASSERT_EQ(game.Call(std::string("Language_Ctrl.") + choice), "ok");
        const TextSet set = ActiveTextSet();
        // No frame runs between the choice and the measuring, so the labels must already hold the
        // new texts when the call returns.
        for (Label* label : TextLabels(game.Engine())) {
            const platform::Rect rect = label->Object().WorldRect();
            // A label not laid out yet has no place to overflow.
            if (rect.w <= 0 || rect.h <= 0 || label->text.empty()) continue;
            // Measured with the language just chosen, at the smallest size the label may take.
            const SDL_Point size = Renderer()->Measure(label->text, StyleOf(*label, set));
            // Both directions matter: a text too long for a label that wraps mostly shows as extra
            // height, for one that does not as extra width.
            EXPECT_LE(size.x, rect.w)
                << choice << ": " << label->Object().name << " \"" << label->text << "\"";
            EXPECT_LE(size.y, rect.h)
                << choice << ": " << label->Object().name << " \"" << label->text << "\"";
        }
    }
}

}  // namespace
}  // namespace grovanta
