#pragma once

#include <cstdint>
#include <string>

#include "core/Services.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The random tree draw: a tree of a random level within a band below the best
// level, bought for diamonds or one ticket, shown a second later and planted
// on the board by the player; a video raises it two levels first. The first
// diamond draw comes with two diamonds.
//
// A draw that is paid for and not yet planted is kept in the store, with
// whether a video raised it, so a game ended in between shows the same tree
// ready to plant at the next start, paid once.
class RandomCaseCtrl : public platform::Component, public RandomDraw {
  public:
    GROVANTA_COMPONENT(RandomCaseCtrl)
    using SceneObject = platform::SceneObject;
    using Label = platform::Label;
    using Button = platform::Button;

    // 1 once the first draw's gift is used or forfeited.
    static constexpr const char* kFirstRandomKey = "TR_FirstRandom";
    // The level of the tree drawn and paid for but not planted yet; 0 for none.
    static constexpr const char* kDrawnTreeKey = "RC_DrawnTree";
    // 1 while that tree has been raised by its video, so the video is not offered again.
    static constexpr const char* kDrawnTreeUpKey = "RC_DrawnTreeUp";

    SceneObject* RandomCasePanel = nullptr;
    SceneObject* FirstFinger = nullptr;
    SceneObject* OnefreeObj = nullptr;
    SceneObject* pushLock = nullptr;
    SceneObject* TpushLock = nullptr;
    SceneObject* warningbar = nullptr;
    SceneObject* warningbarTicket = nullptr;
    SceneObject* BaseTree = nullptr;
    SceneObject* TreeAniRoot = nullptr;
    platform::Image* TreeImage = nullptr;
    Label* TitleRangText = nullptr;
    Label* RCdiaText = nullptr;
    Label* plantLvText = nullptr;
    Label* TicketText = nullptr;
    SceneObject* plantbtn = nullptr;
    SceneObject* Adsbtn = nullptr;
    Button* pushbtn = nullptr;
    Button* Tpushbtn = nullptr;
    Button* backbtn = nullptr;
    // Shown on the main screen's draw button while a drawn tree waits to be planted.
    SceneObject* waitingMark = nullptr;
    // The label over the locked buttons that says from which tree level the draw opens.
    Label* lockedText = nullptr;
    int32_t RCmin = 1;
    int32_t RCmax = 1;
    int32_t RCdia = 1;
    int32_t RCtree = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RandomCasePanel_Open();
    void RandomCasePanel_Close();
    void PushBtn();
    void TicketPushBtn();
    void RandomResult_Delay();
    void PlantBtn();
    void AdsBtn();
    void TreeLv2_UP() override;
    void RandomMinMaxCheck();
    void DiacountCheck(int32_t level);

    // RandomDraw
    void ShowHintFinger() override;

    int32_t TR_FirstRandom() const;
    void SetTR_FirstRandom(int32_t value);
    // Whether a drawn tree waits to be planted (from its draw until it stands on the board).
    bool Drawing() const { return RCtree > 0; }

  private:
    enum class Pay { Diamonds, Ticket };
    void Draw(Pay pay);
    // The panel as it stands while a drawn tree waits: the result (or the
    // sapling before it), the plant button, the close button locked.
    void ShowDrawing(bool resultShown);
    void ShowIdle();
    void ShowTree();
    void RestoreDrawn();
    int32_t TopLevel() const;
    // The best level the band and the price were last worked out for.
    int32_t shownLevel_ = -1;
};

}  // namespace grovanta
