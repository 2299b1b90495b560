// The offline reward's objects: the controller, its offer panel (child 0)
// and the tripled offer after the video (child 1).
#include "core/Services.h"
#include "platform/DataFile.h"
#include "scenes/Play01.h"
#include "scenes/Play01GmParts.h"
#include "scenes/Play01Layout.h"
#include "timers/OfflineTimerCtrl.h"
#include "ui/LocalizedText.h"
#include "ui/Texts.h"
#include "ui/UIManager.h"

namespace grovanta {

using namespace platform;
using namespace gmbuild;

namespace {

const Color kInk = Color::Hex(0x5A3A1E);

// Sized from the popup layer whatever the parent is, so a panel nested in another one made here
// still covers the same area, as both start at 0, 0.
SceneObject* FullScreen(Play01& s, SceneObject* parent, const char* name) {
    return Ui(parent, name, {0, 0, s.popups->rect.w, s.popups->rect.h});
}

}  // namespace

void BuildPlay01Offline(Play01& s) {
    const DataFile values = DataFile::LoadScene("timers.toml");
    SceneObject* holder = FullScreen(s, s.popups, "OfflineReward");
    auto* offline = holder->AddComponent<OfflineTimerCtrl>();
    offline->MaxTime = static_cast<float>(
        values.Number(values.Table(values.Table(), "OfflineTimerCtrl"), "MaxTime", 1, 30 * 86400));

    SceneObject* offer = FullScreen(s, holder, "OffPanel");
    const Rect r = LayoutRect(*s.layout, "OfflinePanelBox");
    SceneObject* box = Window(offer, r);
    // Named for the language controller's slots, which it fills in the chosen language.
    Caption(Ui(box, "offTextbar_0", {24, 20, r.w - 48, 96}), Text("offTextbar_0"), 30, kBrown, true);
    Caption(Ui(box, "offTextbar_1", {24, 120, r.w - 48, 50}), Text("offTextbar_1"), 24, kInk);
    Picture(Ui(box, "LeafIcon", {r.w / 2 - 60, 180, 120, 120}), "Icon/Leaf", false);
    offline->offText_0 = Caption(Ui(box, "offText_0", {24, 310, r.w - 48, 44}), "", 24, kInk, true);
    offline->offText_1 = Caption(Ui(box, "offText_1", {24, 360, r.w - 48, 80}), "", 48, kInk, true);
    const float bw = r.w / 2 - 48, by = r.h - 124;
    SceneObject* take = LabelButton(box, "TakeBtn", {32, by, bw, 88}, "UI/ButtonGreen",
                                    "OfflineTimerCtrl.OffPanel_Off", Text("offline", "takeText"));
    SceneObject* video = LabelButton(box, "AdsBtn", {r.w / 2 + 16, by, bw, 88}, "UI/ButtonAmber",
                                     "OfflineTimerCtrl.OffAdsBtn", Text("offline", "videoText"));
    Picture(Ui(video, "Icon", {14, 44 - 22 - kButtonFaceRise, 44, 44}), "Icon/Leaf", false);
    offer->SetActive(false);

    SceneObject* tripled = FullScreen(s, holder, "OffAdsPanel");
    const Rect t = LayoutRect(*s.layout, "OfflineAdsBox");
    SceneObject* tbox = Window(tripled, t);
    Picture(Ui(tbox, "LeafIcon", {t.w / 2 - 70, 40, 140, 140}), "Icon/Leaf", false);
    offline->offText_2 = Caption(Ui(tbox, "offText_2", {24, 190, t.w - 48, 90}), "", 52, kInk, true);
    SceneObject* takeAll = LabelButton(tbox, "TakeBtn", {t.w / 2 - 110, t.h - 120, 220, 88}, "UI/ButtonGreen",
                                       "OfflineTimerCtrl.AdsRewardPanel_Off", Text("offline", "takeText"));
    // The take buttons follow a language chosen while the game runs.
    for (SceneObject* b : {take, takeAll}) Localize(b, "offline", "takeText");
    tripled->SetActive(false);

    for (SceneObject* b : {take, video, takeAll}) offline->takeButtons.push_back(b->GetComponent<Button>());
    // Their only way out is taking the leaves. The offer is child 0 and the
    // tripled offer child 1 of their holder, and stay so.
    Stacked(offer, {take})->raiseOnOpen = false;
    Stacked(tripled, {takeAll})->raiseOnOpen = false;
    offline->uiManager = s.engine->FindComponent<UIManager>();
    s.services->offlineReward.Connect(*offline);
}

}  // namespace grovanta
