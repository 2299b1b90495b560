// The main screen controller's objects: the controller itself, the item
// prompt, the fever timer, the option, exit, tutorial and privacy windows,
// and the holder of spare trees.

#include "economy/RedCooltimer.h"
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "ui/GM.h"

namespace grovanta {

using namespace platform;

void BuildPlay01Gm(Play01& s) {
    Engine& e = *s.engine;
    // A builder that ran before may already have asked for the controller.
    GM* gm = GM::Instance();
    if (gm->Object().Parent() != s.controllers) gm->Object().SetParent(s.controllers);

    gm->TileDestroy = e.CreateObject("TileDestroy", s.world);

    SceneObject* prompt = s.popups->CreateChild("AdsPanel");
    for (int i = 0; i < 5; ++i) prompt->CreateChild("AdsPanel_" + std::to_string(i))->SetActive(false);
    prompt->SetActive(false);
    gm->AdsPanel = prompt;

    SceneObject* fever = s.actionRow->CreateChild("RedCooltimer");
    auto* timer = fever->AddComponent<RedCooltimer>();
    timer->itemSlider = fever->CreateChild("itemSlider")->AddComponent<Image>();
    timer->feverbar = s.forestView->CreateChild("feverbar");
    timer->feverbar->SetActive(false);
    fever->SetActive(false);
    gm->redCooltimer = timer;

    auto panel = [&](const char* name) {
        SceneObject* o = s.popups->CreateChild(name);
        o->SetActive(false);
        return o;
    };
    gm->OptionPanel = panel("OptionPanel");
    gm->ExitPanel = panel("ExitPanel");
    gm->TutoPanel = panel("TutoPanel");
    gm->EndFinger = panel("EndFinger");
    gm->Privacybar = panel("Privacybar");
    gm->PrivacyKrText = gm->Privacybar->CreateChild("PrivacyKrText");
    gm->PrivacyEnText = gm->Privacybar->CreateChild("PrivacyEnText");
    gm->PrivacyScroll = gm->Privacybar->CreateChild("PrivacyScroll")->AddComponent<Scrollbar>();
    gm->KrChoice = gm->Privacybar->CreateChild("KrChoice");
    gm->EnChoice = gm->Privacybar->CreateChild("EnChoice");

    gm->AutoDiaOn = s.actionRow->CreateChild("AutoDiaOn");
    gm->AutoDiaOff = s.actionRow->CreateChild("AutoDiaOff");
    gm->AutoDiaCheckOff();
}

}  // namespace grovanta
