// The main screen around the board: the top bar's counters and option
// button, the red and purple potions with the auto repeat toggle, the fever
// banner and gauge, the four list tabs with the shop's exchange rows, and the
// floating texts.

#include <array>

#include "core/DataController.h"
#include "economy/DiaTransfer.h"
#include "economy/GM.h"
#include "economy/RedCooltimer.h"
#include "economy/TapButtonCtrl.h"
#include "forest/TreeLvupBtnCtrl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/Play01GmParts.h"
#include "ui/FloatingTextController.h"
#include "ui/LocalizedText.h"
#include "ui/TabAnimation.h"
#include "ui/UIManager.h"

namespace grovanta::gmbuild {

using namespace platform;

namespace {

// The list views fill the tab area under the tab bar.
constexpr float kListTop = 64;

// A label the main screen frame built, found by its name.
Label* FrameLabel(SceneObject* area, const char* name) {
    // Gives null both when the object is missing and when it carries no Label, so a caller's field
    // can end up null.
    SceneObject* o = area->FindDeep(name);
    return o ? o->GetComponent<Label>() : nullptr;
}

// The frame's button `name`, bound to `call` unless it is bound already.
SceneObject* BindFrameButton(SceneObject* area, const char* name, const char* call) {
    // A missing button is logged and returned as null; the callers then skip what depends on it
    // and the rest of the screen is still built.
    SceneObject* o = area->Find(name);
    if (!o) {
        LogLine(std::string("main screen: no \"") + name + "\" to bind to " + call);
        return nullptr;
    }
    // The frame may have drawn the button as a plain object, so the component is added only where
    // there is none; a second one would split the bindings.
    Button* button = o->GetComponent<Button>();
    if (!button) button = o->AddComponent<Button>();
    // A button its own subsystem already bound is left as it is: one press, one call.
    if (button->onClickCalls.empty() && button->onClick.empty()) button->Bind(call);
    return o;
}

// Must run before BuildFloatingTexts, which reads the goldDisplayer found here.
void BuildTopBar(Play01& s, const GmData& data, UIManager& ui) {
    ui.goldDisplayer = FrameLabel(s.topBar, "goldDisplayer");
    ui.DiaDisplayer = FrameLabel(s.topBar, "DiaDisplayer");
    SceneObject* option = Ui(s.topBar, "OptionButton", data.Place("OptionButton"));
    Picture(option, "Icon/Settings", true);
    ButtonOn(option, "GM.OptionWindow_Open");
    const Rect r = data.Place("TreeCountDisplayer");
    // The icon is a square as high as the row and the text takes what is left after a 6 px gap: a
    // 160 by 40 row gives an icon 40 wide and a label from x 46, 114 wide.
    SceneObject* count = Ui(s.forestView, "TreeCount", r);
    Picture(Ui(count, "Icon", {0, 0, r.h, r.h}), "Icon/Tree", false);
    ui.TreeCountDisplayer =
        Caption(Ui(count, "TreeCountDisplayer", {r.h + 6, 0, r.w - r.h - 6, r.h}), "", 20, kBrown, true);
    // Left alignment keeps the number beside the icon however many digits it has.
    ui.TreeCountDisplayer->align = HAlign::Left;
}

void BuildPotions(Play01& s, const GmData& data, const GmTexts& texts, GM& gm, UIManager& ui) {
    if (SceneObject* red = BindFrameButton(s.actionRow, "RedItemButton", "GM.RedItemUse")) {
        DataController* store = DataController::Instance();
        if (!store->ItemRedText) store->ItemRedText = FrameLabel(red, "CountText");
    }
    if (SceneObject* autoButton = BindFrameButton(s.actionRow, "AutoItemButton", "ForLoopCtrl.AutoItemOn"))
        ui.autoDisplayer = FrameLabel(autoButton, "CountText");

    // The repeat toggle: two faces over the frame's toggle, each pressing to the other.
    if (SceneObject* toggle = s.actionRow->Find("AutoRepeatToggle")) {
        const Rect t{0, 0, toggle->rect.w, toggle->rect.h};
        SceneObject* on = Ui(toggle, "AutoDiaOn", t);
        Picture(on, "UI/ButtonGreen", true)->preserveAspect = false;
        Picture(Ui(on, "Icon", {24, 6, t.w - 48, t.h - 42}), "Icon/Repeat", false);
        ButtonOn(on, "GM.AutoDiaCheckOff");
        // The off face is the frame's own grey button; this one only takes the press.
        SceneObject* off = Ui(toggle, "AutoDiaOff", t);
        Picture(off, "", true, Color{1, 1, 1, 0})->preserveAspect = false;
        ButtonOn(off, "GM.AutoDiaCheckOn");
        gm.AutoDiaOn = on;
        gm.AutoDiaOff = off;
        // What the toggle does, on a pill over both faces so it reads on green and grey.
        SceneObject* name = Ui(toggle, "RepeatLabel", {6, t.h - 34, t.w - 12, 30});
        Picture(name, "UI/Badge", false)->preserveAspect = false;
        Label* label = Caption(name, texts.Slot("gm", "RepeatLabel"), 17, kWhite, true);
        label->wrap = false;
        Localize(name, "gm", "RepeatLabel");
    }
    gm.AutoDiaCheckOff();

    SceneObject* banner = Ui(s.forestView, "feverbar", data.Place("feverbar"));
    Picture(banner, "UI/ButtonAmber", false)->preserveAspect = false;
    Caption(Ui(banner, "Text", {0, 0, banner->rect.w, banner->rect.h}), texts.Slot("gm", "FeverBanner"), 28,
            kWhite, true);
    banner->SetActive(false);
    const Rect g = data.Place("RedCooltimer");
    SceneObject* gauge = Ui(s.forestView, "RedCooltimer", g);
    Picture(gauge, "UI/Bar", false)->preserveAspect = false;
    auto* timer = gauge->AddComponent<RedCooltimer>();
    timer->itemSlider = Picture(Ui(gauge, "itemSlider", {0, 0, g.w, g.h}), "UI/BarFill", false);
    timer->itemSlider->preserveAspect = false;
    timer->itemSlider->fillMethod = FillMethod::Horizontal;
    timer->itemSlider->fillAmount = 0;
    timer->feverbar = banner;
    gauge->SetActive(false);
    gm.redCooltimer = timer;
}

// One exchange row of the shop: title, add-one, add-ten and exchange, each
// button with the lock that covers it while it cannot be used.
void ShopRow(SceneObject* content, Rect r, int index, const char* icon, const char* prefix,
             const GmTexts& texts, std::vector<SceneObject*>& locks, Label*& amount) {
    const std::string n = std::to_string(index);
    SceneObject* row = Ui(content, std::string("ShopRow_") + n, r);
    Picture(row, "UI/Panel", false)->preserveAspect = false;
    Picture(Ui(row, "Icon", {12, (r.h - 84) / 2, 84, 84}), icon, false);
    // The same string names the object and its text slot, so row 0 shows ShopText_0 from the
    // section "main". Renaming one alone would part the label from its text.
    const std::string slot = "ShopText_" + n;
    Label* title =
        Caption(Ui(row, slot, {108, 6, 330, 42}), texts.Slot("main", slot.c_str()), 24, kBrown, true);
    title->align = HAlign::Left;
    // The prefix forms both object names and calls: "Red" gives DiaTransfer.RedBtnx1, RedBtnx10
    // and RedBtnDia, so it must match the names DiaTransfer's calls are registered under.
    const std::string p = std::string("DiaTransfer.") + prefix;
    // The two add buttons are measured from the left and end at x 340; the exchange button is
    // measured from the right, ending 16 px before the edge. A row therefore needs more than 576
    // px of width to keep them apart.
    const Rect one{108, 48, 110, 54}, ten{230, 48, 110, 54}, swap{r.w - 236, (r.h - 76) / 2, 220, 76};
    SceneObject* b1 =
        LabelButton(row, std::string(prefix) + "Btnx1", one, "UI/ButtonAmber", p + "Btnx1", "+1", 24);
    SceneObject* b10 =
        LabelButton(row, std::string(prefix) + "Btnx10", ten, "UI/ButtonAmber", p + "Btnx10", "+10", 24);
    SceneObject* bx =
        LabelButton(row, std::string(prefix) + "BtnDia", swap, "UI/ButtonGreen", p + "BtnDia", "");
    Picture(Ui(bx, "Icon", {14, (swap.h - 40) / 2 - kButtonFaceRise, 40, 40}), "Icon/Diamond", false);
    // LabelButton names its label "Text", and this lookup relies on that. The label was made empty
    // and is handed out through `amount` for the exchange to fill.
    amount = bx->Find("Text")->GetComponent<Label>();
    // Replaces the list's contents in the fixed order add-one, add-ten, exchange. A lock is a
    // child of its button, so its rect starts at 0, 0, and it is left active here.
    locks = {Lock(b1, "Lock", {0, 0, one.w, one.h}), Lock(b10, "Lock", {0, 0, ten.w, ten.h}),
             Lock(bx, "Lock", {0, 0, swap.w, swap.h})};
}

void BuildShop(Play01& s, const GmData& data, const GmTexts& texts, Rect viewRect) {
    SceneObject* view = Ui(s.tabArea, "scrollview_C", viewRect);
    Picture(view, "UI/Panel", true)->preserveAspect = false;
    const Rect row = data.Place("ShopRow");
    SceneObject* content = Ui(view, "ShopRoot", {0, 0, viewRect.w, viewRect.h});
    auto* exchange = view->AddComponent<DiaTransfer>();
    const std::array<const char*, 3> icons{"Icon/PotionBlue", "Icon/PotionRed", "Icon/PotionPurple"};
    const std::array<const char*, 3> prefixes{"Blue", "Red", "Purple"};
    // These arrays run parallel to icons and prefixes: index 1 is red in each. A change of order
    // must be made in all of them, or a row would fill another potion's locks and amount.
    std::array<std::vector<SceneObject*>*, 3> locks{&exchange->BlueList, &exchange->RedList,
                                                    &exchange->PurpleList};
    std::array<Label**, 3> amounts{&exchange->BlueDiaText, &exchange->RedDiaText, &exchange->PurpleDiaText};
    for (int i = 0; i < 3; ++i) {
        // The layout's row.y serves as both the top margin and the gap: with y 12 and height 120
        // the rows start at 12, 144 and 276.
        Rect r{row.x, row.y + i * (row.h + row.y), row.w, row.h};
        ShopRow(content, r, i, icons[i], prefixes[i], texts, *locks[i], *amounts[i]);
    }
}

void BuildTabs(Play01& s, const GmData& data, const GmTexts& texts) {
    const Rect fallback{0, kListTop, s.tabArea->rect.w, s.tabArea->rect.h - kListTop};
    SceneObject* a = s.tabArea->Find("scrollview_A");
    // The shop's view must exist before the loop below looks up scrollview_C by name. It takes the
    // first list's rect so that switching tabs does not move the content area.
    BuildShop(s, data, texts, a ? a->rect : fallback);

    SceneObject* holder = Ui(s.tabArea, "TapButtonCtrl", {0, 0, 0, 0});
    auto* tabs = holder->AddComponent<TapButtonCtrl>();
    tabs->parentRoot = s.tabArea;
    tabs->fakeRoot = Ui(s.tabArea, "fakeRoot", {0, 0, 0, 0});
    // Looks for a component that already exists, so the tree level button's controller has to be
    // created before this builder runs.
    tabs->treeLvipBtnCtrl = s.engine->FindComponent<TreeLvupBtnCtrl>();
    // Holding the addresses of the fields lets one loop fill the four tabs by index, 0 for A up to
    // 3 for D.
    std::array<SceneObject**, 4> views{&tabs->scrollview_A, &tabs->scrollview_B, &tabs->scrollview_C,
                                       &tabs->scrollview_D};
    std::array<TabAnimation**, 4> anims{&tabs->animTap_A, &tabs->animTap_B, &tabs->animTap_C,
                                        &tabs->animTap_D};
    const float lift = static_cast<float>(data.Number("tabs", "lift", 0, 40));
    const float seconds = static_cast<float>(data.Number("tabs", "seconds", 0, 5));
    for (int i = 0; i < 4; ++i) {
        // Index 2 gives 'C', hence scrollview_C and Tap_C. A view that is not found is stored as
        // null, while a missing tab button leaves its anim field untouched.
        const char letter = static_cast<char>('A' + i);
        *views[i] = s.tabArea->Find(std::string("scrollview_") + letter);
        // A list view is opaque, so only the one in front shows and takes the pointer.
        if (*views[i] && !(*views[i])->GetComponent<Image>())
            Picture(*views[i], "UI/Panel", true)->preserveAspect = false;
        // The tab buttons are the frame's; their look follows the view in front,
        // and the chosen one rises a little.
        if (SceneObject* button = s.tabArea->FindDeep(std::string("Tap_") + letter)) {
            auto* anim = button->AddComponent<TabAnimation>();
            anim->lift = lift;
            anim->seconds = seconds;
            *anims[i] = anim;
        }
    }
    // The shop tab's mark: the diamonds come back as potions there.
    if (SceneObject* shopTab = s.tabArea->FindDeep("Tap_C")) {
        // Placed from the tab's right edge: on a 180 px wide tab the mark spans x 146 to 174,
        // leaving 6 px free.
        SceneObject* mark = Ui(shopTab, "IconReturn", {shopTab->rect.w - 34, 4, 28, 28});
        Picture(mark, "Icon/Diamond", false);
        mark->SetActive(false);
        tabs->IconReturn = mark;
    }
}

void BuildFloatingTexts(Play01& s, const GmData& data, UIManager& ui) {
    Ui(s.canvas, "CanvasText", {0, 0, s.canvas->rect.w, s.canvas->rect.h});
    SceneObject* holder = Ui(s.canvas, "FloatingTextController", {0, 0, 0, 0});
    auto* ctrl = holder->AddComponent<FloatingTextController>();
    // Null when the top bar had no gold label, so the controller's target may be missing.
    ctrl->Target = ui.goldDisplayer ? &ui.goldDisplayer->Object() : nullptr;
    // popupText is static and outlives one build of the screen. A later build still gets its own
    // controller and target but keeps the first factory, together with the sizes that factory
    // captured.
    if (FloatingTextController::popupText) return;
    struct Look {
        float life, rise, w, h, size;
    };
    const Look look{static_cast<float>(data.Number("floatingText", "lifeSeconds", 0.1, 10)),
                    static_cast<float>(data.Number("floatingText", "risePixels", 0, 1000)),
                    static_cast<float>(data.Number("floatingText", "w", 10, 720)),
                    static_cast<float>(data.Number("floatingText", "h", 10, 400)),
                    static_cast<float>(data.Number("floatingText", "fontSize", 8, 100))};
    // The look is captured by value because the factory runs long after this function's locals are
    // gone. Each call builds a fresh popup under the given parent.
    FloatingTextController::popupText = [look](Engine&, SceneObject* parent) {
        SceneObject* root = Ui(parent, "PopupText", {0, 0, look.w, look.h});
        auto* text = root->AddComponent<FloatingText>();
        text->animator = root;
        text->lifeSeconds = look.life;
        text->risePixels = look.rise;
        // The three icons share one spot and start hidden, so showing one picks the popup's kind.
        // Their order sets the index in iconList: 0 diamond, 1 star, 2 red potion.
        for (const char* icon : {"Icon/Diamond", "Icon/Star", "Icon/PotionRed"}) {
            SceneObject* o = Ui(root, "Icon", {0, (look.h - 44) / 2, 44, 44});
            Picture(o, icon, false);
            o->SetActive(false);
            text->iconList.push_back(o);
        }
        // The text starts at 48, just past the 44 px icon and a 4 px gap, and is filled in later.
        text->damageText =
            Caption(Ui(root, "Text", {48, 0, look.w - 48, look.h}), "", look.size, kCyan, true);
        text->damageText->align = HAlign::Left;
        return root;
    };
}

}  // namespace

// The order matters: the UIManager comes first because the builders store their labels in it, and
// the floating texts come last because they aim at the gold label from the top bar. GM's instance
// must already exist, as it is dereferenced without a check.
void BuildGmScreen(Play01& s, const GmData& data, const GmTexts& texts) {
    GM* gm = GM::Instance();
    auto* ui = s.engine->CreateObject("UIManager", s.controllers)->AddComponent<UIManager>();
    BuildTopBar(s, data, *ui);
    BuildPotions(s, data, texts, *gm, *ui);
    BuildTabs(s, data, texts);
    // The economy's list headers carry the totals.
    if (SceneObject* total = s.tabArea->FindDeep("goldPerSecDisplayer"))
        ui->goldPerSecDisplayer = total->GetComponent<Label>();
    // A header the frame lacks simply leaves its field as UIManager set it.
    if (SceneObject* total = s.tabArea->FindDeep("Sp_goldPerSecDisplayer"))
        ui->Sp_goldPerSecDisplayer = total->GetComponent<Label>();
    BuildFloatingTexts(s, data, *ui);
}

}  // namespace grovanta::gmbuild
