#pragma once

#include <cstdint>
#include <string>

#include "core/Services.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

class RedCooltimer;
class ForLoopCtrl;
class TreeCoolMaker;

// The main screen controller: screen set-up, the back key, the option
// window, the exit question, the privacy window, the store link and the
// switch to the box stacker; and the potions, fever and item prompt
// (GMItems.cpp). It answers what the board asks of the main screen.
class GM : public platform::Component, public MainScreen {
  public:
    GROVANTA_COMPONENT(GM)
    using SceneObject = platform::SceneObject;

    // The scene's GM, or a new object "GM" with one.
    static GM* Instance();
    ~GM() override;

    // ---- potions, fever and item prompt ----
    RedCooltimer* redCooltimer = nullptr;
    // The item prompt: child 0 blue video, 1 red video, 2 auto video,
    // 3 box-stacker video, 4 one diamond for the missing item.
    SceneObject* AdsPanel = nullptr;
    SceneObject* AutoDiaOn = nullptr;
    SceneObject* AutoDiaOff = nullptr;
    // The auto-merge controller and the create button, which the diamond offer's items start.
    ForLoopCtrl* forLoopCtrl = nullptr;
    TreeCoolMaker* treeCoolMaker = nullptr;
    // What the diamond prompt buys: 0 nothing, 1 auto item, 2 blue potion, 3 red potion.
    int32_t Useitem = 0;
    // The auto repeat toggle; not stored, so every start begins with it off.
    bool AutoLoopbool = false;

    // The red potion button: starts fever, or says why not and offers the prompt.
    void RedItemUse();
    // The diamond prompt's confirm: one diamond for the item in Useitem, used at once.
    void DiaItemUse();
    // Shows the item prompt with only child `child` (0..4) shown.
    void AdsPanelOpen(int32_t child) override;
    // Hides the prompt and all its offers.
    void AdsPanelOff();
    // The confirm of video offer `child` (0..3) of the prompt.
    void AdsPanelVideo(int32_t child);
    void SetUseitem(int32_t value) override { Useitem = value; }
    void AutoDiaCheckOn();
    void AutoDiaCheckOff() override;
    bool AutoRepeat() const override { return AutoLoopbool; }
    void HideEndFinger() override;
    void SelectListTab(int32_t tab) override;
    void ShowEndFinger() override;
    void CloseTutorialPanel() override;
    // The spare-tree holder, made again if it was destroyed.
    SceneObject* SpareTreeHolder() override;

    // ---- main screen ----
    SceneObject* OptionPanel = nullptr;
    SceneObject* TutoPanel = nullptr;
    SceneObject* EndFinger = nullptr;
    SceneObject* ExitPanel = nullptr;
    // Parent of spare tree objects (trees removed by a merge wait here).
    SceneObject* TileDestroy = nullptr;
    SceneObject* Privacybar = nullptr;
    SceneObject* PrivacyKrText = nullptr;
    SceneObject* PrivacyEnText = nullptr;
    platform::Scrollbar* PrivacyScroll = nullptr;
    SceneObject* KrChoice = nullptr;
    SceneObject* EnChoice = nullptr;
    bool OptionWindowbool = false;
    bool RouletteWindowbool = false;
    // Controllers of later subsystems, for tools to see; GM asks them through
    // the scene's services, and their builders set these.
    platform::Component* dialogueManager = nullptr;  // DialogueManager
    platform::Component* rouleTimer_Crtl = nullptr;  // RouleTimer_Ctrl
    platform::Component* adManager = nullptr;        // AdManager
    // The store page address used when the settings name none.
    std::string defaultStoreUrl;

    // "ReviewYesCheck": 1 once the tutorial has been completed.
    int32_t TutoCheck() const;
    void SetTutoCheck(int32_t value);

    void OptionWindow_Open();
    void OptionWindow_Close();
    void TutoOpen();
    // Closes the tutorial panel for this run only; it opens again at the next
    // start until the tutorial has been completed.
    void TutoPanel_Off();
    void ExitPanel_Yes();
    void ExitPanel_No();
    void ReviewLinkurl();
    void BoxStackerOn();
    void PrivacyLinkurl();
    void PrivacyLinkurl_Off();
    void Privacy_Korea();
    void Privacy_English();
    // The device's back key (Escape), once per press.
    void BackKey();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowPrivacy(bool korean);
};

}  // namespace grovanta
