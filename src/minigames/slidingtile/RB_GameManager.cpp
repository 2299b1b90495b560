/*
 * Runs a sliding-tile game as a chain of states driven from Update: a swipe or arrow key becomes a
 * move request, the board model works out the steps, and the tile objects are moved, merged,
 * checked for an end and joined by a new tile. Each tile lives twice, as an ID in the model and as
 * an object in spawnedTiles under that ID, and both must change together. Saves go through
 * tileSavePostion, partly by delayed calls that a win or a restart has to cancel. Opening and
 * closing the board swaps cameras, panels and the forest's animation, and a lock stops Update
 * while it is closed. A restart destroys the tiles first, then resets the model and builds a fresh
 * state machine.
 */
#include "minigames/slidingtile/RB_GameManager.h"

#include <cmath>

#include "core/DataController.h"
#include "forest/TileSavePosition.h"
#include "minigames/slidingtile/RB_Items.h"
#include "minigames/slidingtile/RB_PanelSlide.h"
#include "minigames/slidingtile/RB_PlayerState.h"
#include "minigames/slidingtile/RB_Stage_Ctrl.h"
#include "minigames/slidingtile/RB_Tile.h"
#include "minigames/slidingtile/RB_TileSavePosition.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/WindowStack.h"
#include "ui/RB_Language_Ctrl.h"

namespace grovanta::slidingtile {

using namespace platform;
using S = GameManagerState;
using T = GameManagerStateTran;

namespace {
constexpr float kSwipeThreshold = 0.3f;  // world units a press must travel to be a swipe
constexpr float kStepDelay = 0.15f;      // the check and the new tile each wait this long
// The name the delayed save is queued under, so that a win or a restart can cancel it.
constexpr const char* kSaveCall = "DelayTilePosition";
}  // namespace

// Objects already marked for destruction are skipped. Just after a restart a container may still
// have 10 children, all marked, and this gives 0, so the new game deals its first tiles.
size_t LiveTiles(const SceneObject& container) {
    size_t n = 0;
    for (size_t i = 0; i < container.ChildCount(); ++i)
        if (!container.GetChild(i)->Destroying()) ++n;
    return n;
}

// Looked up afresh on each call, so no stale pointer is kept. It is null when no engine runs or
// the engine has no such component.
RB_GameManager* RB_GameManager::Instance() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindComponent<RB_GameManager>() : nullptr;
}

// Reset builds the state machine, which Update and the buttons use without a null test, so it has
// to happen this early.
void RB_GameManager::Awake() {
    Reset();
    Upgradebool = GetEngine().Prefs().GetInt(kUpgradeKey, 0) != 0;
}

void RB_GameManager::Start() {
    // An upgrade paid for in an earlier run still waits for its tile.
    if (Upgradebool && itemCtrl) {
        // Without a text table the banner is still shown, with an empty text.
        RB_Language_Ctrl* texts = RB_Language_Ctrl::instance;
        itemCtrl->ShowUpgradeBanner(texts ? texts->Upgradestr_0 : std::string());
    }
    if (ItemPriceText) ItemPriceText->text = std::to_string(def.itemPrice);
    // The board runs unfrozen for its first second, so its first tiles are
    // there when the player first opens it.
    Invoke([this] { StartSlide_Delay(); }, 1.0, "StartSlide_Delay");
}

void RB_GameManager::OnDestroy() {
    retired_.reset();
    SceneServices::Of(GetEngine()).slidingTile.Disconnect(*this);
}

// Empties the model and the tile map but destroys no tile objects, so a caller with tiles on the
// board must destroy them first. The score is left too: OnLoadLevel zeroes it. IDs start again at
// 1.
void RB_GameManager::Reset() {
    totalCells = 0;
    currentTileID = 1;
    board_.Clear();
    totalCells = SlideBoardModel::kCells;
    spawnedTiles.clear();
    StateMachineSetting();
    if (RB_PlayerState* record = RB_PlayerState::Instance()) record->AddScore(0, 0);
}

void RB_GameManager::StateMachineSetting() {
    // A restart can come from a callback of the running machine, so the old one is parked in
    // retired_ until Update frees it. Only one machine fits there: a second rebuild before that
    // frees the first.
    if (stateMachine_) retired_ = std::move(stateMachine_);
    auto m = std::make_unique<StateMachine>();
    m->CreateState(S::STARTING, [this] { OnStarting(); });
    m->CreateState(S::WAITING, [this] { OnWaiting(); });
    m->CreateState(S::MOVING, [this] { OnMoving(); });
    m->CreateState(S::MERGING, [this] { OnMerging(); });
    m->CreateState(S::SPAWNING, [this] { OnSpawning(); });
    m->CreateState(S::CHECKING, [this] { OnChecking(); });
    m->CreateState(S::WIN, [this] { OnWin(); });
    m->CreateState(S::GAMEOVER, [this] { OnGameOver(); });
    // A round runs WAITING, MOVING, MERGING, CHECKING, SPAWNING and back to WAITING. MOVE leads
    // out of WAITING alone, so a request during a running move starts no second one. WIN and
    // GAMEOVER have no way out; only a rebuilt machine leaves them.
    m->CreateTransition(S::STARTING, S::WAITING, T::DONE);
    m->CreateTransition(S::WAITING, S::MOVING, T::MOVE);
    m->CreateTransition(S::MOVING, S::MERGING, T::DONE);
    m->CreateTransition(S::MERGING, S::CHECKING, T::DONE);
    m->CreateTransition(S::CHECKING, S::SPAWNING, T::SPAWN);
    m->CreateTransition(S::CHECKING, S::WIN, T::WIN, [this] { OnWinIn(); });
    m->CreateTransition(S::CHECKING, S::GAMEOVER, T::LOSE, [this] { OnGameOverIn(); });
    m->CreateTransition(S::SPAWNING, S::WAITING, T::DONE);
    // The state is set before the machine is stored, so stateMachine_ never points to one without
    // a current state.
    m->SetCurrentState(S::STARTING);
    stateMachine_ = std::move(m);
}

void RB_GameManager::Update() {
    // While the board is closed nothing below runs: no states, no timer, no labels and no input.
    // The unlock therefore comes from a delayed call, not from here.
    if (TileMoveLockbool) return;
    stateMachine_->Update();
    // The machine's Update has returned, so no callback of a parked machine is still running on
    // this path and it can be freed.
    retired_.reset();
    UpdateGUI();
    const Input& input = GetEngine().GetInput();
    // The back key closes the board's window in front; with none open it asks
    // whether to quit, as it does on the main screen. The main screen answers
    // the key until the board is on screen.
    const bool onScreen = BoardUI && BoardUI->ActiveInHierarchy();
    // CloseFront acts as well as answers, so it must stay behind the tests for the screen and the
    // key. This comes before the pause test, so the back key works during a pause too.
    if (onScreen && input.GetKeyDown("Escape") && !platform::WindowStack::Of(GetEngine()).CloseFront() &&
        ExitPanel)
        ExitPanel->SetActive(true);
    // A pause stops only the input below; the state machine and the labels have already had their
    // turn this frame.
    if (pause) return;
    if (input.GetMouseButtonDown()) {
        kos_pos = PointerWorld();
        is_push = true;
        if (Upgradebool) UpgradeTap(input.MousePosition());
    }
    if (input.GetMouseButtonUp()) {
        is_push = false;
    } else if (is_push) {
        const Vec3 at = PointerWorld();
        const float dx = at.x - kos_pos.x, dy = at.y - kos_pos.y;
        // The move starts as soon as the pointer has gone far enough, without waiting for the
        // release. Clearing is_push gives one move per press. With dx 0.4 and dy -0.2 the move is
        // right; when both distances are equal the vertical one wins.
        if (std::fabs(dx) > kSwipeThreshold || std::fabs(dy) > kSwipeThreshold) {
            is_push = false;
            if (std::fabs(dx) > std::fabs(dy)) {
                dx > 0 ? OnRight() : OnLeft();
            } else {
                dy > 0 ? OnUp() : OnDown();
            }
        }
    }
    // A held arrow makes its request on every frame it is held, not at the
    // system's key repeat: the next move comes as soon as the last is done.
    if (input.GetKey("Right")) OnRight();
    if (input.GetKey("Left")) OnLeft();
    if (input.GetKey("Up")) OnUp();
    if (input.GetKey("Down")) OnDown();
}

Vec3 RB_GameManager::PointerWorld() const {
    const Vec2 p = GetEngine().GetInput().MousePosition();
    // Canvas y grows downwards and world y upwards, hence the sign change when there is no camera
    // to convert with.
    return Cam ? Cam->CanvasToWorld(p) : Vec3{p.x, -p.y, 0};
}

// The direction is stored before the trigger because OnMoving reads it from currentDir.
void RB_GameManager::RequestMove(MoveDir dir) {
    if (DragLogtext) DragLogtext->text = MoveDirName(dir);
    currentDir = dir;
    stateMachine_->ProcessTriggerEvent(T::MOVE);
    DelayTilePosition();
    // The axes count as tried only after a check has found the board full. With single presses
    // that merge nothing, the first Left only sets overbool, a second Left marks one axis, and an
    // Up then marks the other and ends the game or offers an item.
    if (overbool) {
        if (dir == MoveDir::LEFT || dir == MoveDir::RIGHT) RightLeftCheck = true;
        if (dir == MoveDir::UP || dir == MoveDir::DOWN) UpDownCheck = true;
    }
}

void RB_GameManager::OnStarting() {
    // Two tiles are dealt at once only if this saved string is empty, no removal is under way and
    // the board has no tiles. Otherwise the decision waits for OnStarting_Delay.
    const bool forestEmpty = GetEngine().Prefs().GetString("TileList", "").empty();
    const bool erasing = RB_TotalItemCount::instance && RB_TotalItemCount::instance->RemoveItemint() != 0;
    if (forestEmpty && !erasing && TileList && LiveTiles(*TileList) == 0) {
        CreateNewTile();
        CreateNewTile();
    }
    Invoke([this] { OnStarting_Delay(); }, 0.2, "OnStarting_Delay");
    stateMachine_->ProcessTriggerEvent(T::DONE);
}

void RB_GameManager::OnStarting_Delay() {
    // Tiles placed since OnStarting, there or through LoadCreateNewTile, keep this from dealing
    // two more. The score is summed afterwards in either case, since loading a tile does not do
    // it.
    if (TileList && LiveTiles(*TileList) == 0) {
        CreateNewTile();
        CreateNewTile();
    }
    StartScoreChek();
}

void RB_GameManager::OnWaiting() { timer = kStepDelay; }

// The model has already made the whole move when the steps are replayed on the tile objects. Steps
// run in the model's order, and one whose tile has no object is passed over.
void RB_GameManager::OnMoving() {
    totalMoved = 0;
    const SlideBoardModel::MoveResult moved = board_.Move(currentDir);
    for (int32_t i = 0; i < moved.count; ++i) {
        const SlideBoardModel::Step& step = moved.steps[static_cast<size_t>(i)];
        auto it = spawnedTiles.find(step.tileID);
        if (it == spawnedTiles.end()) continue;
        RB_TileBehavior* tile = it->second;
        // A removedID of 0 or more marks a merge. The merge erases another entry of the map, which
        // leaves the tile pointer held here valid.
        if (step.removedID >= 0) MergeTile(step.removedID, step.tileID);
        tile->currentCol = step.to.col;
        tile->currentRow = step.to.row;
        const Vec2 at = CellPosition(step.to.col, step.to.row);
        tile->MoveTo(at.x, at.y);
    }
    // OnSpawning reads this later: a move that shifted nothing earns no new tile.
    totalMoved = moved.totalMoved;
    timer = kStepDelay;
    BestScoreCheck();
    stateMachine_->ProcessTriggerEvent(T::DONE);
}

// The tile that stood still (aid) goes; the moving one (bid) doubles and keeps its ID.
void RB_GameManager::MergeTile(int32_t aid, int32_t bid) {
    auto a = spawnedTiles.find(aid), b = spawnedTiles.find(bid);
    // A tile that has already been merged away this round is not used again; hasMerged is cleared
    // in OnMerging.
    if (a == spawnedTiles.end() || b == spawnedTiles.end() || a->second->hasMerged) return;
    a->second->hasMerged = true;
    b->second->UpgradeTile();
    // The object's id is kept instead of its pointer, which could dangle by the time the delayed
    // call runs.
    const uint64_t gone = a->second->Object().Id();
    // The tile leaves the map at once, so the score and the full-board check no longer count it,
    // while its object stays in the container for another 0.1 seconds.
    spawnedTiles.erase(a);
    Invoke(
        [gone, this] {
            // Looked up by its id: a restart in the meantime may have destroyed it already.
            if (TileList)
                for (size_t i = 0; i < TileList->ChildCount(); ++i)
                    if (TileList->GetChild(i)->Id() == gone) TileList->GetChild(i)->Destroy();
        },
        0.1);
}

// The merge marks last for one move, so both the model's and the tiles' are cleared before the
// next.
void RB_GameManager::OnMerging() {
    board_.ClearMerged();
    for (auto& [id, tile] : spawnedTiles) tile->hasMerged = false;
    stateMachine_->ProcessTriggerEvent(T::DONE);
}

void RB_GameManager::OnChecking() {
    timer -= static_cast<float>(GetEngine().DeltaTime());
    if (timer >= 0) {
        // A direction asked for while the check waits is dropped, so it cannot be carried into a
        // later move.
        currentDir = MoveDir::NONE;
        return;
    }
    for (auto& [id, tile] : spawnedTiles) {
        if (tile->tileAmount == 2048) tileAmount = 2048;
        if (tile->tileAmount == 4096) tileAmount = 4096;
        // tileAmount holds whichever of the two marks was met last in ID order, so the highest is
        // kept separately.
        if (tileAmount > maxtileAmount) maxtileAmount = tileAmount;
        if (tile->tileAmount >= SlideBoardModel::kWinAmount) {
            maxtileAmount = SlideBoardModel::kWinAmount;
            // The win is tested before the full board, so a winning move on a full board still
            // wins. The return also keeps a new tile from being asked for.
            stateMachine_->ProcessTriggerEvent(T::WIN);
            currentDir = MoveDir::NONE;
            return;
        }
    }
    if (static_cast<int32_t>(spawnedTiles.size()) < totalCells) {
        // A free cell means a move is possible, so the record of tried directions starts over.
        overbool = UpDownCheck = RightLeftCheck = false;
        stateMachine_->ProcessTriggerEvent(T::SPAWN);
    } else {
        // This must be set before VideoAds_No is called below, as that ends the game only when
        // overbool is true.
        overbool = true;
        if (UpDownCheck && RightLeftCheck) {
            RB_TotalItemCount* items = RB_TotalItemCount::instance;
            if (items && items->TotalItem < items->Maxcount) {
                if (TileDestroyPanel) TileDestroyPanel->SetActive(true);
                // No trigger is sent here. With both marks cleared, the next check passes on
                // through SPAWNING to WAITING behind the open panel, and the offer returns only
                // after both axes have failed again.
                UpDownCheck = RightLeftCheck = false;
            } else {
                VideoAds_No();
            }
        } else {
            // A full board still goes through SPAWNING. If nothing moved, that state adds no tile
            // and hands back to WAITING for the other axis to be tried.
            stateMachine_->ProcessTriggerEvent(T::SPAWN);
        }
    }
    currentDir = MoveDir::NONE;
}

void RB_GameManager::OnSpawning() {
    // The timer is already below zero when the check hands over, so this goes ahead on its first
    // update.
    timer -= static_cast<float>(GetEngine().DeltaTime());
    if (timer >= 0) return;
    if (totalMoved <= 0) {
        stateMachine_->ProcessTriggerEvent(T::DONE);
        return;
    }
    // If no tile could be made the state stays as it is and tries again on the next update.
    if (CreateNewTile()) {
        // The new tile is saved with the board at once: the move's own save
        // came before it, and a close now must not bring back the board without it.
        if (tileSavePostion) tileSavePostion->TileListSave();
        timer = kStepDelay;
        stateMachine_->ProcessTriggerEvent(T::DONE);
    }
}

void RB_GameManager::OnWinIn() {
    if (RB_PlayerState* record = RB_PlayerState::Instance()) record->AddScore(0, totalScore);
    if (WinPanel) WinPanel->SetActive(true);
    // The winning move's own save is still due; it is dropped, so the won
    // board cannot come back at the next start.
    CancelInvoke(kSaveCall);
    if (tileSavePostion) tileSavePostion->GameOverTile();
    if (RB_TotalItemCount* items = RB_TotalItemCount::instance) {
        items->TotalItem = 0;
        items->TotalItemSave();
    }
}

// Runs on the LOSE transition and is also called directly by TileDestroyPanel_Off. Unlike a win,
// it leaves the saved board alone; RegameBtn_Yes clears that.
void RB_GameManager::OnGameOverIn() {
    if (RB_PlayerState* record = RB_PlayerState::Instance()) record->AddScore(0, totalScore);
    if (GameOverPanel) GameOverPanel->SetActive(true);
    if (RB_TotalItemCount* items = RB_TotalItemCount::instance) {
        items->TotalItem = 0;
        items->TotalItemSave();
    }
}

RB_TileBehavior* RB_GameManager::CreateNewTile() {
    const int32_t amount = SlideBoardModel::SpawnAmount(GetEngine().Rand().Value());
    // A full board returns before a cell is drawn, because there would be no empty cell to choose
    // from.
    if (totalCells - board_.TileCount() <= 0) return nullptr;
    const Cell cell = board_.EmptyCell(GetEngine().Rand().Range(0, board_.EmptyCount()));
    RB_TileBehavior* tile = MakeTile(cell.col, cell.row, amount);
    StartScoreChek();
    return tile;
}

// Puts a tile with a known amount in a known cell. It does not update the score, so the caller
// runs StartScoreChek once all tiles are in.
RB_TileBehavior* RB_GameManager::LoadCreateNewTile(int32_t TCol, int32_t TRow, int32_t TAmount) {
    return MakeTile(TCol, TRow, TAmount);
}

RB_TileBehavior* RB_GameManager::MakeTile(int32_t col, int32_t row, int32_t amount) {
    // Tested before the model is touched, so the board never holds an ID that has no object.
    if (!tileTemplate || !TileList) return nullptr;
    const int32_t id = currentTileID;
    if (!board_.Place(id, {col, row}, amount)) return nullptr;
    SceneObject* o = GetEngine().Instantiate(tileTemplate, TileList);
    const Vec2 at = CellPosition(col, row);
    // With the default tile width of 1.1, column 2 and row 3 give the position 2.2, 3.3 inside the
    // container.
    o->position = {at.x, at.y, 0};
    auto* tile = o->GetComponent<RB_TileBehavior>();
    if (!tile) tile = o->AddComponent<RB_TileBehavior>();
    // The ID is used up only on success, so a refused cell leaves no gap.
    ++currentTileID;
    spawnedTiles[id] = tile;
    tile->currentCol = col;
    tile->tileID = id;
    tile->currentRow = row;
    tile->tileAmount = amount;
    return tile;
}

RB_TileBehavior* RB_GameManager::GetTile(int32_t col, int32_t row) {
    // An empty cell gives -1, and IDs start at 1, so the lookup finds nothing and the result is
    // null.
    auto it = spawnedTiles.find(board_.IdAt({col, row}));
    return it == spawnedTiles.end() ? nullptr : it->second;
}

// The score is the sum of the tiles on the board: 2, 4 and 8 make 14. Merging 4 and 4 into 8
// leaves it unchanged, so it grows with new or upgraded tiles.
void RB_GameManager::StartScoreChek() {
    float sum = 0;
    for (auto& [id, tile] : spawnedTiles) sum += static_cast<float>(tile->tileAmount);
    totalScore = sum;
    BestScoreCheck();
    if (tileSavePostion) tileSavePostion->CheckTileList();
}

void RB_GameManager::BestScoreCheck() {
    RB_PlayerState* record = RB_PlayerState::Instance();
    // An equal score writes nothing, so the record is touched only when it is beaten.
    if (record && totalScore > record->Best()) record->AddScore(0, totalScore);
}

void RB_GameManager::UpdateGUI() {
    // A label's text is made only when its number changed, not every frame.
    auto show = [](Label* label, float value, float& shown) {
        // The shown values start at -1, so a score of 0 is written the first time.
        if (!label || value == shown) return;
        shown = value;
        label->text = std::to_string(static_cast<int64_t>(value));
    };
    show(ScoreText, totalScore, shownScore_);
    RB_PlayerState* record = RB_PlayerState::instance;
    // The best score is read only when the record has an entry.
    if (record && !record->data.scores.empty()) show(BestText, record->Best(), shownBest_);
}

void RB_GameManager::DelayTilePosition() {
    Invoke(
        [this] {
            if (!tileSavePostion) return;
            // The list is refreshed before it is saved. OnSpawning keeps the same order, since
            // CreateNewTile refreshes it through StartScoreChek.
            tileSavePostion->CheckTileList();
            tileSavePostion->TileListSave();
        },
        0.2, kSaveCall);
}

void RB_GameManager::SetMainCamera(Camera* main, Camera* other) {
    if (other) {
        // The old camera gives up its role first, so there are never two main cameras at once.
        // Either pointer may be null.
        other->isMain = false;
        other->Object().tag = "Untagged";
    }
    if (main) {
        main->isMain = true;
        main->Object().tag = "MainCamera";
    }
}

// The forest's leaves follow Optimizebool; they restart only when it changed,
// so the board's own close a second after the start leaves them be.
void RB_GameManager::SetForestOffScreen(bool off) {
    DataController* data = DataController::Of(GetEngine());
    if (!data || data->Optimizebool == off) return;
    // Written before the call, because the leaves read their state from this flag.
    data->Optimizebool = off;
    if (TreetileSavePosition) TreetileSavePosition->AllTreeLeafAni_OnOff();
}

// Puts the board away: true slides it out and brings the forest back. The board is saved here
// because the lock then stops Update until it is opened again.
void RB_GameManager::Ani_SlideTrue() {
    SetForestOffScreen(false);
    SetMainCamera(TreeCam, TileCam);
    if (tileSavePostion) tileSavePostion->TileListSave();
    if (PanelAll_anim) PanelAll_anim->SetBool("Slidebool", true);
    if (SpriteSet_anim) SpriteSet_anim->SetBool("Slidebool", true);
    if (BoardUI) BoardUI->SetActive(false);
    TileMoveLockbool = true;
}

// Brings the board in. Its UI shows at once, but the lock stays for half a second, so input during
// the slide makes no move.
void RB_GameManager::Ani_SlideFalse() {
    if (tRewardCtrl) tRewardCtrl->ShowTickets();
    DataController* data = DataController::Of(GetEngine());
    if (data && data->SlideOnButtonGlow) data->SlideOnButtonGlow->SetActive(false);
    SetForestOffScreen(true);
    SetMainCamera(TileCam, TreeCam);
    if (PanelAll_anim) PanelAll_anim->SetBool("Slidebool", false);
    if (SpriteSet_anim) SpriteSet_anim->SetBool("Slidebool", false);
    if (BoardUI) BoardUI->SetActive(true);
    Invoke([this] { MoveLockFalse_Delay(); }, 0.5, "MoveLockFalse_Delay");
}

void RB_GameManager::MoveLockFalse_Delay() {
    stateMachine_->ProcessTriggerEvent(T::MOVE);
    TileMoveLockbool = false;
}

void RB_GameManager::RegameBtn() {
    if (RegamePanel) RegamePanel->SetActive(true);
    BestScoreCheck();
}

void RB_GameManager::RegameBtn_No() {
    if (RegamePanel) RegamePanel->SetActive(false);
}

void RB_GameManager::RegameBtn_Yes() {
    // The reward is settled first, while the finished game's tiles are still on the board.
    TileRewardCheck();
    if (tileSavePostion) tileSavePostion->GameOverTile();
    OnLoadLevel();
    if (RB_TotalItemCount* items = RB_TotalItemCount::instance) {
        items->TotalItem = 0;
        items->TotalItemSave();
    }
}

void RB_GameManager::DestroyAllTiles() {
    if (!TileList) return;
    // Destroyed objects leave the container at the end of the frame; the
    // counts of the container skip them until then (LiveTiles).
    for (size_t i = 0; i < TileList->ChildCount(); ++i) TileList->GetChild(i)->Destroy();
}

// The pending save is cancelled so that it cannot fire into the new game. The tiles are destroyed
// before Reset clears the map that lists them. The new machine begins in STARTING and deals the
// first tiles.
void RB_GameManager::OnLoadLevel() {
    totalScore = 0;
    CancelInvoke(kSaveCall);
    DestroyAllTiles();
    Reset();
    for (SceneObject* panel : {RegamePanel, GameOverPanel, WinPanel})
        if (panel) panel->SetActive(false);
}

void RB_GameManager::OnLoadLevelWin() {
    // Zeroed before the restart, so TileRewardCheck already runs with a score of 0 on this path.
    totalScore = 0;
    RegameBtn_Yes();
}

void RB_GameManager::TileDestroyPanel_Off() {
    if (TileDestroyPanel) TileDestroyPanel->SetActive(false);
    stateMachine_->ProcessTriggerEvent(T::LOSE);
    // Called directly as well, because the machine may have gone back to WAITING behind the panel,
    // and LOSE leads out of CHECKING alone.
    OnGameOverIn();
}

void RB_GameManager::VideoAds_No() {
    if (OverAdsPanel) OverAdsPanel->SetActive(false);
    // With a full board, declining ends the game; otherwise only the panel closes.
    if (overbool) TileDestroyPanel_Off();
}

void RB_GameManager::GameExit_Yes() {
    Invoke([this] { GameExit(); }, 0.2, "GameExit");
}

void RB_GameManager::GameExit() { GetEngine().Quit(); }

void RB_GameManager::GameExit_No() {
    if (ExitPanel) ExitPanel->SetActive(false);
}

Vec2 RB_GameManager::CellOnCanvas(int32_t col, int32_t row) const {
    const Vec2 at = CellPosition(col, row);
    const Vec3 base = TileList ? TileList->WorldPosition() : Vec3{};
    // The board's own camera is preferred, so the point is right even while the forest's is the
    // main one. Without any camera the result is 0, 0.
    const Camera* camera = TileCam ? TileCam : Cam;
    return camera ? camera->WorldToCanvas({base.x + at.x, base.y + at.y, 0}) : Vec2{};
}

std::string RB_GameManager::BoardText() const {
    std::string out;
    // The top row is written first, as on screen. A 2 alone in the top left corner gives a text
    // that starts "2 . . ./".
    for (int32_t row = SlideBoardModel::kSize - 1; row >= 0; --row) {
        if (!out.empty()) out += "/";
        for (int32_t col = 0; col < SlideBoardModel::kSize; ++col) {
            if (col) out += " ";
            const int32_t amount = board_.AmountAt({col, row});
            out += amount ? std::to_string(amount) : ".";
        }
    }
    return out;
}

std::string RB_GameManager::StateName() const {
    // Before Awake there is no machine, and the name is empty.
    const State* s = stateMachine_ ? stateMachine_->CurrentState() : nullptr;
    return s ? s->name : "";
}

GROVANTA_REGISTER(RB_GameManager) {
    using G = RB_GameManager;
    r.Field("tileWidth", &G::tileWidth);
    r.Field("boardSize", &G::boardSize);
    r.Field("totalCells", &G::totalCells);
    r.Field("DragLogtext", &G::DragLogtext);
    r.Field("ItemPriceText", &G::ItemPriceText);
    r.Field("totalScore", &G::totalScore);
    r.Field("currentDir", &G::currentDir);
    r.Field("currentTileID", &G::currentTileID);
    r.Field("timer", &G::timer);
    r.Field("totalMoved", &G::totalMoved);
    r.Field("Upgradebool", &G::Upgradebool);
    r.Field("ScoreText", &G::ScoreText);
    r.Field("BestText", &G::BestText);
    r.Field("ExitPanel", &G::ExitPanel);
    r.Field("TileDestroyPanel", &G::TileDestroyPanel);
    r.Field("OverAdsPanel", &G::OverAdsPanel);
    r.Field("RegamePanel", &G::RegamePanel);
    r.Field("GameOverPanel", &G::GameOverPanel);
    r.Field("WinPanel", &G::WinPanel);
    r.Field("TileList", &G::TileList);
    r.Field("ItemUsePanel", &G::ItemUsePanel);
    r.Field("TileMoveLockbool", &G::TileMoveLockbool);
    r.Field("is_push", &G::is_push);
    r.Field("pause", &G::pause);
    r.Field("tileAmount", &G::tileAmount);
    r.Field("maxtileAmount", &G::maxtileAmount);
    r.Field("UpDownCheck", &G::UpDownCheck);
    r.Field("RightLeftCheck", &G::RightLeftCheck);
    r.Field("overbool", &G::overbool);
    r.Field("ItemTypeNum", &G::ItemTypeNum);
    r.Field("AdsRewardbool", &G::AdsRewardbool);
    r.Field("BoardUI", &G::BoardUI);
    r.Field("tileTemplate", &G::tileTemplate);
    r.Field("diaUseShake", &G::diaUseShake);
    r.Field("PanelAll_anim", &G::PanelAll_anim);
    r.Field("SpriteSet_anim", &G::SpriteSet_anim);
    r.Field("TreetileSavePosition", &G::TreetileSavePosition);
    r.Field("tileSavePostion", &G::tileSavePostion);
    r.Field("itemCtrl", &G::itemCtrl);
    r.Field("stage_Ctrl", &G::stage_Ctrl);
    r.Field("tRewardCtrl", &G::tRewardCtrl);
    r.Field("TreeCam", &G::TreeCam);
    r.Field("TileCam", &G::TileCam);
    r.Field("Cam", &G::Cam);
    r.ReadOnly("board", &G::BoardText);
    r.ReadOnly("state", &G::StateName);
    // Gives the number of tiles in the map, not the map itself.
    r.Computed("spawnedTiles", [](G& g) { return Value(static_cast<int32_t>(g.spawnedTiles.size())); });
    r.Op("OnLeft", &G::OnLeft);
    r.Op("OnRight", &G::OnRight);
    r.Op("OnUp", &G::OnUp);
    r.Op("OnDown", &G::OnDown);
    r.Op("TilePosition", &G::TilePosition);
    r.Op("StartScoreChek", &G::StartScoreChek);
    r.Op("BestScoreCheck", &G::BestScoreCheck);
    r.Op("Ani_SlideFalse", &G::Ani_SlideFalse);
    r.Op("Ani_SlideTrue", &G::Ani_SlideTrue);
    r.Op("RegameBtn", &G::RegameBtn);
    r.Op("RegameBtn_Yes", &G::RegameBtn_Yes);
    r.Op("RegameBtn_No", &G::RegameBtn_No);
    r.Op("OnLoadLevel", &G::OnLoadLevel);
    r.Op("OnLoadLevelWin", &G::OnLoadLevelWin);
    r.Op("TileDestroyPanel_Off", &G::TileDestroyPanel_Off);
    r.Op("VideoAds_No", &G::VideoAds_No);
    r.Op("GameExit_Yes", &G::GameExit_Yes);
    r.Op("GameExit_No", &G::GameExit_No);
    r.Op("ItemUsePanel_On", &G::ItemUsePanel_On);
    r.Op("ItemUsePanel_Close", &G::ItemUsePanel_Close);
    r.Op("ItemUseAds_Call", &G::ItemUseAds_Call);
    r.Op("ItemUsePanel_Reward", &G::ItemUsePanel_Reward);
    r.Op("ItemUse_Ok", &G::ItemUse_Ok);
    r.Op("TileDestroy", &G::TileDestroy);
    r.Op("TileUpgrade", &G::TileUpgrade);
    r.Op("RewardAds", &G::RewardAds);
    r.Op("TileRewardCheck", &G::TileRewardCheck);
    r.Op("TileRewardBtn", &G::TileRewardBtn);
    r.Op("ChoiceTileChange", &G::ChoiceTileChange);
}

}  // namespace grovanta::slidingtile
