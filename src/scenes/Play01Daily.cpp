// The daily reward's objects: the controller and the server clock on one
// object, the main panel with its eight day bars, the reward panel and the
// side button that opens the panel again.
#include "core/Services.h"
#include "platform/DataFile.h"
#include "scenes/Play01.h"
#include "scenes/Play01GmParts.h"
#include "scenes/Play01Layout.h"
#include "timers/DailyRewardCtrl.h"
#include "timers/DailybarInfo.h"
#include "timers/PHPTimeLoad.h"
#include "ui/LocalizedText.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;
using namespace gmbuild;

namespace {

const Color kInk = Color::Hex(0x5A3A1E);

// Reads a colour written as "#5A3A1E": seven characters, of which the six after "#" are parsed as
// hexadecimal into 0x5A3A1E. A wrong length or first character is reported under its key.
Color ColorText(const DataFile& file, const toml::table& t, const char* key) {
    std::string text = file.Text(t, key);
    if (text.size() != 7 || text[0] != '#')
        file.Fail(t.get(key), std::string("\"") + key + "\" is not #rrggbb");
    return Color::Hex(static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
}

// The day bars in day order under `parent`, four to a row.
void BuildBars(SceneObject* parent, const DataFile& layout, const DataFile& data) {
    // The layout gives only the first bar's rectangle and the two steps; the other bars are
    // derived from these.
    const Rect first = LayoutRect(layout, "DailyBar");
    const float step = LayoutNumber(layout, "DailyBar", "step");
    const float rowStep = LayoutNumber(layout, "DailyBar", "rowStep");
    const Color notYet = ColorText(data, data.Table(data.Table(), "colors"), "notYet");
    const toml::array& bars = data.Tables(data.Table(), "bar", 8);
    for (size_t i = 0; i < bars.size(); ++i) {
        const toml::table& t = *bars[i].as_table();
        // Column is i % 4 and row is i / 4 in whole numbers, divided before the cast: bar 5 lands
        // one step right and one rowStep down.
        const Rect r{first.x + step * static_cast<float>(i % 4),
                     first.y + rowStep * static_cast<float>(i / 4), first.w, first.h};
        SceneObject* bar = Ui(parent, "Dailybar_" + std::to_string(i), r);
        Picture(bar, "UI/Inset", false, notYet)->preserveAspect = false;
        auto* info = bar->AddComponent<DailybarInfo>();
        info->daystr = data.Text(t, "daystr");
        info->rewardcount = data.Int(t, "rewardcount", 1, 100000);
        const std::string type = data.Text(t, "itemType");
        // Has to come before the conversion below, which takes anything other than "Blue" as Dia.
        if (type != "Blue" && type != "Dia") data.Fail(t.get("itemType"), "\"itemType\" is Blue or Dia");
        info->itemType = type == "Blue" ? DailybarInfo::ItemType::Blue : DailybarInfo::ItemType::Dia;
        info->RewardColor = ColorText(data, t, "RewardColor");
        info->dayText = Caption(Ui(bar, "dayText", {4, 6, r.w - 8, 34}), info->daystr, 22, kInk, true);
        const char* icon =
            info->itemType == DailybarInfo::ItemType::Blue ? "Icon/PotionBlue" : "Icon/Diamond";
        Picture(Ui(bar, "Icon", {r.w / 2 - 36, 46, 72, 72}), icon, false);
        // Starts empty, unlike dayText; the label is handed to DailybarInfo along with the count.
        info->rewardcountText =
            Caption(Ui(bar, "rewardcountText", {4, 124, r.w - 8, 30}), "", 22, kInk, true);
        // Shown over a day whose gift was taken.
        SceneObject* mark = Ui(bar, "ClearMark", {r.w - 50, r.h - 50, 44, 44});
        Picture(mark, "Icon/Star", false);
        info->clearMark = mark;
    }
}

}  // namespace

void BuildPlay01Daily(Play01& s) {
    const DataFile& layout = *s.layout;
    const DataFile data = DataFile::LoadScene("daily.toml");
    SceneObject* holder = s.engine->CreateObject("DailyReward", s.controllers);

    SceneObject* panel = Ui(s.popups, "DailyMainPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    const Rect r = LayoutRect(layout, "DailyPanelBox");
    SceneObject* box = Window(panel, r);
    // The panel's own captions follow a language chosen while the game runs.
    SceneObject* title = Ui(box, "DailyTitle", {80, 20, r.w - 160, 64});
    Caption(title, Text("daily", "title"), 34, kBrown, true);
    Localize(title, "daily", "title");
    SceneObject* close = Ui(box, "CloseMark", {r.w - 72, 16, 56, 56});
    Picture(close, "Icon/Close", true);
    ButtonOn(close, "DailyRewardCtrl.CloseBtn_Close");
    // Closed by its mark also while today's gift waits: the gift stays there to be taken.
    Stacked(panel, {close});
    SceneObject* bars = Ui(box, "parentbar", {0, 0, r.w, r.h});
    BuildBars(bars, layout, data);
    Label* timer = Caption(Ui(box, "timerText", {40, 526, r.w - 80, 50}), "", 28, kInk, true);

    const float bw = 220, bh = 88, by = r.h - bh - 28;
    SceneObject* claim = Ui(box, "RewardBtn", {r.w / 2 - bw - 10, by, 2 * bw + 20, bh});
    SceneObject* get = LabelButton(claim, "GetBtn", {0, 0, bw, bh}, "UI/ButtonGreen",
                                   "DailyRewardCtrl.RewardBtn_On", Text("daily", "getText"));
    // The video offer sits with the claim button, so it goes with it once the day is taken.
    SceneObject* video = LabelButton(claim, "DailyAdsBtn", {bw + 20, 0, bw, bh}, "UI/ButtonAmber",
                                     "DailyRewardCtrl.DailyAdsBtn", Text("daily", "videoText"));
    Picture(Ui(video, "Icon", {14, bh / 2 - 22 - kButtonFaceRise, 44, 44}), "Icon/PotionBlue", false);
    SceneObject* done = LabelButton(box, "CloseBtn", {r.w / 2 - bw / 2, by, bw, bh}, "UI/ButtonGrey",
                                    "DailyRewardCtrl.CloseBtn_Close", Text("daily", "closeText"));
    Localize(done, "daily", "closeText");

    // The gift before it is taken, over the panel.
    SceneObject* rewardPanel = Ui(s.popups, "RewardPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    const Rect rr = LayoutRect(layout, "DailyRewardBox");
    SceneObject* rbox = Window(rewardPanel, rr);
    SceneObject* blue = Ui(rbox, "RewardIcon_0", {rr.w / 2 - 70, 50, 140, 140});
    Picture(blue, "Icon/PotionBlue", false);
    SceneObject* dia = Ui(rbox, "RewardIcon_1", {rr.w / 2 - 70, 50, 140, 140});
    Picture(dia, "Icon/Diamond", false);
    Label* amount = Caption(Ui(rbox, "RewardText", {20, 200, rr.w - 40, 70}), "", 44, kInk, true);
    SceneObject* take = LabelButton(rbox, "OkBtn", {rr.w / 2 - 110, rr.h - 120, 220, 88}, "UI/ButtonGreen",
                                    "DailyRewardCtrl.RewardPanelBtn_OK", Text("level", "okText"));
    Localize(take, "level", "okText");
    // Its only way out is taking the gift.
    Stacked(rewardPanel, {take});
    rewardPanel->SetActive(false);

    auto* daily = holder->AddComponent<DailyRewardCtrl>();
    daily->parentbar = bars;
    daily->CloseBtn = done;
    daily->RewardBtn = claim;
    daily->DailyMainPanel = panel;
    daily->RewardPanel = rewardPanel;
    daily->RewardText = amount;
    daily->RewardIcon = {blue, dia};
    daily->GetrewardText = get->Find("Text")->GetComponent<Label>();
    s.services->dailyReward.Connect(*daily);
    auto* clock = holder->AddComponent<PHPTimeLoad>();
    clock->timerText = timer;
    panel->SetActive(false);

    // Opens the panel again after it was closed.
    if (SceneObject* column = s.engine->FindObject("SideButtonsLeft")) {
        SceneObject* button = Ui(column, "DailyButton", LayoutRect(layout, "DailyButton"));
        Picture(button, "UI/ButtonAmber", true)->preserveAspect = false;
        Picture(Ui(button, "Icon", {14, 10, 60, 60}), "Icon/GiftBox", false);
        ButtonOn(button, "DailyRewardCtrl.MainPanelOn");
    }
}

}  // namespace grovanta
