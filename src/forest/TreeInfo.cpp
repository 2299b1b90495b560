/*
 * Gives a board tree its picture and leaf animation from its type and number, and raises that
 * number through a merge or for diamonds. The board rules in BoardModel decide whether a raise is
 * accepted and which number results. Both kinds of raise store the number, run SetUp, and only
 * then play the level-up effect, because SetUp reads the number for the picture and hides the
 * burst. A merge also parks the other tree and informs the board, the auto-merge loop and the drag
 * controller, in that order.
 */
#include "forest/TreeInfo.h"

#include "core/DataController.h"
#include "core/SceneController.h"
#include "forest/BoardLinks.h"
#include "forest/BoardModel.h"
#include "forest/MergeIncomeRise.h"
#include "forest/TileDestroy.h"
#include "forest/TileSavePosition.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "ui/BGSoundCtrl.h"
#include "ui/Warnings.h"

namespace grovanta {

using platform::IsoObject;
using platform::Routine;
using platform::SceneObject;

namespace {

// The surcharge grows by one step per purchase: from a TreeLvDia of 0, the first level costs 250
// diamonds, the second 260, the third 270.
constexpr int32_t kLevelUpBasePrice = 250;
constexpr int32_t kLevelUpSurchargeStep = 10;
constexpr int kMaxLevelWarning = 8;

// Without a DataController the board counts as on screen, so effects still play.
bool BoardOffScreen(platform::Engine& engine) {
    DataController* data = DataController::Of(engine);
    return data && data->Optimizebool;
}

// Hiding and showing an object restarts what it plays.
void Replay(SceneObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

}  // namespace

std::string TreeInfo::SpritePath(TreeType type, int32_t number) {
    return (type == TreeType::Special ? "Special/Special_" : "Tree/Tree_") + std::to_string(number);
}

TreeInfo* TreeInfo::Of(SceneObject* object) {
    if (!object || object->tag != kTag) return nullptr;
    return object->GetComponent<TreeInfo>();
}

IsoObject* TreeInfo::Iso() const { return Object().GetComponent<IsoObject>(); }

// SetTreeNum may have run the set-up before the first frame; running it again would draw another
// delay and restart the leaf wait.
void TreeInfo::Start() {
    if (!setUpDone_) SetUp();
}

void TreeInfo::SetUp() {
    setUpDone_ = true;
    MyObj = &Object();
    if (SceneObject* effect = Object().GetChild(0)) effect->SetActive(false);
    TreeSprite = SpritePath(treeType, TreeNum);
    if (MyTreeImage)
        if (auto* picture = MyTreeImage->GetComponent<platform::SpriteRenderer>())
            picture->sprite = TreeSprite;
    ranValue = GetEngine().Rand().Range(kLeafDelayMin, kLeafDelayMax);
    LeafAniStart();
}

// The type must be set before SetUp, which builds the sprite path from it: 7 gives "Tree/Tree_7",
// 101 gives "Special/Special_101".
void TreeInfo::SetTreeNum(int32_t number) {
    TreeNum = number;
    treeType = number > kLastOrdinaryNumber ? TreeType::Special : TreeType::Tree;
    SetUp();
}

void TreeInfo::LeafAniStart() {
    // A wait still pending from an earlier set-up is dropped, so at most one runs per tree; 0
    // means none is pending.
    if (leafRoutine_) StopRoutine(leafRoutine_);
    leafRoutine_ = 0;
    // A hidden tree (parked after a merge) has no leaves to wait for.
    if (!IsActiveAndEnabled()) return;
    leafRoutine_ = StartRoutine(LeafAfterDelay(ranValue));
}

Routine TreeInfo::LeafAfterDelay(float seconds) {
    co_await platform::Seconds(seconds);
    leafRoutine_ = 0;
    // Checked after the wait, since the board may have gone off screen meanwhile.
    if (!BoardOffScreen(GetEngine()) && LeafAni) LeafAni->SetActive(true);
}

void TreeInfo::OnIsoTriggerEnter(IsoObject& other) {
    TreeInfo* b = Of(&other.Object());
    // Of a touching pair, only the held or moving tree acts.
    if (!b || !dropbool) return;
    board::Result touch = board::Touch(TreeNum, b->TreeNum, DataController::TreeMaxLevel());
    DragLink* drag = GetEngine().FindComponent<DragLink>();
    if (!touch.Accepted()) {
        if (drag) drag->SetDropRefused(true);
        return;
    }
    // Where the standing tree was, before it is parked: the survivor rises there.
    if (!BoardOffScreen(GetEngine()))
        if (auto* rise = GetEngine().FindComponent<MergeIncomeRise>()) rise->TreesMerged(b->Object());
    Merge(*b, touch.number);
    if (auto* board = GetEngine().FindComponent<TileSavePosition>()) board->CountMerge();
    // The survivor has risen before the edit mode ends, because ending it saves
    // the board: a save in between would hold one tree fewer and the old level.
    if (auto* loop = GetEngine().FindComponent<AutoMergeLink>()) loop->TreesMerged();
    if (drag) drag->TreesMerged();
    if (!BoardOffScreen(GetEngine())) PlayLevelUp();
    if (auto* sound = OfEngine(BGSoundCtrl::instance, &GetEngine())) sound->TreeMergeSound_On();
}

// Clearing dropbool on both trees keeps further contacts from merging either again. SetUp comes
// last so that it sees the new number.
void TreeInfo::Merge(TreeInfo& b, int32_t number) {
    dropbool = false;
    b.TreeNum = 0;
    b.dropbool = false;
    if (b.LeafAni) b.LeafAni->SetActive(false);
    TileDestroy::Park(b.Object());
    TreeNum = number;
    SetUp();
}

void TreeInfo::PlayLevelUp() {
    Replay(TreeAniRoot);
    SceneObject* effect = Object().GetChild(0);
    Replay(effect);
    if (TreeAniRoot) {
        // Back to normal size first, so a pop that interrupts another does not start from a
        // swollen picture.
        TreeAniRoot->scale = {1, 1};
        platform::TweenOptions pop;
        pop.time = effectSeconds;
        platform::Tween::PunchScale(*this, *TreeAniRoot, {popAmount, popAmount}, pop);
    }
    // The burst is a one-shot: it goes once it has played.
    CancelInvoke("levelUpEffect");
    if (effect) Invoke([effect] { effect->SetActive(false); }, effectSeconds, "levelUpEffect");
}

// The balance is not checked here: the caller compares it with the price beforehand and saves the
// board afterwards. A refused raise costs nothing.
void TreeInfo::TreeLvupItem() {
    board::Result raise = board::Raise(TreeNum, DataController::TreeMaxLevel());
    if (!raise.Accepted()) {
        ShowWarning(kMaxLevelWarning);
        return;
    }
    DataController* data = DataController::Of(GetEngine());
    // Charged before the surcharge goes up, so the player pays the price that was shown.
    data->SetDia(data->Dia() - (kLevelUpBasePrice + data->TreeLvDia()));
    TreeNum = raise.number;
    SetUp();
    PlayLevelUp();
    data->SetTreeLvDia(data->TreeLvDia() + kLevelUpSurchargeStep);
    if (auto* sound = OfEngine(BGSoundCtrl::instance, &GetEngine())) sound->TreeMergeSound_On();
}

GROVANTA_REGISTER(TreeInfo) {
    r.Field("treeType", &TreeInfo::treeType);
    // Writing this field alone leaves picture and type as they were; the SetUp operation then
    // refreshes the picture, but not treeType.
    r.Field("TreeNum", &TreeInfo::TreeNum);
    r.Field("TreeSprite", &TreeInfo::TreeSprite);
    r.Field("MyTreeImage", &TreeInfo::MyTreeImage);
    r.Field("TreeAniRoot", &TreeInfo::TreeAniRoot);
    r.Field("LeafAni", &TreeInfo::LeafAni);
    r.Field("ranValue", &TreeInfo::ranValue);
    r.Field("MyObj", &TreeInfo::MyObj);
    r.Field("dropbool", &TreeInfo::dropbool);
    r.Field("effectSeconds", &TreeInfo::effectSeconds);
    r.Field("popAmount", &TreeInfo::popAmount);
    r.Op("SetUp", &TreeInfo::SetUp);
    r.Op("LeafAniStart", &TreeInfo::LeafAniStart);
    r.Op("TreeLvupItem", &TreeInfo::TreeLvupItem);
}

}  // namespace grovanta
