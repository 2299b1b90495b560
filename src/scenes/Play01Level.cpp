// The player level's objects: the controller on the top bar's level, bar and
// counter, the level-up popup, the share and review prompts, and the hint at
// the minigame button.
#include "core/Services.h"
#include "economy/MyLevelCtrl.h"
#include "platform/DataFile.h"
#include "scenes/Play01.h"
#include "scenes/Play01GmParts.h"
#include "scenes/Play01Layout.h"
#include "ui/LocalizedText.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;
using namespace gmbuild;

namespace {

const Color kInk = Color::Hex(0x5A3A1E);

// A component on the top bar's object `name` (anywhere below it).
template <class T>
T* OnTopBar(Play01& s, const char* name) {
    SceneObject* o = s.engine->FindObject(name);
    return o ? o->GetComponent<T>() : nullptr;
}

void BuildLevelUpPopup(Play01& s, MyLevelCtrl& level) {
    SceneObject* panel = Ui(s.popups, "TLvUpPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    const Rect r = LayoutRect(*s.layout, "LvUpPanelBox");
    SceneObject* box = Window(panel, r);
    level.popupLvText = Caption(Ui(box, "popupLvText", {24, 24, r.w - 48, 64}), "", 36, kBrown, true);
    Picture(Ui(box, "DiaIcon", {r.w / 2 - 120, 110, 140, 140}), "Icon/Diamond", false);
    level.TLvdiaText = Caption(Ui(box, "TLvdiaText", {r.w / 2 + 20, 130, 140, 100}), "", 48, kInk, true);
    const float bw = r.w / 2 - 48, by = r.h - 124;
    SceneObject* ok = LabelButton(box, "OkBtn", {32, by, bw, 88}, "UI/ButtonGreen",
                                  "MyLevelCtrl.LvUpReward_OkBtn", Text("level", "okText"));
    SceneObject* video = LabelButton(box, "AdsBtn", {r.w / 2 + 16, by, bw, 88}, "UI/ButtonAmber",
                                     "MyLevelCtrl.LvUpReward_AdsBtn", Text("level", "videoText"));
    Picture(Ui(video, "Icon", {14, 44 - 22 - kButtonFaceRise, 44, 44}), "Icon/Diamond", false);
    SceneObject* again = LabelButton(box, "ReOkBtn", {r.w / 2 - bw / 2, by, bw, 88}, "UI/ButtonGreen",
                                     "MyLevelCtrl.LvUpReward_ReOkBtn", Text("level", "okText"));
    // The popup's buttons follow a language chosen while the game runs.
    for (SceneObject* b : {ok, again}) Localize(b, "level", "okText");
    again->SetActive(false);
    // Its only way out is the reward: the one on offer, doubled after a video.
    Stacked(panel, {again, ok});
    level.TLvBtnList = {ok, video, again};
    panel->SetActive(false);
    level.TLvUpPanel = panel;
}

// One prompt of the share-and-review panel: its text (named for the language
// controller's slot) and Yes and No; returns No.
SceneObject* Prompt(SceneObject* panel, const char* name, const char* slot, const char* yes, Rect r) {
    SceneObject* box = Ui(panel, name, r);
    Picture(box, "UI/Panel", true)->preserveAspect = false;
    Caption(Ui(box, slot, {24, 24, r.w - 48, r.h - 150}), Text(slot), 26, kBrown, true);
    const float bw = r.w / 2 - 48;
    Localize(
        LabelButton(box, "YesBtn", {32, r.h - 116, bw, 84}, "UI/ButtonGreen", yes, Text("level", "yesText")),
        "level", "yesText");
    SceneObject* no = LabelButton(box, "NoBtn", {r.w / 2 + 16, r.h - 116, bw, 84}, "UI/ButtonGrey",
                                  "MyLevelCtrl.ShareReview_No", Text("level", "noText"));
    Localize(no, "level", "noText");
    box->SetActive(false);
    return no;
}

void BuildShareReviewPanel(Play01& s, MyLevelCtrl& level) {
    SceneObject* panel = Ui(s.popups, "ShareReviewPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    Picture(panel, "UI/Dim", true)->preserveAspect = false;
    const Rect r = LayoutRect(*s.layout, "ShareReviewBox");
    Stacked(panel, {Prompt(panel, "SharePrompt", "ShareText", "MyLevelCtrl.Share_Yes", r),
                    Prompt(panel, "ReviewPrompt", "ReviewText", "MyLevelCtrl.Review_Yes", r)});
    panel->SetActive(false);
    level.ShareReviewPanel = panel;
}

}  // namespace

void BuildPlay01Level(Play01& s) {
    const DataFile data = DataFile::LoadScene("level.toml");
    SceneObject* holder = s.engine->CreateObject("MyLevelCtrl", s.controllers);
    auto* level = holder->AddComponent<MyLevelCtrl>();
    level->myname = data.Text(data.Table(), "myname");
    level->startMax = data.Int(data.Table(), "startMax", 1, 1000000);
    level->costPow = data.Int(data.Table(), "costPow", 2, 1000);
    level->levelText = OnTopBar<Label>(s, "levelText");
    level->currentText = OnTopBar<Label>(s, "currentText");
    level->slider = OnTopBar<Slider>(s, "LevelSlider");
    const DataFile gm = DataFile::LoadScene("gm.toml");
    level->defaultStoreUrl = gm.Text(gm.Table(gm.Table(), "store"), "defaultUrl");
    BuildLevelUpPopup(s, *level);
    BuildShareReviewPanel(s, *level);
    // In the column beside the minigame button rather than on it: the hint
    // shows from level 3 on, while the button itself waits for a taller tree.
    if (SceneObject* column = s.engine->FindObject("SideButtonsLeft")) {
        SceneObject* finger = Ui(column, "MiniGameFinger", LayoutRect(*s.layout, "MiniGameFinger"));
        Picture(finger, "Icon/Star", false);
        finger->SetActive(false);
        level->MiniGameFinger = finger;
    }
    s.services->playerLevel.Connect(*level);
}

}  // namespace grovanta
