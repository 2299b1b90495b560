#include <string>

#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "scenes/Play01Layout.h"
#include "platform/DataFile.h"
#include "ui/Language_Ctrl.h"
#include "ui/RB_Language_Ctrl.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

// A button picture keeps 4 px above its face and 14 px of sunk edge and shadow below it.
constexpr float kFaceTop = 4, kFaceBottom = 14;
const Color kCaptionInk = Color::Hex(0x2E1E10);

struct LanguageButton {
    const char* choice;    // the Language_Ctrl operation it calls
    const char* nameSlot;  // its caption, the language's own name, in [language_names]
    const char* marker;    // its "selected" marker, or null for the two that show English
    SceneObject* Language_Ctrl::*field;
};

// In the order of the buttons on screen.
const LanguageButton kButtons[] = {
    {"LanguageChoice_Korean", "Korean", "kr_ChoiceOn", &Language_Ctrl::kr_ChoiceOn},
    {"LanguageChoice_English", "English", "en_ChoiceOn", &Language_Ctrl::en_ChoiceOn},
    {"LanguageChoice_Russian", "Russian", "ru_ChoiceOn", &Language_Ctrl::ru_ChoiceOn},
    {"LanguageChoice_Arabic", "Arabic", "ar_ChoiceOn", &Language_Ctrl::ar_ChoiceOn},
    {"LanguageChoice_Japanese", "Japanese", "jp_ChoiceOn", &Language_Ctrl::jp_ChoiceOn},
    {"LanguageChoice_Spanish", "Spanish", "sp_ChoiceOn", &Language_Ctrl::sp_ChoiceOn},
    {"LanguageChoice_Indonesian", "Indonesian", nullptr, nullptr},
    {"LanguageChoice_Vietnamese", "Vietnamese", nullptr, nullptr},
};

struct Grid {
    float x, y, width, height, gapX, gapY, fontSize, minFontSize, padding;
    int columns;
};

Grid ReadGrid(const platform::DataFile& file) {
    const toml::table& b = file.Table(file.Table(), "buttons");
    Grid g;
    g.x = static_cast<float>(file.Number(b, "x", 0, 720));
    g.y = static_cast<float>(file.Number(b, "y", 0, 1280));
    g.width = static_cast<float>(file.Number(b, "width", 40, 720));
    g.height = static_cast<float>(file.Number(b, "height", 30, 400));
    g.columns = file.Int(b, "columns", 1, 8);
    g.gapX = static_cast<float>(file.Number(b, "gapX", 0, 200));
    g.gapY = static_cast<float>(file.Number(b, "gapY", 0, 200));
    g.fontSize = static_cast<float>(file.Number(b, "fontSize", 10, 60));
    g.minFontSize = static_cast<float>(file.Number(b, "minFontSize", 8, g.fontSize));
    g.padding = static_cast<float>(file.Number(b, "padding", 0, g.width / 4));
    return g;
}

float GridWidth(const Grid& g) { return g.columns * g.width + (g.columns - 1) * g.gapX; }
float GridHeight(const Grid& g) {
    const int rows = (static_cast<int>(std::size(kButtons)) + g.columns - 1) / g.columns;
    return rows * g.height + (rows - 1) * g.gapY;
}

// A panel of our own for the buttons, for a scene that has no option window.
SceneObject* OwnPanel(Play01& s, const platform::DataFile& file, Grid& grid) {
    const toml::table& p = file.Table(file.Table(), "panel");
    SceneObject* panel = Ui(s.popups, "LanguagePanel", {});
    panel->rect = {static_cast<float>(file.Number(p, "x", 0, 720)),
                   static_cast<float>(file.Number(p, "y", 0, 1280)),
                   static_cast<float>(file.Number(p, "width", 100, 720)),
                   static_cast<float>(file.Number(p, "height", 100, 1280))};
    panel->AddComponent<Image>()->sprite = "UI/Panel";
    // The grid's place is given inside the option window; centre it in this smaller panel instead.
    grid.x = (panel->rect.w - GridWidth(grid)) / 2;
    grid.y = (panel->rect.h - GridHeight(grid)) / 2;
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildPlay01Language(Play01& s) {
    // A broken text table stops the start with its file and line, not a later button press.
    TextTable::LoadAll();

    SceneObject* holder = s.controllers ? s.controllers : s.engine->CreateObject("Controllers");
    auto* language = s.engine->CreateObject(Language_Ctrl::kClassName, holder)->AddComponent<Language_Ctrl>();
    s.engine->CreateObject(RB_Language_Ctrl::kClassName, holder)->AddComponent<RB_Language_Ctrl>();

    platform::DataFile file = platform::DataFile::LoadScene("language.toml");
    Grid grid = ReadGrid(file);
    SceneObject* window = s.engine->FindObject("OptionPanel");
    if (!window) window = OwnPanel(s, file, grid);

    // The container has the grid's own size: a canvas object's children are laid out in its scale.
    SceneObject* buttons = Ui(window, "LanguageButtons", {grid.x, grid.y, GridWidth(grid), GridHeight(grid)});
    int i = 0;
    for (const LanguageButton& b : kButtons) {
        const int row = i / grid.columns, column = i % grid.columns;
        SceneObject* o =
            Ui(buttons, b.choice,
               {column * (grid.width + grid.gapX), row * (grid.height + grid.gapY), grid.width, grid.height});
        o->AddComponent<Image>()->sprite = "UI/ButtonGrey";
        o->AddComponent<Button>()->Bind(std::string(Language_Ctrl::kClassName) + "." + b.choice);
        if (b.marker) {
            // The lit face covers the grey one; the caption is drawn over both.
            SceneObject* marker = Ui(o, b.marker, {0, 0, grid.width, grid.height});
            auto* face = marker->AddComponent<Image>();
            face->sprite = "UI/ButtonGreen";
            face->raycastTarget = false;
            marker->SetActive(false);
            language->*b.field = marker;
        }
        // The caption keeps to the button's raised face, above its sunk edge and shadow, so a name
        // on two lines stays on the face too.
        SceneObject* caption =
            Ui(o, "Name",
               {grid.padding, kFaceTop, grid.width - 2 * grid.padding, grid.height - kFaceTop - kFaceBottom});
        auto* label = caption->AddComponent<Label>();
        label->text = TextIn(TextSet::English, "language_names", b.nameSlot);
        label->fontSize = grid.fontSize;
        label->minFontSize = grid.minFontSize;
        label->bold = true;
        // A long name ("Bahasa Indonesia") takes two lines instead of shrinking past reading.
        label->wrap = true;
        // Dark ink: it reads on the light grey face and on the lit green one alike, where white
        // on the grey was hard to make out.
        label->color = kCaptionInk;
        ++i;
    }
}

}  // namespace grovanta
