// The main screen controller's objects: the controller itself with the holder
// of spare trees, and the windows it opens (the item prompt, the option
// window, the exit question, the tutorial panel and the privacy window).

#include <iterator>

#include "core/Services.h"
#include "economy/GM.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TreeCoolMaker.h"
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "scenes/Play01GmParts.h"
#include "ui/LocalizedText.h"

namespace grovanta {

namespace gmbuild {

using namespace platform;

namespace {

constexpr int kPromptOffers = 5;
// The pictures of what the video offers 0..3 give, and of what the diamond offer
// buys by Useitem 1..3 (auto item, blue potion, red potion).
constexpr const char* kOfferItems[] = {"Icon/PotionBlue", "Icon/PotionRed", "Icon/PotionPurple", "Icon/Box"};
constexpr const char* kDiamondItems[] = {"Icon/PotionPurple", "Icon/PotionBlue", "Icon/PotionRed"};
// The close mark of a window: this size, this far inside its top-right corner.
constexpr float kCloseSize = 68, kCloseInset = 12;

// The item prompt: the dim is the panel itself, so that its children are
// exactly the five offers, child N for offer N.
void BuildItemPrompt(Play01& s, GM& gm, const GmData& data, const GmTexts& texts) {
    SceneObject* prompt = Ui(s.popups, "AdsPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    Picture(prompt, "UI/Dim", true)->preserveAspect = false;
    const Rect box = data.Place("ItemPromptBox");
    platform::StackedWindow* window = Stacked(prompt, {});
    for (int i = 0; i < kPromptOffers; ++i) {
        const std::string n = std::to_string(i);
        SceneObject* offer = Ui(prompt, "AdsPanel_" + n, box);
        Picture(offer, "UI/Panel", true)->preserveAspect = false;
        const std::string slot = "AdsPanelTextbar_" + n;
        // The item the offer is for, above its question: a video offer names its
        // own; the diamond offer shows the one the press that opened it asked for.
        const Rect item{box.w / 2 - 44, 22, 88, 88};
        if (i < kPromptOffers - 1) {
            Picture(Ui(offer, "Item", item), kOfferItems[i], false);
        } else {
            for (size_t k = 0; k < std::size(kDiamondItems); ++k) {
                SceneObject* o = Ui(offer, "UseItem_" + std::to_string(k + 1), item);
                Picture(o, kDiamondItems[k], false);
                o->SetActive(false);
            }
        }
        Caption(Ui(offer, slot, {24, 112, box.w - 48, box.h - 248}), texts.Slot("main", slot.c_str()), 26,
                kBrown, true);
        const float bw = box.w / 2 - 48;
        const std::string confirm = i == kPromptOffers - 1 ? "GM.DiaItemUse" : "GM.AdsPanelVideo " + n;
        SceneObject* yes = LabelButton(offer, "YesBtn", {32, box.h - 120, bw, 88}, "UI/ButtonGreen", confirm,
                                       texts.Slot("gm", "Yes"));
        if (i == kPromptOffers - 1)
            Picture(Ui(yes, "Icon", {10, 44 - 20 - kButtonFaceRise, 40, 40}), "Icon/Diamond", false);
        else {
            yes->AddComponent<platform::RefusalShake>();  // shaken when no network has a video
            VideoMark(yes);
        }
        SceneObject* no = LabelButton(offer, "NoBtn", {box.w / 2 + 16, box.h - 120, bw, 88}, "UI/ButtonGrey",
                                      "GM.AdsPanelOff", texts.Slot("gm", "No"));
        window->closeControls.push_back(no->GetComponent<Button>());
        offer->SetActive(false);
    }
    prompt->SetActive(false);
    gm.AdsPanel = prompt;
}

void BuildExitPanel(Play01& s, GM& gm, const GmData& data, const GmTexts& texts) {
    SceneObject* panel = Ui(s.popups, "ExitPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    const Rect r = data.Place("ExitPanelBox");
    SceneObject* box = Window(panel, r);
    Caption(Ui(box, "ExitText", {24, 24, r.w - 48, r.h - 150}), texts.Slot("main", "ExitText"), 28, kBrown,
            true);
    const float bw = r.w / 2 - 48;
    LabelButton(box, "YesBtn", {32, r.h - 116, bw, 84}, "UI/ButtonGreen", "GM.ExitPanel_Yes",
                texts.Slot("gm", "Yes"));
    Stacked(panel, {LabelButton(box, "NoBtn", {r.w / 2 + 16, r.h - 116, bw, 84}, "UI/ButtonGrey",
                                "GM.ExitPanel_No", texts.Slot("gm", "No"))});
    panel->SetActive(false);
    gm.ExitPanel = panel;
}

// The option window. The panel object is the window itself, so what other
// builders add to it (the sound switch, the language buttons) is placed
// relative to the window; the dim behind it is its first child.
void BuildOptionPanel(Play01& s, GM& gm, const GmData& data, const GmTexts& texts) {
    const Rect r = data.Place("OptionPanelBox");
    SceneObject* panel = Ui(s.popups, "OptionPanel", r);
    SceneObject* dim = Ui(panel, "Dim", {-r.x, -r.y, s.popups->rect.w, s.popups->rect.h});
    Picture(dim, "UI/Dim", true)->preserveAspect = false;
    SceneObject* box = Ui(panel, "Box", {0, 0, r.w, r.h});
    Picture(box, "UI/Panel", true)->preserveAspect = false;
    // Inside the top-right corner, as on every other window, so that a window opened over this
    // one (the privacy text) covers it and only one close mark ever shows.
    const Rect closeRect{r.w - kCloseSize - kCloseInset, kCloseInset, kCloseSize, kCloseSize};
    // Centred between margins as wide as the close mark's, so it reads the same in every direction.
    Caption(Ui(box, "OptionTitle", {kCloseSize + kCloseInset, 16, r.w - 2 * (kCloseSize + kCloseInset), 64}),
            texts.Slot("gm", "OptionTitle"), 34, kBrown, true);
    SceneObject* close = Ui(box, "CloseBtn", closeRect);
    Picture(close, "Icon/Close", true);
    ButtonOn(close, "GM.OptionWindow_Close");
    Stacked(panel, {close});
    // The sound switch's row under the title is the sound builder's own.
    const float bw = r.w - 96;
    LabelButton(box, "TutoBtn", {48, 236, bw, 80}, "UI/ButtonAmber", "GM.TutoOpen",
                texts.Slot("gm", "TutorialButton"));
    // The privacy button's label is named for the language controller's slot "PrivacyText".
    SceneObject* privacy = Ui(box, "PrivacyBtn", {48, 346, bw / 2 - 8, 96});
    Picture(privacy, "UI/ButtonAmber", true)->preserveAspect = false;
    ButtonOn(privacy, "GM.PrivacyLinkurl");
    Caption(Ui(privacy, "PrivacyText", {8, 0, bw / 2 - 24, 96}), texts.Slot("main", "PrivacyText"), 24,
            kWhite, true);
    LabelButton(box, "ReviewBtn", {48 + bw / 2 + 8, 346, bw / 2 - 8, 96}, "UI/ButtonGreen",
                "GM.ReviewLinkurl", texts.Slot("gm", "ReviewButton"), 24);
    // Between these and the language buttons, which their own builder adds at the bottom.
    Picture(Ui(box, "Emblem", {r.w / 2 - 60, 500, 120, 120}), "Icon/Tree", false);
    panel->SetActive(false);
    gm.OptionPanel = panel;
}

// The tutorial panel. Its paged dialogue is filled in by the tutorial's own
// builder under "Dialogue"; until then the panel greets a new player with the
// tutorial's first sentence, in the language of the moment, and can be closed
// for this run; it opens again at the next start, as an unfinished tutorial does.
void BuildTutoPanel(Play01& s, GM& gm, const GmData& data, const GmTexts& texts) {
    SceneObject* panel = Ui(s.popups, "TutoPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    // A light dim that lets presses through: the tutorial points at the
    // controls and the player tries them while it talks.
    Picture(panel, "UI/Dim", false, Color{1, 1, 1, 0.35f})->preserveAspect = false;
    const Rect r = data.Place("TutoPanelBox");
    SceneObject* box = Ui(panel, "Dialogue", r);
    // The box itself takes presses: what it hides of the list cannot be pressed through it.
    Picture(box, "UI/Panel", true)->preserveAspect = false;
    SceneObject* close = Ui(box, "CloseBtn", {r.w - 76, 8, 64, 64});
    Picture(close, "Icon/Close", true);
    ButtonOn(close, "GM.TutoPanel_Off");
    // Clear of the close mark on the right, so a long sentence never runs under it.
    SceneObject* sentence = Ui(box, "TutoSentence", {28, 72, r.w - 56, r.h - 96});
    Caption(sentence, texts.Slot("main", "Dialogue_0"), 26, kBrown);
    Localize(sentence, "main", "Dialogue_0");
    panel->SetActive(false);
    gm.TutoPanel = panel;

    SceneObject* finger = Ui(s.popups, "EndFinger", data.Place("EndFinger"));
    Picture(finger, "Icon/Back", false);
    finger->rotation = 90;
    finger->SetActive(false);
    gm.EndFinger = finger;
}

void BuildPrivacy(Play01& s, GM& gm, const GmData& data, const GmTexts& texts) {
    SceneObject* bar = Ui(s.popups, "Privacybar", {0, 0, s.popups->rect.w, s.popups->rect.h});
    const Rect r = data.Place("PrivacyBox");
    SceneObject* box = Window(bar, r);
    // Centred on the window: margins on both sides as wide as the close mark's.
    Caption(Ui(box, "PrivacyTitle", {kCloseSize + kCloseInset, 16, r.w - 2 * (kCloseSize + kCloseInset), 60}),
            texts.Slot("privacy", "title"), 32, kBrown, true);
    SceneObject* close =
        Ui(box, "CloseBtn", {r.w - kCloseSize - kCloseInset, kCloseInset, kCloseSize, kCloseSize});
    Picture(close, "Icon/Close", true);
    ButtonOn(close, "GM.PrivacyLinkurl_Off");
    Stacked(bar, {close});

    const float tabW = (r.w - 72) / 2;
    auto tab = [&](const char* name, float x, const char* call, const char* label, SceneObject*& marker,
                   const char* markerName) {
        SceneObject* t = Ui(box, name, {x, 88, tabW, 64});
        Picture(t, "UI/Tab", true)->preserveAspect = false;
        ButtonOn(t, call);
        marker = Ui(t, markerName, {0, 0, tabW, 64});
        Picture(marker, "UI/TabOn", false)->preserveAspect = false;
        Caption(Ui(t, "Text", {0, 0, tabW, 64}), texts.Slot("gm", label), 26, kBrown, true);
    };
    tab("KrTab", 24, "GM.Privacy_Korea", "KoreanTab", gm.KrChoice, "KrChoice");
    tab("EnTab", 48 + tabW, "GM.Privacy_English", "EnglishTab", gm.EnChoice, "EnChoice");

    const Rect view{24, 168, r.w - 48, r.h - 192};
    SceneObject* viewport = Ui(box, "PrivacyView", view);
    auto* scroll = viewport->AddComponent<ScrollRect>();
    Picture(viewport, "", true, Color{1, 1, 1, 0})->preserveAspect = false;
    const float contentH = static_cast<float>(data.Number("privacy", "contentHeight", 100, 20000));
    const float size = static_cast<float>(data.Number("privacy", "fontSize", 10, 60));
    SceneObject* content = Ui(viewport, "Content", {0, 0, view.w - 24, contentH});
    scroll->content = content;
    auto policy = [&](const char* name, const char* file) {
        SceneObject* o = Ui(content, name, {0, 0, view.w - 24, contentH});
        Label* label = Caption(o, "", size, kBrown);
        label->align = HAlign::Left;
        label->valign = VAlign::Top;
        label->richText = false;
        label->minFontSize = 0;
        platform::DataFile table = platform::DataFile::Load(file);
        label->text = table.RequireString(table.RequireTable("privacy"), "policy");
        return o;
    };
    // Both texts are always there, whatever the game's language: the tabs switch between them.
    gm.PrivacyKrText = policy("PrivacyKrText", "text/ko.toml");
    gm.PrivacyEnText = policy("PrivacyEnText", "text/en.toml");
    SceneObject* bar2 = Ui(viewport, "PrivacyScroll", {view.w - 16, 0, 12, view.h});
    Picture(bar2, "UI/Bar", false)->preserveAspect = false;
    gm.PrivacyScroll = bar2->AddComponent<Scrollbar>();
    scroll->verticalScrollbar = gm.PrivacyScroll;
    bar->SetActive(false);
    gm.Privacybar = bar;
}

}  // namespace

}  // namespace gmbuild

void BuildPlay01Gm(Play01& s) {
    using namespace gmbuild;
    const GmData data{*s.layout};
    const GmTexts texts;
    // A builder that ran before may already have asked for the controller.
    GM* gm = GM::Instance();
    if (gm->Object().Parent() != s.controllers) gm->Object().SetParent(s.controllers);
    gm->defaultStoreUrl = data.Text("store", "defaultUrl");
    // The board may have made the spare-tree holder already; one holder only.
    if (!gm->TileDestroy) gm->TileDestroy = s.engine->CreateObject("TileDestroy", s.world);

    // The controllers GM hands work to; it answers the board's asks of the main screen.
    gm->forLoopCtrl = s.engine->FindComponent<ForLoopCtrl>();
    gm->treeCoolMaker = s.engine->FindComponent<TreeCoolMaker>();
    s.services->mainScreen.Connect(*gm);

    BuildGmScreen(s, data, texts);
    // The tutorial first: the windows the player opens while it shows (the
    // option window with its language buttons, the quit question, the item
    // prompt) come in front of it.
    BuildTutoPanel(s, *gm, data, texts);
    BuildItemPrompt(s, *gm, data, texts);
    BuildOptionPanel(s, *gm, data, texts);
    BuildExitPanel(s, *gm, data, texts);
    BuildPrivacy(s, *gm, data, texts);
}

}  // namespace grovanta
