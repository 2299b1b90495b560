#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// A label that shows one text of the tables, in the language of the moment
// (the board's for [minigame], the main screen's for the others): set when it
// starts and again whenever a language is applied. For screen
// texts outside Language_Ctrl's own slots ("gm" "OptionTitle", "sound" "Sound").
class LocalizedText : public platform::Component {
  public:
    GROVANTA_COMPONENT(LocalizedText)

    std::string section = "main";
    std::string slot;
    int32_t index = 0;  // element of an array slot

    void Start() override;
    // Sets the label (on this object or below it) from the active language.
    void Apply();
    // Applies every one of the running scene.
    static void ApplyAll();

  private:
    // The label's alignment as it was laid out, for a text that reads left to right; a
    // right-to-left text mirrors it, so a row label still starts where its text does.
    std::optional<platform::HAlign> startAlign_;
};

// Puts a LocalizedText on `label` (the object holding the label).
LocalizedText* Localize(platform::SceneObject* label, std::string section, std::string slot,
                        int32_t index = 0);
// The same for a text key as a scene file writes it ("daily.title", "main.RandomText[1]", ui/Texts.h);
// null, with `error` saying why, for a key that names no text. A key of one
// language ("ko:privacy.policy") only sets the label's text: null, no error.
LocalizedText* BindTextKey(platform::SceneObject* label, std::string_view key, std::string* error = nullptr);

}  // namespace grovanta
