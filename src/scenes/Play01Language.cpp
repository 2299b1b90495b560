#include <string>

#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "scenes/SceneData.h"
#include "ui/Language_Ctrl.h"
#include "ui/RB_Language_Ctrl.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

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
    float x, y, width, height, gapX, gapY, fontSize;
    int columns;
};

Grid ReadGrid(const SceneFile& file) {
    const toml::table& b = file.Table(file.Root(), "buttons");
    Grid g;
    g.x = static_cast<float>(file.Number(b, "x", 0, 720));
    g.y = static_cast<float>(file.Number(b, "y", 0, 1280));
    g.width = static_cast<float>(file.Number(b, "width", 40, 720));
    g.height = static_cast<float>(file.Number(b, "height", 30, 400));
    g.columns = file.Int(b, "columns", 1, 8);
    g.gapX = static_cast<float>(file.Number(b, "gapX", 0, 200));
    g.gapY = static_cast<float>(file.Number(b, "gapY", 0, 200));
    g.fontSize = static_cast<float>(file.Number(b, "fontSize", 10, 60));
    return g;
}

// A panel of our own for the buttons, for a scene that has no option window.
SceneObject* OwnPanel(Play01& s, const SceneFile& file, Grid& grid) {
    const toml::table& p = file.Table(file.Root(), "panel");
    SceneObject* panel = s.popups->CreateChild("LanguagePanel");
    panel->rect = {static_cast<float>(file.Number(p, "x", 0, 720)),
                   static_cast<float>(file.Number(p, "y", 0, 1280)),
                   static_cast<float>(file.Number(p, "width", 100, 720)),
                   static_cast<float>(file.Number(p, "height", 100, 1280))};
    panel->AddComponent<Image>()->sprite = "UI/Panel";
    // The grid's place is given inside the option window; centre it in this smaller panel instead.
    const int rows = (static_cast<int>(std::size(kButtons)) + grid.columns - 1) / grid.columns;
    const float w = grid.columns * grid.width + (grid.columns - 1) * grid.gapX;
    const float h = rows * grid.height + (rows - 1) * grid.gapY;
    grid.x = (panel->rect.w - w) / 2;
    grid.y = (panel->rect.h - h) / 2;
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

    SceneFile file("language.toml");
    Grid grid = ReadGrid(file);
    SceneObject* window = s.engine->FindObject("OptionPanel");
    if (!window) window = OwnPanel(s, file, grid);

    SceneObject* buttons = window->CreateChild("LanguageButtons");
    buttons->rect = {grid.x, grid.y, 0, 0};
    int i = 0;
    for (const LanguageButton& b : kButtons) {
        SceneObject* o = buttons->CreateChild(b.choice);
        const int row = i / grid.columns, column = i % grid.columns;
        o->rect = {column * (grid.width + grid.gapX), row * (grid.height + grid.gapY), grid.width,
                   grid.height};
        o->AddComponent<Image>()->sprite = "UI/ButtonGrey";
        o->AddComponent<Button>()->Bind(std::string(Language_Ctrl::kClassName) + "." + b.choice);
        if (b.marker) {
            // The lit face covers the grey one; the caption is drawn over both.
            SceneObject* marker = o->CreateChild(b.marker);
            marker->rect = {0, 0, grid.width, grid.height};
            auto* face = marker->AddComponent<Image>();
            face->sprite = "UI/ButtonGreen";
            face->raycastTarget = false;
            marker->SetActive(false);
            language->*b.field = marker;
        }
        SceneObject* caption = o->CreateChild("Name");
        caption->rect = {0, 0, grid.width, grid.height};
        auto* label = caption->AddComponent<Label>();
        label->text = TextIn(TextSet::English, "language_names", b.nameSlot);
        label->fontSize = grid.fontSize;
        label->bold = true;
        label->wrap = false;
        label->color = Color{1, 1, 1, 1};
        ++i;
    }
}

}  // namespace grovanta
