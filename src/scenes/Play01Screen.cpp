// The main screen's own widgets around the board: the top bar's counters, the
// tab bar, the red potion button, the auto repeat toggle and the columns for
// the activity buttons (the auto potion is the board's, built with it). The
// components that fill them find them by these names:
//   top bar:    "goldDisplayer", "DiaDisplayer", "levelText", "currentText", "LevelSlider", "HighTreeText"
//   action row: "RedItemButton" (with "Icon" and "CountText"), "AutoRepeatToggle"
//   tab area:   "TabBar" with "Tap_A" ... "Tap_D", whose labels are "ListTap_0" ... "ListTap_3"
//   forest:     "SideButtonsLeft", "SideButtonsRight" (activity buttons go in as children)
#include <string>

#include "core/DataController.h"
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "scenes/Play01Layout.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kInk = Color::Hex(0x5A3A1E);
const Color kBrown = Color::Hex(0x8A5A2E);

// Lights the tab whose list view is in front: the tab controller moves the
// chosen view to the last place among its siblings, so the look follows that.
class TabLook : public Component {
  public:
    GROVANTA_COMPONENT(TabLook)
    std::vector<Image*> tabs;
    std::vector<Label*> labels;
    std::vector<std::string> viewNames{"scrollview_A", "scrollview_B", "scrollview_C", "scrollview_D"};
    SceneObject* viewParent = nullptr;
    int current = -1;  // the lit tab

    void Update() override {
        // The views stay under their parent for the scene's life: found by name
        // once, and again only when the parent or the names are set from outside.
        const uint64_t fieldSets = GetEngine().Changes().fields;
        if (viewsOf_ != viewParent || viewsFieldSets_ != fieldSets || views_.size() != viewNames.size()) {
            viewsOf_ = viewParent;
            viewsFieldSets_ = fieldSets;
            views_.clear();
            for (const std::string& name : viewNames)
                views_.push_back(viewParent ? viewParent->Find(name) : nullptr);
        }
        int front = 0, frontIndex = -1;
        for (size_t i = 0; i < views_.size(); ++i) {
            SceneObject* view = views_[i];
            if (view && view->ActiveSelf() && view->SiblingIndex() > frontIndex)
                front = static_cast<int>(i), frontIndex = view->SiblingIndex();
        }
        if (front == current) return;
        current = front;
        for (size_t i = 0; i < tabs.size(); ++i) {
            bool on = static_cast<int>(i) == front;
            tabs[i]->sprite = on ? "UI/TabOn" : "UI/Tab";
            if (i < labels.size()) labels[i]->color = on ? kInk : kBrown;
        }
    }

  private:
    SceneObject* viewsOf_ = nullptr;
    uint64_t viewsFieldSets_ = 0;
    std::vector<SceneObject*> views_;
};

GROVANTA_REGISTER(TabLook) {
    r.Field("current", &TabLook::current);
    r.Field("viewParent", &TabLook::viewParent);
}

Image* Picture(SceneObject* o, const char* sprite, bool takesPointer) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = takesPointer;
    image->preserveAspect = true;
    return image;
}

Label* Text(SceneObject* o, std::string text, float size, Color color, HAlign align = HAlign::Left) {
    auto* label = o->AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->bold = true;
    label->align = align;
    label->wrap = false;
    label->minFontSize = size * 0.6f;
    return label;
}

void BuildTopBar(Play01& s, const platform::DataFile& layout) {
    DataController* data = DataController::Instance();
    Rect g = LayoutRect(layout, "goldBar");
    SceneObject* gold = Ui(s.topBar, "goldBar", g);
    Picture(gold, "UI/Chip", false)->preserveAspect = false;
    Picture(Ui(gold, "GoldIcon", {-4, -6, g.h + 12, g.h + 12}), "Icon/Leaf", false);
    Text(Ui(gold, "goldDisplayer", {g.h + 10, 0, g.w - g.h - 24, g.h}), "0", 40, kInk);

    Rect d = LayoutRect(layout, "DiaBar");
    SceneObject* dia = Ui(s.topBar, "DiaBar", d);
    Picture(dia, "UI/Chip", false)->preserveAspect = false;
    Picture(Ui(dia, "DiaIcon", {-2, -4, d.h + 8, d.h + 8}), "Icon/Diamond", false);
    Text(Ui(dia, "DiaDisplayer", {d.h + 8, 0, d.w - d.h - 22, d.h}), "x0", 34, kInk, HAlign::Right);

    Rect l = LayoutRect(layout, "LevelBar");
    SceneObject* level = Ui(s.topBar, "LevelBar", l);
    Picture(Ui(level, "LevelIcon", {0, -3, l.h + 6, l.h + 6}), "Icon/Star", false);
    Text(Ui(level, "levelText", {l.h + 8, 0, 92, l.h}), "Lv 1", 22, kInk);
    const float barX = l.h + 104;
    auto* slider = Ui(level, "LevelSlider", {barX, l.h / 2 - 11, l.w - barX - 4, 22})->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->interactable = false;
    Text(Ui(level, "currentText", {barX, 0, l.w - barX - 4, l.h}), "0/3", 16, kWhite, HAlign::Center);

    Rect h = LayoutRect(layout, "HighTreeBar");
    SceneObject* high = Ui(s.topBar, "HighTreeBar", h);
    Picture(Ui(high, "HighTreeIcon", {h.w - h.h - 4, -4, h.h + 8, h.h + 8}), "Icon/Tree", false);
    Label* best =
        Text(Ui(high, "HighTreeText", {0, 0, h.w - h.h - 10, h.h}), "HighTree: Lv1", 20, kInk, HAlign::Right);
    if (data && !data->HighTreeText) data->HighTreeText = best;
}

// A potion button in the style of the blue one: amber face, the potion, its count bottom right.
SceneObject* PotionButton(const platform::DataFile& layout, SceneObject* row, const char* name,
                          const char* icon) {
    const Rect r = LayoutRect(layout, name);
    SceneObject* button = Ui(row, name, r);
    Picture(button, "UI/ButtonAmber", true)->preserveAspect = false;
    button->AddComponent<Button>();
    Picture(Ui(button, "Icon", {14, 10, r.w - 28, r.h - 28}), icon, false);
    CountBadge(layout, button);
    return button;
}

void BuildActionRow(Play01& s, const platform::DataFile& layout) {
    DataController* data = DataController::Instance();
    if (!s.actionRow->Find("RedItemButton")) {
        SceneObject* red = PotionButton(layout, s.actionRow, "RedItemButton", "Icon/PotionRed");
        if (data && !data->ItemRedText) data->ItemRedText = red->Find("CountText")->GetComponent<Label>();
    }
    if (!s.actionRow->Find("AutoRepeatToggle")) {
        Rect r = LayoutRect(layout, "AutoRepeatToggle");
        SceneObject* toggle = Ui(s.actionRow, "AutoRepeatToggle", r);
        Picture(toggle, "UI/ButtonGrey", true)->preserveAspect = false;
        toggle->AddComponent<Button>();
        Picture(Ui(toggle, "Icon", {24, 6, r.w - 48, r.h - 42}), "Icon/Repeat", false);
    }
}

void BuildTabBar(Play01& s, const platform::DataFile& layout) {
    SceneObject* bar = Ui(s.tabArea, "TabBar", LayoutRect(layout, "TabBar"));
    Rect t = LayoutRect(layout, "TabButton");
    const float step = LayoutNumber(layout, "TabButton", "step");
    auto* look = bar->AddComponent<TabLook>();
    look->viewParent = s.tabArea;
    const char* names[] = {"Tap_A", "Tap_B", "Tap_C", "Tap_D"};
    const char* calls[] = {"TapButtonCtrl.Tap_A_Btn", "TapButtonCtrl.Tap_B_Btn", "TapButtonCtrl.Tap_C_Btn",
                           "TapButtonCtrl.Tap_D_Btn"};
    for (int i = 0; i < 4; ++i) {
        SceneObject* tab = Ui(bar, names[i], {t.x + i * step, t.y, t.w, t.h});
        Image* face = Picture(tab, "UI/Tab", true);
        face->preserveAspect = false;
        tab->AddComponent<Button>()->Bind(calls[i]);
        std::string slot = "ListTap_" + std::to_string(i);
        Label* label =
            Text(Ui(tab, slot, {10, 4, t.w - 20, t.h - 8}), grovanta::Text(slot), 24, kBrown, HAlign::Center);
        label->minFontSize = 14;
        look->tabs.push_back(face);
        look->labels.push_back(label);
    }
}

void BuildSideColumns(Play01& s, const platform::DataFile& layout) {
    for (const char* name : {"SideButtonsLeft", "SideButtonsRight"})
        Ui(s.forestView, name, LayoutRect(layout, name));
}

}  // namespace

void BuildPlay01Screen(Play01& s) {
    const platform::DataFile& layout = *s.layout;
    BuildTopBar(s, layout);
    BuildActionRow(s, layout);
    BuildTabBar(s, layout);
    BuildSideColumns(s, layout);
}

}  // namespace grovanta
