/*
 * Tracks which stages are unlocked and which one is chosen, and shows this in the stage panel and
 * the background. Both numbers live in the preference store: Awake loads them and marks the
 * choice, UnlockNext raises the first and BtnChoice changes the second. Stagecount is the index of
 * the highest unlocked stage, not a number of stages, so at 0 stage 0 is already open.
 */
#include "minigames/slidingtile/RB_Stage_Ctrl.h"

#include "minigames/slidingtile/RB_GameManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta::slidingtile {

using namespace platform;

RB_Stage_Ctrl* RB_Stage_Ctrl::instance = nullptr;

void RB_Stage_Ctrl::Awake() {
    instance = this;
    StageLoad();
    StageChoiceCheck();
}

void RB_Stage_Ctrl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RB_Stage_Ctrl::StageLoad() {
    PreferenceStore& prefs = GetEngine().Prefs();
    Stagecount = prefs.GetInt(kStageKey, 0);
    StageChoicecount = prefs.GetInt(kChoiceKey, 0);
    // A stored stage outside 0..5 cannot be shown; stage 0 stands in for it.
    if (StageChoicecount < 0 || StageChoicecount >= kStages) StageChoicecount = 0;
}

void RB_Stage_Ctrl::StageSave() { GetEngine().Prefs().SetInt(kStageKey, Stagecount); }

void RB_Stage_Ctrl::UnlockNext() {
    // The last index is the ceiling: with six stages a count of 4 becomes 5, and at 5 a further
    // call changes and stores nothing.
    if (Stagecount >= kStages - 1) return;
    Stagecount += 1;
    StageSave();
}

void RB_Stage_Ctrl::StageChoiceSave() { GetEngine().Prefs().SetInt(kChoiceKey, StageChoicecount); }

SceneObject* RB_Stage_Ctrl::ChildOf(int32_t stage, const char* name) const {
    // An index out of range, a StageList shorter than kStages and an empty slot all give null, so
    // the loops over kStages can run on a partly filled list.
    if (stage < 0 || static_cast<size_t>(stage) >= StageList.size() || !StageList[stage]) return nullptr;
    return StageList[stage]->Find(name);
}

void RB_Stage_Ctrl::ShowBackground(int32_t stage) {
    if (StageBG && stage >= 0 && static_cast<size_t>(stage) < StageBGSprite.size())
        StageBG->backgroundSprite = StageBGSprite[stage];
}

void RB_Stage_Ctrl::StageChoiceCheck() {
    // Adds the mark for the chosen stage but clears no other; a change of choice needs
    // ALLChoice_Off first, as in BtnChoice.
    A = ChildOf(StageChoicecount, "Choice");
    ShowBackground(StageChoicecount);
    if (A) A->SetActive(true);
}

void RB_Stage_Ctrl::StagecountCheck() {
    // The end is inclusive because Stagecount is an index: a count of 2 lifts the locks of stages
    // 0, 1 and 2.
    for (int32_t i = 0; i <= Stagecount && i < kStages; ++i)
        if (SceneObject* lock = ChildOf(i, "Lock")) lock->SetActive(false);
}

void RB_Stage_Ctrl::StageBtn_On() {
    StagecountCheck();
    if (StagePanel) StagePanel->SetActive(true);
}

void RB_Stage_Ctrl::StageBtn_Off() {
    if (StagePanel) StagePanel->SetActive(false);
    // Closing puts each lock back, open stages included; StageBtn_On lifts the right ones again
    // from the count at that time.
    for (int32_t i = 0; i < kStages; ++i)
        if (SceneObject* lock = ChildOf(i, "Lock")) lock->SetActive(true);
}

void RB_Stage_Ctrl::ALLChoice_Off() {
    for (int32_t i = 0; i < kStages; ++i)
        if (SceneObject* choice = ChildOf(i, "Choice")) choice->SetActive(false);
}

void RB_Stage_Ctrl::BtnChoice(int32_t n) {
    // A locked stage is ignored: with Stagecount 1, a call with 2 leaves the choice and the marks
    // unchanged.
    if (Stagecount < n) return;
    ALLChoice_Off();
    A = ChildOf(n, "Choice");
    if (A) A->SetActive(true);
    StageChoicecount = n;
    StageChoiceSave();
    // Called once the new choice is set and stored, so it is already in place when the board
    // controller saves its tiles.
    if (GM) GM->ChoiceTileChange();
    ShowBackground(n);
}

GROVANTA_REGISTER(RB_Stage_Ctrl) {
    r.Field("StagePanel", &RB_Stage_Ctrl::StagePanel);
    r.Field("StageList", &RB_Stage_Ctrl::StageList);
    r.Field("StageBGSprite", &RB_Stage_Ctrl::StageBGSprite);
    r.Field("Stagecount", &RB_Stage_Ctrl::Stagecount);
    r.Field("StageChoicecount", &RB_Stage_Ctrl::StageChoicecount);
    r.Field("A", &RB_Stage_Ctrl::A);
    // Read as the picture it shows; a scene gives it the board's camera.
    r.FieldReadAs("StageBG", &RB_Stage_Ctrl::StageBG,
                  [](RB_Stage_Ctrl& s) { return Value(s.StageBG ? s.StageBG->backgroundSprite : ""); });
    r.Field("GM", &RB_Stage_Ctrl::GM);
    r.Op("StageLoad", &RB_Stage_Ctrl::StageLoad);
    r.Op("StageSave", &RB_Stage_Ctrl::StageSave);
    r.Op("StageChoiceSave", &RB_Stage_Ctrl::StageChoiceSave);
    r.Op("StageChoiceCheck", &RB_Stage_Ctrl::StageChoiceCheck);
    r.Op("StagecountCheck", &RB_Stage_Ctrl::StagecountCheck);
    r.Op("StageBtn_On", &RB_Stage_Ctrl::StageBtn_On);
    r.Op("StageBtn_Off", &RB_Stage_Ctrl::StageBtn_Off);
    r.Op("ALLChoice_Off", &RB_Stage_Ctrl::ALLChoice_Off);
    r.Op("BtnChoice_0", &RB_Stage_Ctrl::BtnChoice_0);
    r.Op("BtnChoice_1", &RB_Stage_Ctrl::BtnChoice_1);
    r.Op("BtnChoice_2", &RB_Stage_Ctrl::BtnChoice_2);
    r.Op("BtnChoice_3", &RB_Stage_Ctrl::BtnChoice_3);
    r.Op("BtnChoice_4", &RB_Stage_Ctrl::BtnChoice_4);
    r.Op("BtnChoice_5", &RB_Stage_Ctrl::BtnChoice_5);
}

}  // namespace grovanta::slidingtile
