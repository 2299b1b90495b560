// The sliding-tile minigame beside the forest: the board in the world with its
// own camera, the board's screen (score, items, stages, panels), the main
// screen's slide button, and the slide of the main panels. Texts are filled by
// RB_Language_Ctrl, which finds the labels by their object names.
#include <algorithm>

#include "core/DataController.h"
#include "forest/TileSavePosition.h"
#include "minigames/slidingtile/GameSerializer.h"
#include "minigames/slidingtile/RB_GameManager.h"
#include "minigames/slidingtile/RB_Items.h"
#include "minigames/slidingtile/RB_PanelSlide.h"
#include "minigames/slidingtile/RB_PlayerState.h"
#include "minigames/slidingtile/RB_Stage_Ctrl.h"
#include "minigames/slidingtile/RB_Tile.h"
#include "minigames/slidingtile/RB_TileSavePosition.h"
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "scenes/Play01GmParts.h"
#include "scenes/Play01Layout.h"
#include "ui/LocalizedText.h"

namespace grovanta {

using namespace platform;
using namespace slidingtile;
using gmbuild::ButtonOn;
using gmbuild::kBrown;
using gmbuild::kWhite;
using gmbuild::Picture;
using gmbuild::Stacked;

namespace {

// Far enough from the forest that neither camera sees the other's board.
constexpr Vec3 kBoardOrigin{100, 0, 0};
constexpr float kTileWidth = 1.1f;
const Color kDark = Color::Hex(0x4A3420);

// Makes a label object under the given name. The name matters as much as the place, because the
// language controller looks labels up by it; captions and numbers that need no translation get
// their text from the caller.
Label* Words(SceneObject* parent, const std::string& name, Rect r, float size, Color color,
             bool bold = true) {
    Label* label = Ui(parent, name, r)->AddComponent<Label>();
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    // The lower limit follows the wanted size, so a label of size 40 may go down to 24 and one of
    // size 26 to 15.6.
    label->minFontSize = size * 0.6f;
    return label;
}

// A button whose caption is the label object `captionName`, so the texts find it.
SceneObject* SlotButton(SceneObject* parent, const std::string& name, Rect r, const char* sprite,
                        const std::string& call, const std::string& captionName, float size = 26) {
    SceneObject* b = Ui(parent, name, r);
    Picture(b, sprite, true)->preserveAspect = false;
    ButtonOn(b, call);
    // The box starts at the button's top and is shorter by twice the face rise, so its middle lies
    // at h / 2 - kButtonFaceRise. That is the same lift IconButton gives its picture, which keeps
    // words and icons level on buttons of one size.
    Words(b, captionName, {8, 0, r.w - 16, r.h - 2 * gmbuild::kButtonFaceRise}, size, kWhite);
    return b;
}

// A button with a picture on it and no words.
SceneObject* IconButton(SceneObject* parent, const std::string& name, Rect r, const char* sprite,
                        const std::string& call, const char* icon) {
    SceneObject* b = Ui(parent, name, r);
    Picture(b, sprite, true)->preserveAspect = false;
    ButtonOn(b, call);
    // The icon is a square measured from the button's shorter side, so it fits wide and tall
    // buttons alike: 150 by 70 gives 43.4, placed 53.3 from the left.
    const float side = std::min(r.w, r.h) * 0.62f;
    Picture(Ui(b, "Icon", {(r.w - side) / 2, (r.h - side) / 2 - gmbuild::kButtonFaceRise, side, side}), icon,
            false);
    return b;
}

// A hidden panel: a dim over the whole screen and a box in the middle.
SceneObject* Panel(SceneObject* parent, const std::string& name, Rect box) {
    SceneObject* dim = Ui(parent, name, {0, 0, 720, 1280});
    SceneObject* inner = gmbuild::Window(dim, box);
    // The dim is what gets hidden, yet the box is what the caller receives to fill. Whoever shows
    // or hides the panel therefore needs the box's Parent(); switching the box alone would leave
    // it under an inactive dim.
    dim->SetActive(false);
    return inner;
}

// The best-score record is kept as the binary formatter's stream in Base64.
struct StreamRecordCodec : RecordCodec {
    // An empty result means the record could not be read, with the reason passed out through
    // whyNot.
    std::optional<RB_PlayerData> Read(std::string_view base64, std::string* whyNot) const override {
        return ReadPlayerData(base64, whyNot);
    }
    std::optional<std::string> Write(const RB_PlayerData& data) const override {
        return WritePlayerData(data);
    }
};

SceneObject* TileTemplate(Engine& e, SceneObject* parent) {
    SceneObject* tile = e.CreateObject("Tile", parent);
    tile->tag = "Upgrade";
    auto* sprite = tile->AddComponent<SpriteRenderer>();
    sprite->sprite = "Image_A/Tile_0";
    sprite->width = kTileWidth * 0.94f;
    sprite->sortingOrder = 2;
    Label* text = e.CreateObject("text", tile)->AddComponent<Label>();
    SceneObject* finger = e.CreateObject("fingerroot", tile);
    auto* mark = finger->AddComponent<SpriteRenderer>();
    mark->sprite = "Image_A/Finger";
    // A badge in the tile's top-right corner, clear of its digits.
    mark->width = kTileWidth * 0.3f;
    mark->sortingOrder = 3;
    finger->position = {kTileWidth * 0.31f, kTileWidth * 0.31f, 0};
    finger->SetActive(false);
    auto* models = tile->AddComponent<RB_TileModels>();
    models->fingerroot = finger;
    models->MainImage = sprite;
    tile->AddComponent<RB_TileBehavior>()->text = text;
    return tile;
}

}  // namespace

void BuildPlay01Slide(Play01& s) {
    Engine& e = *s.engine;
    DataController* data = DataController::Instance();
    static const StreamRecordCodec codec;
    RB_PlayerState::UseCodec(&codec);

    // The board in the world and the camera that shows it.
    SceneObject* board = e.CreateObject("TileBoard");
    board->position = kBoardOrigin;
    SceneObject* cells = e.CreateObject("Cells", board);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            SceneObject* cell = e.CreateObject("Cell", cells);
            cell->position = {kTileWidth * col, kTileWidth * row, 0};
            auto* sprite = cell->AddComponent<SpriteRenderer>();
            sprite->sprite = "Image_A/Cell";
            sprite->width = kTileWidth * 0.94f;
        }
    SceneObject* tileList = e.CreateObject("TileList", board);
    SceneObject* camObject = e.CreateObject("TileCam");
    camObject->position = {kBoardOrigin.x + 1.5f * kTileWidth, kBoardOrigin.y + 1.5f * kTileWidth - 0.35f,
                           -100};
    auto* tileCam = camObject->AddComponent<Camera>();
    tileCam->isMain = false;
    tileCam->orthographicSize = 4.6f;

    SceneObject* gmObject = e.CreateObject("RB_GameManager", s.controllers);
    // The screen of the board, over the canvas while the board is open.
    SceneObject* ui = Ui(s.canvas, "SlideBoardUI", {0, 0, 720, 1280});
    ui->SetActive(false);
    SceneObject* top = Ui(ui, "SlideTop", {20, 24, 680, 230});
    Picture(top, "UI/Panel", true)->preserveAspect = false;
    SceneObject* scoreBox = Ui(top, "ScoreBox", {20, 20, 200, 110});
    Picture(scoreBox, "UI/Inset", false)->preserveAspect = false;
    Words(scoreBox, "LScoreText", {0, 6, 200, 36}, 22, kBrown);
    Label* score = Words(scoreBox, "ScoreText", {0, 42, 200, 60}, 40, kDark);
    SceneObject* bestBox = Ui(top, "BestBox", {240, 20, 200, 110});
    Picture(bestBox, "UI/Inset", false)->preserveAspect = false;
    Words(bestBox, "LBestText", {0, 6, 200, 36}, 22, kBrown);
    Label* best = Words(bestBox, "BestText", {0, 42, 200, 60}, 40, kDark);
    SceneObject* ticketBox = Ui(top, "TicketBox", {460, 20, 200, 110});
    Picture(ticketBox, "UI/Inset", false)->preserveAspect = false;
    Picture(Ui(ticketBox, "TicketIcon", {14, 27, 56, 56}), "Icon/Ticket", false);
    Label* tickets = Words(ticketBox, "TotalTicketText", {72, 20, 120, 70}, 38, kDark);
    IconButton(top, "CloseButton", {20, 146, 150, 70}, "UI/ButtonAmber", "RB_GameManager.Ani_SlideTrue",
               "Icon/Back");
    // The stage chooser's button shows a stage picture: no words to translate.
    IconButton(top, "StageButton", {185, 146, 150, 70}, "UI/ButtonAmber", "RB_Stage_Ctrl.StageBtn_On",
               "Icon/Framing");
    SlotButton(top, "RegameButton", {350, 146, 310, 70}, "UI/ButtonGreen", "RB_GameManager.RegameBtn",
               "RegameText");
    // The last direction asked for, for tools (the driver reads it); above a
    // board played with keys and a mouse it would only be noise, so it is never shown.
    Label* dragLog = Words(ui, "DragLogtext", {20, 262, 680, 30}, 18, kWhite, false);
    dragLog->Object().SetActive(false);

    SceneObject* bottom = Ui(ui, "SlideBottom", {20, 1050, 680, 200});
    Picture(bottom, "UI/Panel", true)->preserveAspect = false;
    // Each item's button shows its picture beside its name, as its purchase panel does.
    const char* const itemIcons[] = {"Icon/Eraser", "Icon/Star"};
    SceneObject* eraserButton = SlotButton(bottom, "EraserButton", {20, 20, 310, 90}, "UI/ButtonGreen",
                                           "RB_GameManager.ItemUsePanel_On 1", "EraserText");
    SceneObject* upgradeButton = SlotButton(bottom, "UpgradeButton", {350, 20, 310, 90}, "UI/ButtonGreen",
                                            "RB_GameManager.ItemUsePanel_On 2", "UpgrageText");
    Picture(Ui(eraserButton, "Icon", {14, 16, 54, 54}), itemIcons[0], false);
    Picture(Ui(upgradeButton, "Icon", {14, 16, 54, 54}), itemIcons[1], false);
    Label* itemText = Words(bottom, "ItemText", {20, 124, 640, 50}, 26, kBrown);
    SceneObject* upgradeOn = Ui(ui, "UpgradeOn", {60, 964, 600, 64});
    Picture(upgradeOn, "UI/PanelDark", false)->preserveAspect = false;
    Words(upgradeOn, "UpgradeOnText", {10, 0, 580, 64}, 24, kWhite);
    upgradeOn->SetActive(false);

    // The panels, last so they cover the board's screen.
    SceneObject* regame = Panel(ui, "RegamePanel", {90, 440, 540, 360});
    Words(regame, "RegameLongText", {30, 30, 480, 180}, 26, kDark);
    SlotButton(regame, "RegameYes", {40, 240, 210, 84}, "UI/ButtonGreen", "RB_GameManager.RegameBtn_Yes",
               "YesText")
        ->Find("YesText")
        ->GetComponent<Label>()
        ->text = "OK";
    Stacked(regame->Parent(), {IconButton(regame, "RegameNo", {290, 240, 210, 84}, "UI/ButtonGrey",
                                          "RB_GameManager.RegameBtn_No", "Icon/Close")});
    SceneObject* over = Panel(ui, "GameOverPanel", {110, 460, 500, 300});
    Picture(Ui(over, "GameOverMark", {190, 30, 120, 120}), "Icon/Alert", false);
    // The end of a game has one way out: the next game.
    Stacked(over->Parent(), {SlotButton(over, "OverAgain", {100, 180, 300, 90}, "UI/ButtonGreen",
                                        "RB_GameManager.RegameBtn_Yes", "OPlayAgainText")});
    SceneObject* win = Panel(ui, "WinPanel", {110, 460, 500, 300});
    Words(win, "WinTitle", {20, 30, 460, 110}, 48, Color::Hex(0xE0A000))->text = "8192!";
    Stacked(win->Parent(), {SlotButton(win, "WinAgain", {100, 180, 300, 90}, "UI/ButtonGreen",
                                       "RB_GameManager.OnLoadLevelWin", "WPlayAgainText")});
    SceneObject* destroy = Panel(ui, "TileDestroyPanel", {90, 440, 540, 360});
    Words(destroy, "TileDestroyText", {30, 30, 480, 180}, 28, kDark);
    SlotButton(destroy, "DestroyYes", {40, 240, 210, 84}, "UI/ButtonGreen",
               "RB_GameManager.ItemUsePanel_On 1", "DestroyYesText")
        ->Find("DestroyYesText")
        ->GetComponent<Label>()
        ->text = "OK";
    Stacked(destroy->Parent(), {IconButton(destroy, "DestroyNo", {290, 240, 210, 84}, "UI/ButtonGrey",
                                           "RB_GameManager.TileDestroyPanel_Off", "Icon/Close")});
    SceneObject* overAds = Panel(ui, "OverAdsPanel", {90, 440, 540, 360});
    Ui(overAds, "OverAdsChoice", {0, 0, 540, 360});
    SlotButton(Ui(overAds, "OverAdsVideo", {0, 0, 540, 360}), "OverAdsYes", {160, 240, 220, 84},
               "UI/ButtonGreen", "RB_GameManager.RewardAds", "OverAdsText");

    // The item purchase: child 0 the payment choice, child 1 the face after a video.
    SceneObject* itemUse = Ui(ui, "ItemUsePanel", {0, 0, 720, 1280});
    Picture(itemUse, "UI/Dim", true)->preserveAspect = false;
    SceneObject* pay = Ui(itemUse, "Pay", {90, 420, 540, 420});
    SceneObject* paid = Ui(itemUse, "Paid", {90, 420, 540, 420});
    for (SceneObject* face : {pay, paid}) Picture(face, "UI/Panel", true)->preserveAspect = false;
    itemUse->SetActive(false);
    SceneObject* dia = SlotButton(pay, "DiaUse", {40, 60, 460, 110}, "UI/ButtonAmber",
                                  "RB_GameManager.ItemUse_Ok", "diauseText");
    Picture(Ui(dia, "DiaIcon", {16, 22, 56, 56}), "Icon/Diamond", false);
    auto* diaShake = dia->AddComponent<platform::RefusalShake>();
    // Dark on the amber face, where white would not read.
    dia->Find("diauseText")->GetComponent<Label>()->color = kDark;
    Label* diaPrice = Words(dia, "DiaPrice", {370, 20, 80, 60}, 30, kDark);
    SceneObject* video = SlotButton(pay, "VideoUse", {40, 190, 460, 110}, "UI/ButtonGreen",
                                    "RB_GameManager.ItemUseAds_Call", "adsText");
    Picture(Ui(video, "VideoIcon", {16, 22, 56, 56}), "Icon/Video", false);
    SceneObject* payClose = IconButton(pay, "ItemUseClose", {190, 320, 160, 74}, "UI/ButtonGrey",
                                       "RB_GameManager.ItemUsePanel_Close", "Icon/Close");
    Words(paid, "AdsClearText", {30, 64, 480, 120}, 30, kDark);
    // After a video the item is paid for: its face's only way out applies it.
    Stacked(itemUse, {payClose, SlotButton(paid, "ItemApply", {90, 220, 360, 100}, "UI/ButtonGreen",
                                           "RB_GameManager.ItemUse_Ok", "ItemUseText")});
    pay->SetActive(false);
    paid->SetActive(false);
    // Child 2: the item on offer, over both faces, one mark per item (1 eraser, 2 upgrade).
    SceneObject* marks = Ui(itemUse, "ItemMarks", {90, 424, 540, 52});
    for (const char* icon : itemIcons) {
        SceneObject* mark =
            Ui(marks, std::string("ItemMark_") + std::to_string(marks->ChildCount() + 1), {0, 0, 540, 52});
        Picture(Ui(mark, "Icon", {150, 2, 48, 48}), icon, false);
        Label* name = Words(mark, "ItemName", {206, 0, 200, 52}, 30, kDark);
        name->align = HAlign::Left;
        mark->SetActive(false);
    }

    SceneObject* warning = Panel(ui, "ItemWarningPanel", {90, 480, 540, 300});
    Label* warningText = Words(warning, "ItemWarningText", {30, 30, 480, 150}, 28, kDark);
    SceneObject* warningOk = SlotButton(warning, "WarningOk", {170, 190, 200, 84}, "UI/ButtonGreen",
                                        "RB_ItemCtrl.ItemWarning_Ok", "WarnOkText");
    warningOk->Find("WarnOkText")->GetComponent<Label>()->text = "OK";
    Stacked(warning->Parent(), {warningOk});
    SceneObject* tuto = Panel(ui, "TutoPanel", {70, 380, 580, 480});
    // Told in pictures, so it reads in every language: the eraser takes the
    // 2 and 4 tiles, the upgrade doubles one tile.
    Picture(Ui(tuto, "TutoEraser", {40, 50, 110, 110}), "Icon/Eraser", false);
    Picture(Ui(tuto, "TutoTwo", {190, 60, 90, 90}), "Image_A/Tile_0", false);
    Picture(Ui(tuto, "TutoFour", {290, 60, 90, 90}), "Image_A/Tile_1", false);
    Picture(Ui(tuto, "TutoUpgrade", {40, 200, 110, 110}), "Icon/Star", false);
    Picture(Ui(tuto, "TutoFrom", {190, 210, 90, 90}), "Image_A/Tile_9", false);
    Words(tuto, "TutoArrow", {290, 210, 90, 90}, 44, kDark)->text = "→";
    Picture(Ui(tuto, "TutoTo", {390, 210, 90, 90}), "Image_A/Tile_10", false);
    SceneObject* tutoOk = SlotButton(tuto, "TutoOk", {190, 360, 200, 84}, "UI/ButtonGreen",
                                     "RB_ItemCtrl.TutoPanel_Off", "TutoOkText");
    tutoOk->Find("TutoOkText")->GetComponent<Label>()->text = "OK";
    Stacked(tuto->Parent(), {tutoOk});

    SceneObject* stagePanel = Panel(ui, "StagePanel", {60, 300, 600, 700});
    std::vector<SceneObject*> stageList;
    std::vector<std::string> backgrounds;
    for (int i = 0; i < RB_Stage_Ctrl::kStages; ++i) {
        const float x = 40 + (i % 2) * 270, y = 40 + (i / 2) * 190;
        std::string bg = "Stage/BG_" + std::to_string(i);
        SceneObject* b = Ui(stagePanel, "Stage_" + std::to_string(i), {x, y, 250, 170});
        Picture(b, bg.c_str(), true)->preserveAspect = false;
        ButtonOn(b, "RB_Stage_Ctrl.BtnChoice_" + std::to_string(i));
        Words(b, "StageNumber", {0, 0, 250, 170}, 44, kWhite)->text = std::to_string(i + 1);
        SceneObject* choice = Ui(b, "Choice", {-6, -6, 262, 182});
        Picture(choice, "Image_A/Choice", false)->preserveAspect = false;
        choice->SetActive(false);
        // A locked stage is its picture darkened under a padlock, edge to edge:
        // a rounded cover would leave the picture's square corners showing.
        SceneObject* lock = Ui(b, "Lock", {0, 0, 250, 170});
        Picture(lock, "UI/Dim", true)->preserveAspect = false;
        lock->AddComponent<platform::RefusalShake>();
        Picture(Ui(lock, "Icon", {95, 55, 60, 60}), "Icon/Lock", false);
        stageList.push_back(b);
        backgrounds.push_back(bg);
    }
    Stacked(stagePanel->Parent(), {IconButton(stagePanel, "StageClose", {200, 610, 200, 74}, "UI/ButtonGrey",
                                              "RB_Stage_Ctrl.StageBtn_Off", "Icon/Close")});

    SceneObject* reward = Panel(ui, "TrewardPanel", {90, 420, 540, 420});
    std::vector<SceneObject*> glow;
    for (int i = 0; i < 3; ++i) {
        SceneObject* g = Ui(reward, "glowbar_" + std::to_string(i), {120 + i * 110.0f, 40, 90, 90});
        Picture(g, ("Image_A/Tile_" + std::to_string(10 + i)).c_str(), false);
        g->SetActive(false);
        glow.push_back(g);
    }
    Picture(Ui(reward, "RewardTicket", {150, 150, 100, 100}), "Icon/Ticket", false);
    Label* tcount = Words(reward, "TcountText", {260, 150, 160, 100}, 48, kDark);
    // Its only way out is taking the tickets.
    Stacked(reward->Parent(), {SlotButton(reward, "TrewardButton", {110, 290, 320, 96}, "UI/ButtonGreen",
                                          "RB_GameManager.TileRewardBtn", "TrewardBtnText")});
    // The quit question of the main screen, in the language of the moment; OK quits the game.
    SceneObject* exitPanel = Panel(ui, "ExitPanel", {110, 480, 500, 260});
    Localize(&Words(exitPanel, "BoardExitText", {24, 20, 452, 116}, 28, kDark)->Object(), "main", "ExitText");
    SlotButton(exitPanel, "ExitYes", {40, 150, 190, 80}, "UI/ButtonGreen", "RB_GameManager.GameExit_Yes",
               "ExitYesText")
        ->Find("ExitYesText")
        ->GetComponent<Label>()
        ->text = "OK";
    Stacked(exitPanel->Parent(), {IconButton(exitPanel, "ExitNo", {270, 150, 190, 80}, "UI/ButtonGrey",
                                             "RB_GameManager.GameExit_No", "Icon/Close")});

    // The controllers; the price and the items per game are the board's one definition.
    const SlidingTileDef def = LoadSlidingTileDef();
    auto* counter = e.CreateObject("RB_TotalItemCount", s.controllers)->AddComponent<RB_TotalItemCount>();
    counter->Maxcount = def.itemsPerGame;
    counter->ItemText = itemText;
    auto* stage = e.CreateObject("RB_Stage_Ctrl", s.controllers)->AddComponent<RB_Stage_Ctrl>();
    stage->StagePanel = stagePanel->Parent();
    stage->StageList = stageList;
    stage->StageBGSprite = backgrounds;
    stage->StageBG = tileCam;
    auto* rewardCtrl = e.CreateObject("RB_TRewardCtrl", s.controllers)->AddComponent<RB_TRewardCtrl>();
    rewardCtrl->TotalTicketText = tickets;
    rewardCtrl->TcountText = tcount;
    rewardCtrl->TrewardPanel = reward->Parent();
    rewardCtrl->glowbar = glow;
    auto* items = e.CreateObject("RB_ItemCtrl", s.controllers)->AddComponent<RB_ItemCtrl>();
    items->TutoPanel = tuto->Parent();
    items->UpgradeOn = upgradeOn;
    items->ItemWarningPanel = warning->Parent();
    items->ItemWarningText = warningText;

    auto* gm = gmObject->AddComponent<RB_GameManager>();
    gm->def = def;
    gm->ItemPriceText = diaPrice;
    gm->tileTemplate = TileTemplate;
    gm->tileWidth = kTileWidth;
    gm->DragLogtext = dragLog;
    gm->diaUseShake = diaShake;
    gm->ScoreText = score;
    gm->BestText = best;
    gm->ExitPanel = exitPanel->Parent();
    gm->TileDestroyPanel = destroy->Parent();
    gm->OverAdsPanel = overAds->Parent();
    gm->RegamePanel = regame->Parent();
    gm->GameOverPanel = over->Parent();
    gm->WinPanel = win->Parent();
    gm->TileList = tileList;
    gm->ItemUsePanel = itemUse;
    gm->BoardUI = ui;
    gm->TreeCam = s.camera ? s.camera->GetComponent<Camera>() : nullptr;
    gm->TileCam = tileCam;
    gm->Cam = tileCam;
    gm->TreetileSavePosition = e.FindComponent<TileSavePosition>();
    gm->stage_Ctrl = stage;
    gm->tRewardCtrl = rewardCtrl;
    gm->itemCtrl = items;
    items->GM = gm;
    stage->GM = gm;
    auto* store = tileList->AddComponent<RB_TileSavePosition>();
    store->GM = gm;
    gm->tileSavePostion = store;
    s.services->slidingTile.Connect(*gm);

    // The main screen's panels slide away while the board is open: the lists
    // and the action row down, the top bar and the forest's side buttons up.
    auto* down = e.CreateObject("PanelAll_anim", s.controllers)->AddComponent<RB_PanelSlide>();
    down->panels = {s.actionRow, s.tabArea};
    down->offset = {0, 620};
    auto* up = e.CreateObject("SpriteSet_anim", s.controllers)->AddComponent<RB_PanelSlide>();
    up->panels = {s.topBar, s.forestView, s.popups};
    up->offset = {0, -1300};
    gm->PanelAll_anim = down;
    gm->SpriteSet_anim = up;

    // The slide button, in the forest's left column under the others; the
    // store shows it from tree level 6 on, with its glow the first time.
    if (SceneObject* column = s.forestView->Find("SideButtonsLeft")) {
        SceneObject* button = Ui(column, "SlideOnButton", {2, 304, 88, 88});
        Picture(button, "UI/ButtonAmber", true)->preserveAspect = false;
        ButtonOn(button, "RB_GameManager.Ani_SlideFalse");
        // The glow behind the tile's picture, so its rays never cross the "2048".
        SceneObject* glowMark = Ui(button, "SlideOnButtonGlow", {-10, -10, 108, 108});
        Picture(glowMark, "FX/Rays", false)->preserveAspect = false;
        Picture(Ui(button, "SlideIcon", {14, 10, 60, 60}), "Image_A/Tile_10", false);
        glowMark->SetActive(false);
        button->SetActive(false);
        if (data) {
            data->SlideOnButton = button;
            data->SlideOnButtonGlow = glowMark;
        }
    }
}

}  // namespace grovanta
