// What the player reads in the item prompt: every offer's text keeps the lines
// it is written in, in every language, without a word breaking off alone.

#include <gtest/gtest.h>

#include <string>

#include "platform/Widgets.h"
#include "platform/sdl/TextRenderer.h"
#include "scenarios/PlayerSession.h"
#include "ui/Texts.h"

namespace grovanta {
namespace {

using platform::sdl::TextRenderer;
using platform::sdl::TextStyle;

// Measures the offers' texts with a real text renderer and compares each written line with the
// width of its label's rect. The running game supplies only the rect, font size and boldness; the
// texts come straight from the text tables, so one game serves all languages without switching. A
// line wider than the rect is a failure.
TEST(ItemPromptLook, EveryLineOfEveryOfferFitsTheWidthOfThePrompt) {
    std::string error;
    auto renderer = TextRenderer::Create(error);
    ASSERT_TRUE(renderer) << error;
    Harness game(session::Returning());
    game.Frames(1);
    for (TextSet set : kAllTextSets) {
        for (int i = 0; i < 5; ++i) {
            // The same name finds the label in the scene and its text in the table.
            const std::string slot = "AdsPanelTextbar_" + std::to_string(i);
            platform::SceneObject* o =
                session::Object(game, "Canvas/Popups/AdsPanel/AdsPanel_" + std::to_string(i) + "/" + slot);
            ASSERT_NE(o, nullptr) << slot;
            const auto* label = o->GetComponent<platform::Label>();
            TextStyle style;
            style.pixelSize = static_cast<int>(label->fontSize);
            style.bold = label->bold;
            style.language = TextSetFile(set);
            const std::string& text = TextIn(set, "main", slot);
            // Cuts the text at its newlines. With "ab\ncd" the start goes 0, 3, 6 and the loop
            // ends, as 6 is past the size of 5.
            for (size_t start = 0; start <= text.size();) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                std::string line = text.substr(start, end - start);
                while (!line.empty() && line.front() == ' ') line.erase(0, 1);
                while (!line.empty() && line.back() == ' ') line.pop_back();
                if (!line.empty()) {
                    EXPECT_LE(renderer->Measure(line, style).x, o->WorldRect().w)
                        << TextSetFile(set) << " " << slot << ": '" << line << "'";
                }
                start = end + 1;
            }
        }
    }
}

}  // namespace
}  // namespace grovanta
