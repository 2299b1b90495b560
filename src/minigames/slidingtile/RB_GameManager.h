#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Services.h"
#include "minigames/slidingtile/SlideBoardModel.h"
#include "minigames/slidingtile/SlidingTileDef.h"
#include "minigames/slidingtile/StateMachine.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Geometry.h"

namespace grovanta::platform {
class Camera;
class Label;
class RefusalShake;
class SceneObject;
}  // namespace grovanta::platform

namespace grovanta {
class TileSavePosition;
}

namespace grovanta::slidingtile {

class RB_TileBehavior;
class RB_TileSavePosition;
class RB_ItemCtrl;
class RB_Stage_Ctrl;
class RB_TRewardCtrl;
class RB_PanelSlide;

// The tiles in a container that are not being destroyed.
size_t LiveTiles(const platform::SceneObject& container);

// The sliding-tile board's controller: its state machine, input, moves,
// spawning, score, end of game, and opening and closing the board beside the
// forest. The rules of a move are SlideBoardModel's; this animates them.
class RB_GameManager : public platform::Component, public SlidingTile {
  public:
    GROVANTA_COMPONENT(RB_GameManager)
    using SceneObject = platform::SceneObject;

    static RB_GameManager* Instance();

    platform::Engine::Template tileTemplate;
    float tileWidth = 1.1f;
    int32_t boardSize = SlideBoardModel::kSize;
    int32_t totalCells = 0;
    platform::Label* DragLogtext = nullptr;
    // The board's price and items per game; the purchase panel's price label shows its price.
    SlidingTileDef def;
    platform::Label* ItemPriceText = nullptr;
    float totalScore = 0;
    MoveDir currentDir = MoveDir::NONE;
    int32_t currentTileID = 1;
    std::map<int32_t, RB_TileBehavior*> spawnedTiles;
    float timer = 0;
    int32_t totalMoved = 0;
    // Upgrade mode: a paid upgrade waits for its tile. It is kept across a
    // relaunch under kUpgradeKey, so a quit before the tap loses nothing.
    bool Upgradebool = false;
    static constexpr const char* kUpgradeKey = "RB_UpgradeItem";
    platform::Label* ScoreText = nullptr;
    platform::Label* BestText = nullptr;
    SceneObject* ExitPanel = nullptr;
    SceneObject* TileDestroyPanel = nullptr;
    SceneObject* OverAdsPanel = nullptr;
    SceneObject* RegamePanel = nullptr;
    SceneObject* GameOverPanel = nullptr;
    SceneObject* WinPanel = nullptr;
    SceneObject* TileList = nullptr;
    SceneObject* ItemUsePanel = nullptr;
    RB_PanelSlide* PanelAll_anim = nullptr;
    RB_PanelSlide* SpriteSet_anim = nullptr;
    bool TileMoveLockbool = false;
    TileSavePosition* TreetileSavePosition = nullptr;
    RB_TileSavePosition* tileSavePostion = nullptr;
    RB_ItemCtrl* itemCtrl = nullptr;
    RB_Stage_Ctrl* stage_Ctrl = nullptr;
    RB_TRewardCtrl* tRewardCtrl = nullptr;
    platform::Camera* TreeCam = nullptr;
    platform::Camera* TileCam = nullptr;
    platform::Camera* Cam = nullptr;
    bool is_push = false;
    platform::Vec3 kos_pos;
    bool pause = false;
    int32_t tileAmount = 0;
    int32_t maxtileAmount = 0;
    bool UpDownCheck = false;
    bool RightLeftCheck = false;
    bool overbool = false;
    int32_t ItemTypeNum = 0;
    bool AdsRewardbool = false;
    // The board UI over the canvas, shown while the board is open.
    SceneObject* BoardUI = nullptr;
    // Shakes the diamond button when the player presses it without the diamonds to pay:
    // nothing else answers that press, and the panel stays as it was.
    platform::RefusalShake* diaUseShake = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Reset();
    void StateMachineSetting();
    StateMachine& Machine() { return *stateMachine_; }
    const SlideBoardModel& Board() const { return board_; }

    void OnLeft() { RequestMove(MoveDir::LEFT); }
    void OnRight() { RequestMove(MoveDir::RIGHT); }
    void OnUp() { RequestMove(MoveDir::UP); }
    void OnDown() { RequestMove(MoveDir::DOWN); }

    void OnStarting();
    void OnStarting_Delay();
    void OnWaiting();
    void OnMoving();
    void OnMerging();
    void OnChecking();
    void OnSpawning();
    void OnWin() {}
    void OnGameOver() {}
    void OnWinIn();
    void OnGameOverIn();

    RB_TileBehavior* CreateNewTile();
    RB_TileBehavior* LoadCreateNewTile(int32_t TCol, int32_t TRow, int32_t TAmount);
    RB_TileBehavior* GetTile(int32_t col, int32_t row);
    void MergeTile(int32_t aid, int32_t bid);

    void StartScoreChek();
    void BestScoreCheck();
    void UpdateGUI();
    void DelayTilePosition();

    void Ani_SlideFalse();
    void MoveLockFalse_Delay();
    void Ani_SlideTrue();
    void StartSlide_Delay() { Ani_SlideTrue(); }

    void RegameBtn();
    void RegameBtn_Yes();
    void RegameBtn_No();
    void OnLoadLevel();
    void OnLoadLevelWin();
    void TileDestroyPanel_Off();
    void VideoAds_No();
    void GameExit_Yes();
    void GameExit();
    void GameExit_No();

    // The items and the ticket reward (RB_GameManagerItems.cpp).
    void ItemUsePanel_On(int32_t num);
    void ItemUsePanel_Close();
    void ItemUseAds_Call();
    void ItemUsePanel_Reward() override;
    void ItemUse_Ok();
    void TileDestroy();
    void EraserClear();
    void Delay_Clear();
    void TileUpgrade();
    void RewardAds();
    void TileRewardCheck();
    void TileRewardBtn();
    void ChoiceTileChange();
    // The upgrade tap: the tile under a canvas point, if it may be upgraded.
    void UpgradeTap(platform::Vec2 canvasPoint);

    // The tile ID in a cell, -1 for an empty one (tilePositions).
    int32_t TilePosition(int32_t col, int32_t row) const { return board_.IdAt({col, row}); }
    // Where a cell's tile stands in the container (x, z as the picture's y).
    platform::Vec2 CellPosition(int32_t col, int32_t row) const { return {tileWidth * col, tileWidth * row}; }
    // The canvas point of a cell's centre through the board camera, for tools.
    platform::Vec2 CellOnCanvas(int32_t col, int32_t row) const;
    // The board's cells as the saved list writes them, row 3 first, "." for empty.
    std::string BoardText() const;
    std::string StateName() const;

  private:
    void RequestMove(MoveDir dir);
    void DestroyAllTiles();
    RB_TileBehavior* MakeTile(int32_t col, int32_t row, int32_t amount);
    platform::Vec3 PointerWorld() const;
    void SetMainCamera(platform::Camera* main, platform::Camera* other);
    void SetForestOffScreen(bool off);
    bool ItemLimitReached();
    void SetUpgradeMode(bool on);

    SlideBoardModel board_;
    float shownScore_ = -1, shownBest_ = -1;  // what the score labels show
    std::unique_ptr<StateMachine> stateMachine_;
    // A reset inside a state's callback must not free the machine running it.
    std::unique_ptr<StateMachine> retired_;
};

}  // namespace grovanta::slidingtile
