/*
 * Sells a random tree and carries it from payment to planting. Both pay buttons lead to Draw,
 * which charges the player, puts the drawn level in RCtree and stores it; a second later
 * RandomResult_Delay uncovers the tree, TreeLv2_UP can raise it once, and PlantBtn hands it to the
 * board and deletes the stored keys. An RCtree above 0 means a tree is waiting, which blocks
 * further draws and decides how the panel looks. Start reads the stored level back through
 * RestoreDrawn, so a waiting tree outlives the run.
 */
#include "economy/RandomCaseCtrl.h"

#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "economy/RandomDrawModel.h"
#include "forest/BoardModel.h"
#include "forest/TileSavePosition.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "ui/BGSoundCtrl.h"
#include "ui/StartPanels.h"
#include "ui/Texts.h"
#include "ui/Warnings.h"

namespace grovanta {

using namespace platform;

namespace {

// Achievement counter of draws planted.
constexpr int32_t kDrawAchievement = 8;
constexpr int kWarnBoardFull = 1, kWarnAutoInUse = 7;
constexpr int kMarkBoard = 1;
// The result shows this long after a draw, while the sapling shakes.
constexpr double kResultSeconds = 1.0;

// A part the scene leaves unlinked stays null and is skipped, so callers pass the fields without
// checking them.
void Show(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Changes only whether the button takes presses; whether its object is active is a separate
// switch, and ShowIdle has to set both for pushbtn.
void Usable(Button* b, bool usable) {
    if (b) b->interactable = usable;
}

std::string TreeSprite(int32_t level) { return "Tree/Tree_" + std::to_string(level); }

// "x" and the diamonds, as the price shows them.
std::string Times(int32_t amount) {
    std::string text = "x";
    text += std::to_string(amount);
    return text;
}

}  // namespace

// A key that was never written reads as 0, which means the first-draw gift is still to come.
int32_t RandomCaseCtrl::TR_FirstRandom() const { return GetEngine().Prefs().GetInt(kFirstRandomKey, 0); }

void RandomCaseCtrl::SetTR_FirstRandom(int32_t value) { GetEngine().Prefs().SetInt(kFirstRandomKey, value); }

void RandomCaseCtrl::Awake() {
    if (DataController* data = DataController::Of(GetEngine())) data->randomCaseCtrl = this;
}

void RandomCaseCtrl::OnDestroy() {
    SceneServices::Of(GetEngine()).randomDraw.Disconnect(*this);
    // The link is cleared only while it still points here, so a controller that has registered
    // itself since then keeps its place.
    if (DataController::instance && DataController::instance->randomCaseCtrl == this)
        DataController::instance->randomCaseCtrl = nullptr;
}

void RandomCaseCtrl::Start() {
    DataController* data = DataController::Of(GetEngine());
    // The gift is for the run in which level 8 is reached; a later start has lost it.
    if (data && data->TreeLevelInt() > draw::kOpenLevel - 1 && TR_FirstRandom() == 0) SetTR_FirstRandom(1);
    if (RCdiaText) RCdiaText->text = Times(RCdia);
    // Comes after the gift check, since the panel this can open reads that flag to show or hide
    // OnefreeObj.
    RestoreDrawn();
}

// Without a DataController the result is 0, which RestoreDrawn takes as no known top and so leaves
// the stored level uncapped.
int32_t RandomCaseCtrl::TopLevel() const {
    DataController* data = DataController::Of(GetEngine());
    return data ? data->TreeMaxLevelcount : 0;
}

void RandomCaseCtrl::RestoreDrawn() {
    PreferenceStore& prefs = GetEngine().Prefs();
    const int32_t drawn = prefs.GetInt(kDrawnTreeKey, 0);
    if (drawn <= 0) return;
    const int32_t top = TopLevel();
    if (top > 0 && drawn > top) {
        LogLine("RandomCaseCtrl: \"" + std::string(kDrawnTreeKey) + "\" holds " + std::to_string(drawn) +
                ", above the top tree level; it is planted as level " + std::to_string(top));
    }
    // With a top of 50, a stored 53 comes back as 50, while the key keeps 53 until the tree is
    // raised or planted. RCtree is set before the panel is asked for, so the panel opens on the
    // waiting tree and no new draw can be paid for meanwhile.
    RCtree = top > 0 ? std::min(drawn, top) : drawn;
    // The tree paid for in the last run waits on its panel, ready to plant,
    // once the panels of the start have had their turn.
    StartPanels::Of(GetEngine()).Open(RandomCasePanel, StartPanels::Prompt, [this] {
        RandomCasePanel_Open();
    });
    // The mark does not wait for the panel's turn, so the tree is announced from the start.
    Show(waitingMark, true);
}

// The finger stays until RandomResult_Delay hides it, which needs the gift flag to be set.
void RandomCaseCtrl::ShowHintFinger() { Show(FirstFinger, true); }

void RandomCaseCtrl::RandomMinMaxCheck() {
    DataController* data = DataController::Of(GetEngine());
    const draw::Band band = draw::BandFor(data ? data->TreeLevelInt() : 0);
    RCmin = band.RCmin;
    RCmax = band.RCmax;
    // Draw compares only this level before it charges RCdia, and DiacountCheck does not record
    // one. Whoever refreshes the band here must therefore refresh the price as well, or a stale
    // price would pass as current.
    shownLevel_ = data ? data->TreeLevelInt() : 0;
    if (TitleRangText)
        TitleRangText->text = Text("randomdraw", "bandFrom") + std::to_string(RCmin) +
                              Text("randomdraw", "bandTo") + std::to_string(RCmax);
}

void RandomCaseCtrl::DiacountCheck(int32_t level) {
    RCdia = draw::PriceFor(level);
    if (RCdiaText) RCdiaText->text = Times(RCdia);
}

void RandomCaseCtrl::RandomCasePanel_Open() {
    DataController* data = DataController::Of(GetEngine());
    if (!data) return;
    if (data->AutoRutinebool) {
        ShowWarning(kWarnAutoInUse);
        return;
    }
    const int32_t level = data->TreeLevelInt();
    const bool open = level >= draw::kOpenLevel;
    // Below the opening level the panel still opens, but with locks in place of usable buttons; a
    // waiting tree also keeps both pay buttons off.
    Usable(pushbtn, open && !Drawing());
    Usable(Tpushbtn, open && !Drawing());
    Show(pushLock, !open);
    Show(TpushLock, !open);
    Show(lockedText ? &lockedText->Object() : nullptr, !open);
    if (open) {
        RCdia = 1;
        RandomMinMaxCheck();
        DiacountCheck(level);
        Show(OnefreeObj, TR_FirstRandom() == 0);
    } else {
        Show(OnefreeObj, false);
        if (TitleRangText) TitleRangText->text.clear();
    }
    Show(RandomCasePanel, true);
    if (TicketText) TicketText->text = std::to_string(data->Ticket());
    // Runs last because it overrides the button states set above. A tree that already waits is
    // shown uncovered and ready to plant, without the second of shaking.
    if (Drawing()) ShowDrawing(true);
}

void RandomCaseCtrl::RandomCasePanel_Close() {
    // A drawn tree keeps the panel until it is planted.
    if (Drawing() && backbtn && !backbtn->interactable) return;
    Show(warningbar, false);
    Show(warningbarTicket, false);
    Show(RandomCasePanel, false);
}

void RandomCaseCtrl::PushBtn() { Draw(Pay::Diamonds); }

void RandomCaseCtrl::TicketPushBtn() { Draw(Pay::Ticket); }

// A waiting tree, a level too low and a full board are all refused before the payment begins, so
// those returns leave the balances untouched.
void RandomCaseCtrl::Draw(Pay pay) {
    DataController* data = DataController::Of(GetEngine());
    if (!data) return;
    // One draw at a time: a second press while a tree waits would pay again
    // and put the first tree out of reach.
    if (Drawing()) return;
    const int32_t level = data->TreeLevelInt();
    if (level < draw::kOpenLevel) return;
    if (data->AllTreeCount >= data->maxAllTree()) {
        RandomCasePanel_Close();
        ShowWarning(kWarnBoardFull, kMarkBoard);
        return;
    }
    // The band and the price as the panel shows them; worked out again only
    // when the best level is not the one they were worked out for.
    if (level != shownLevel_) {
        RandomMinMaxCheck();
        DiacountCheck(level);
    }
    Show(warningbar, false);
    Show(warningbarTicket, false);
    PreferenceStore& prefs = GetEngine().Prefs();
    // The payment and the drawn tree are one action: a kill after it shows
    // the same tree at the next start, paid once.
    auto payment = GetEngine().Action();
    if (pay == Pay::Diamonds) {
        // The gift is added before the balance is checked, so it can help pay for this same draw,
        // and the flag set with it keeps it from being given twice. A ticket draw does not touch
        // the flag, so the gift remains for a later diamond draw in the same run.
        if (TR_FirstRandom() == 0) {
            SetTR_FirstRandom(1);
            data->SetDia(data->Dia() + draw::kFirstDrawGift);
        }
        RCtree = 0;
        if (data->Dia() < RCdia) {
            Show(warningbar, true);
            return;
        }
        data->SetDia(data->Dia() - RCdia);
    } else {
        RCtree = 0;
        if (data->Ticket() <= 0) {
            Show(warningbarTicket, true);
            return;
        }
        data->SetTicket(data->Ticket() - 1);
        if (TicketText) TicketText->text = std::to_string(data->Ticket());
    }
    RCtree = draw::DrawLevel(GetEngine().Rand(), {RCmin, RCmax});
    prefs.SetInt(kDrawnTreeKey, RCtree);
    // A new tree starts as not raised, so its video can be offered.
    prefs.SetInt(kDrawnTreeUpKey, 0);
    ShowDrawing(false);
    Show(waitingMark, true);
    // The name given here is the one TreeLv2_UP cancels by, so the two strings must stay the same.
    Invoke([this] { RandomResult_Delay(); }, kResultSeconds, "RandomResult_Delay");
}

void RandomCaseCtrl::ShowDrawing(bool resultShown) {
    if (plantLvText) plantLvText->text = Text("randomdraw", "drawnLevel") + std::to_string(RCtree);
    if (pushbtn) pushbtn->Object().SetActive(false);
    Usable(Tpushbtn, false);
    // This lock is what makes RandomCasePanel_Close refuse while the tree waits.
    Usable(backbtn, false);
    if (resultShown) {
        ShowTree();
        // After a restart the stored mark decides whether the video is offered, so a tree raised
        // in the last run is not offered a second one.
        Show(Adsbtn, GetEngine().Prefs().GetInt(kDrawnTreeUpKey, 0) == 0);
        Show(BaseTree, false);
        Show(plantbtn, true);
    } else {
        Show(TreeAniRoot, false);
        Show(plantbtn, false);
        Show(BaseTree, true);
        // No look at the mark is needed here: Draw has just stored it as 0. The video can thus be
        // asked for while the sapling still shakes.
        Show(Adsbtn, true);
    }
}

void RandomCaseCtrl::ShowTree() {
    if (TreeImage) TreeImage->sprite = TreeSprite(RCtree);
    // Hidden and shown again, so its appearance plays from the start.
    Show(TreeAniRoot, false);
    Show(TreeAniRoot, true);
}

// Turns the pay buttons on by level alone, without asking whether a tree waits, so RCtree must be
// 0 before this is called.
void RandomCaseCtrl::ShowIdle() {
    Show(plantbtn, false);
    if (pushbtn) pushbtn->Object().SetActive(true);
    Show(TreeAniRoot, false);
    Show(BaseTree, true);
    DataController* data = DataController::Of(GetEngine());
    const bool open = data && data->TreeLevelInt() >= draw::kOpenLevel;
    Usable(pushbtn, open);
    Usable(Tpushbtn, open);
    Usable(backbtn, true);
}

void RandomCaseCtrl::RandomResult_Delay() {
    // If the tree was planted before the second ran out, there is nothing left to uncover.
    if (!Drawing()) return;
    // After a ticket draw with the gift still unused the flag is 0, so the finger and the
    // free-draw mark stay.
    if (TR_FirstRandom() > 0) {
        Show(FirstFinger, false);
        Show(OnefreeObj, false);
    }
    ShowTree();
    Show(BaseTree, false);
    Show(plantbtn, true);
    if (BGSoundCtrl::instance) BGSoundCtrl::instance->RandomResultSound_On();
}

void RandomCaseCtrl::PlantBtn() {
    if (!Drawing()) return;
    DataController* data = DataController::Of(GetEngine());
    TileSavePosition* board = data ? data->tileSavePosition : nullptr;
    // The scene is searched only when the DataController has no board linked.
    if (!board) board = GetEngine().FindComponent<TileSavePosition>();
    if (!board) return;
    switch (board->PlantRefusal()) {
        case board::Refusal::None:
            break;
        case board::Refusal::NoFreeTile:
            // No tile to plant on: the tree waits in the store for a free
            // tile, and the panel lets the player go and make room.
            Usable(backbtn, true);
            Show(warningbar, false);
            Show(warningbarTicket, false);
            Show(RandomCasePanel, false);
            ShowWarning(kWarnBoardFull, kMarkBoard);
            return;
        default:
            // A tree still settling on the board: the next press plants.
            return;
    }
    const int32_t level = RCtree;
    {
        // The tree on the board and the removal of its stored keys belong to one action; split
        // apart, a kill between them could bring a planted tree back to be planted again.
        auto planted = GetEngine().Action();
        board->RC_NewTreeInstantiate(level);
        GetEngine().Prefs().DeleteKey(kDrawnTreeKey);
        GetEngine().Prefs().DeleteKey(kDrawnTreeUpKey);
        RCtree = 0;
        ShowIdle();
        Show(waitingMark, false);
        SceneServices::Of(GetEngine()).achievements->CurrentPlus(kDrawAchievement, 1);
    }
}

// Only asks for the video; the level changes in TreeLv2_UP once the reward arrives.
void RandomCaseCtrl::AdsBtn() {
    if (!Drawing()) return;
    SceneServices::Of(GetEngine())
        .rewardedVideos->RequestRewardedVideo(RewardCodeOf(RewardPrize::DrawnTreeUp));
}

void RandomCaseCtrl::TreeLv2_UP() {
    PreferenceStore& prefs = GetEngine().Prefs();
    // Each tree is raised once at most: a reward that comes after planting, or a second one for
    // the same tree, is logged and dropped.
    if (!Drawing() || prefs.GetInt(kDrawnTreeUpKey, 0) != 0) {
        LogLine(
            "RandomCaseCtrl: a video for a drawn tree came with no tree waiting to be raised; it raises "
            "nothing");
        return;
    }
    {
        // The new level and the raised mark are stored together, so a restart cannot find a raised
        // tree that is still offered its video.
        auto raised = GetEngine().Action();
        RCtree = draw::Raised(RCtree, TopLevel());
        prefs.SetInt(kDrawnTreeKey, RCtree);
        prefs.SetInt(kDrawnTreeUpKey, 1);
    }
    if (plantLvText) plantLvText->text = Text("randomdraw", "drawnLevel") + std::to_string(RCtree);
    ShowTree();
    Show(BaseTree, false);
    Show(Adsbtn, false);
    // The video may end before the result's second is over: the tree shows at once.
    CancelInvoke("RandomResult_Delay");
    Show(plantbtn, true);
}

GROVANTA_REGISTER(RandomCaseCtrl) {
    using R = RandomCaseCtrl;
    r.Field("RandomCasePanel", &R::RandomCasePanel);
    r.Field("FirstFinger", &R::FirstFinger);
    r.Field("OnefreeObj", &R::OnefreeObj);
    r.Field("pushLock", &R::pushLock);
    r.Field("TpushLock", &R::TpushLock);
    r.Field("warningbar", &R::warningbar);
    r.Field("warningbarTicket", &R::warningbarTicket);
    r.Field("BaseTree", &R::BaseTree);
    r.Field("TreeAniRoot", &R::TreeAniRoot);
    r.Field("TreeImage", &R::TreeImage);
    // Computed values read through links that may be null: a missing image gives an empty string,
    // and a missing button counts as not usable.
    r.Computed("TreeSprite", [](R& c) { return Value(c.TreeImage ? c.TreeImage->sprite : std::string()); });
    r.Field("TitleRangText", &R::TitleRangText);
    r.Field("RCdiaText", &R::RCdiaText);
    r.Field("plantLvText", &R::plantLvText);
    r.Field("TicketText", &R::TicketText);
    r.Field("plantbtn", &R::plantbtn);
    r.Field("Adsbtn", &R::Adsbtn);
    r.Field("pushbtn", &R::pushbtn);
    r.Field("Tpushbtn", &R::Tpushbtn);
    r.Field("backbtn", &R::backbtn);
    r.Field("waitingMark", &R::waitingMark);
    r.Field("lockedText", &R::lockedText);
    r.Field("RCmin", &R::RCmin);
    r.Field("RCmax", &R::RCmax);
    r.Field("RCdia", &R::RCdia);
    r.Field("RCtree", &R::RCtree);
    // Goes through the getter and setter because the value lives in the preference store and has
    // no member of its own.
    r.Property("TR_FirstRandom", &R::TR_FirstRandom, &R::SetTR_FirstRandom);
    r.Computed("pushbtnUsable", [](R& c) { return Value(c.pushbtn && c.pushbtn->interactable); });
    r.Computed("TpushbtnUsable", [](R& c) { return Value(c.Tpushbtn && c.Tpushbtn->interactable); });
    r.Computed("backbtnUsable", [](R& c) { return Value(c.backbtn && c.backbtn->interactable); });
    r.Op("RandomCasePanel_Open", &R::RandomCasePanel_Open);
    r.Op("RandomCasePanel_Close", &R::RandomCasePanel_Close);
    r.Op("PushBtn", &R::PushBtn);
    r.Op("TicketPushBtn", &R::TicketPushBtn);
    r.Op("RandomResult_Delay", &R::RandomResult_Delay);
    r.Op("PlantBtn", &R::PlantBtn);
    r.Op("AdsBtn", &R::AdsBtn);
    r.Op("TreeLv2_UP", &R::TreeLv2_UP);
    r.Op("RandomMinMaxCheck", &R::RandomMinMaxCheck);
    r.Op("DiacountCheck", &R::DiacountCheck);
}

// The link is registered beside the class that fills it in Awake, as MyLevelCtrl.cpp does for its
// own.
GROVANTA_REGISTER(DataController) { r.Field("randomCaseCtrl", &DataController::randomCaseCtrl); }

}  // namespace grovanta
