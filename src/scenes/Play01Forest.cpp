/*
 * Builds the forest part of the main scene from forest.toml: the tiles, the controllers that run
 * the board, the auto potion's button and the loading view. BuildPlay01Forest reads and checks the
 * whole data file first, then creates objects under the places held in Play01 and links their
 * components by plain pointers. Tiles are built at once, while trees come from a factory handed to
 * the board, which can call it whenever it needs another. The places in Play01, its layout file
 * and the DataController have to exist before this runs.
 */
#include <set>
#include <string>
#include <utility>

#include "core/DataController.h"
#include "forest/AutoCooltimer.h"
#include "forest/AutoMakeCooltimer.h"
#include "forest/DragAndDrop.h"
#include "forest/ForLoopCtrl.h"
#include "forest/LoadForest_Ctrl.h"
#include "forest/TileDropCheck.h"
#include "forest/TileMapCtrl.h"
#include "forest/TileSavePosition.h"
#include "forest/TreeInfo.h"
#include "platform/DataFile.h"
#include "platform/Iso.h"
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "scenes/Play01Layout.h"
#include "ui/LeafRise.h"

namespace grovanta {

using namespace platform;

namespace {

constexpr int kTreeLayer = 8;  // "Floor": what the drag controller picks from
constexpr float kTileTrigger = 0.5f;
constexpr float kTreeTrigger = 0.5f;
constexpr float kTileWidth = 1.6f;  // the iso layer's tile, left to right corner
// Drawing order: tiles, their highlights, shadows, then trees sorted by how far back they stand.
constexpr int kShadowOrder = 15, kTreeOrder = 20;

// The checked contents of forest.toml, copied out so that nothing depends on the parsed file
// afterwards. ReadForestData assigns each of these fields, so the initial values do not survive a
// successful read.
struct ForestData {
    int32_t newTileCount = 0;
    int32_t templateX = 3, templateY = 3, templateLevel = 1;
    float treePixelsPerUnit = 130, effectSeconds = 0.6f, popAmount = 0.25f;
    float originY = 3.6f;
    std::vector<std::pair<int32_t, int32_t>> tiles;
    std::vector<int32_t> loadingLevels;
    Rect autoModeIng, loadingPicture;
    float leafFrom = 0.3f, leafTo = 1.5f, leafRiseSeconds = 1.6f, leafRestSeconds = 1.2f, leafSway = 0.12f;
};

// Reads each value with its allowed range and reports a bad one at its place in the file. The
// lines after a Fail use what was just tested, such as *tiles or *x, so they rely on Fail not
// returning. Errors are not caught here: a bad file ends the build instead of falling back to the
// defaults in ForestData.
ForestData ReadForestData() {
    platform::DataFile file = platform::DataFile::LoadScene("forest.toml");
    const toml::table& root = file.Table();
    ForestData d;
    d.newTileCount = file.Int(root, "newTileCount", 0, 99);
    const toml::table& tree = file.Table(root, "template");
    d.templateX = file.Int(tree, "x", 0, 9);
    d.templateY = file.Int(tree, "y", 0, 9);
    d.templateLevel = file.Int(tree, "level", 1, 60);
    d.originY = static_cast<float>(file.Number(file.Table(root, "projection"), "originY", -50, 50));
    const toml::table& art = file.Table(root, "treeArt");
    d.treePixelsPerUnit = static_cast<float>(file.Number(art, "pixelsPerUnit", 10, 1000));
    d.effectSeconds = static_cast<float>(file.Number(art, "effectSeconds", 0.05, 5));
    d.popAmount = static_cast<float>(file.Number(art, "popAmount", 0, 1));
    const toml::table& leaf = file.Table(root, "leafRise");
    d.leafFrom = static_cast<float>(file.Number(leaf, "from", 0, 10));
    d.leafTo = static_cast<float>(file.Number(leaf, "to", 0, 10));
    d.leafRiseSeconds = static_cast<float>(file.Number(leaf, "riseSeconds", 0.1, 30));
    d.leafRestSeconds = static_cast<float>(file.Number(leaf, "restSeconds", 0, 30));
    d.leafSway = static_cast<float>(file.Number(leaf, "sway", 0, 2));

    const toml::table& map = file.Table(root, "tileMap");
    const toml::node* tilesNode = map.get("tiles");
    const toml::array* tiles = tilesNode ? tilesNode->as_array() : nullptr;
    if (!tiles) file.Fail(&map, "\"tiles\" must be a list of [x, y] pairs");
    // Remembers the tiles already read, so a repeated pair is reported at its own entry rather
    // than showing up later only as a wrong total.
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const toml::node& n : *tiles) {
        const toml::array* pair = n.as_array();
        // value_exact takes TOML integers only, so [3, 4] passes while [3.0, 4] or [3] leaves x or
        // y empty and fails below.
        auto x = pair && pair->size() == 2 ? (*pair)[0].value_exact<int64_t>() : std::nullopt;
        auto y = pair && pair->size() == 2 ? (*pair)[1].value_exact<int64_t>() : std::nullopt;
        if (!x || !y || !TileMapCtrl::OnBoard(static_cast<int>(*x), static_cast<int>(*y)))
            file.Fail(&n, "a tile must be [x, y] with x and y from 0 to 9");
        if (!seen.insert({static_cast<int32_t>(*x), static_cast<int32_t>(*y)}).second)
            file.Fail(&n, "tile [" + std::to_string(*x) + ", " + std::to_string(*y) + "] is listed twice");
        d.tiles.emplace_back(static_cast<int32_t>(*x), static_cast<int32_t>(*y));
    }
    // With repeats and places off the board already refused, exactly 100 entries means that each
    // cell of the 10 by 10 board is listed once, in any order.
    if (d.tiles.size() != 100)
        file.Fail(&map, "the tile map needs all 100 tiles, has " + std::to_string(d.tiles.size()));

    const toml::table& loading = file.Table(root, "loadingView");
    const toml::node* levelsNode = loading.get("levels");
    const toml::array* levels = levelsNode ? levelsNode->as_array() : nullptr;
    // The count is tied to the loading view's own constant; changing that constant means changing
    // the list in forest.toml and the message below as well.
    if (!levels || levels->size() != LoadForest_Ctrl::kPictureCount)
        file.Fail(&loading, "\"levels\" must list 12 tree levels");
    // Unlike tiles, levels may repeat; their order in the file becomes the order of the pictures
    // in the loading view.
    for (const toml::node& n : *levels) {
        auto level = n.value_exact<int64_t>();
        if (!level || *level < 1 || *level > 60)
            file.Fail(&n, "a loading picture is a tree level from 1 to 60");
        d.loadingLevels.push_back(static_cast<int32_t>(*level));
    }
    const toml::table& places = file.Table(root, "places");
    d.autoModeIng = RectOf(file, file.Table(places, "AutoModeIng"));
    d.loadingPicture = RectOf(file, file.Table(places, "LoadingPicture"));
    return d;
}

// Adds a picture to an object in the world; canvas objects use CanvasPicture instead. The renderer
// is returned so the caller can set what differs, such as the tree's pixelsPerUnit or the
// highlight's colour.
SpriteRenderer* AddPicture(SceneObject* o, const std::string& sprite, int order, float width) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    r->width = width;
    return r;
}

// One tree: child 0 the level-up effect, child 1 the animation root with the
// picture, child 2 the leaves, child 3 the selection marker.
SceneObject* BuildTree(Engine& e, SceneObject* parent, const ForestData& d) {
    SceneObject* tree = e.CreateObject("Tree", parent);
    tree->tag = TreeInfo::kTag;
    tree->layer = kTreeLayer;
    // The order of creation gives the child numbers listed above, so a new child belongs after
    // Select. TreeImage hangs under TreeAni and takes no number. LevelUpFX and Select are not
    // handed to TreeInfo below, so their place or name is all that identifies them.
    SceneObject* effect = e.CreateObject("LevelUpFX", tree);
    // Order 30 puts the effect over the trees at 20, and its width is 1.6 * 1.2 = 1.92, a little
    // wider than a tile.
    AddPicture(effect, "FX/LevelUp", 30, kTileWidth * 1.2f);
    effect->SetActive(false);
    SceneObject* animation = e.CreateObject("TreeAni", tree);
    SceneObject* image = e.CreateObject("TreeImage", animation);
    SpriteRenderer* picture =
        AddPicture(image, TreeInfo::SpritePath(TreeType::Tree, d.templateLevel), kTreeOrder, kTileWidth);
    picture->pixelsPerUnit = d.treePixelsPerUnit;
    SceneObject* leaves = e.CreateObject("LeafAni", tree);
    // Same order as the picture, so a tree in front also covers the leaves of one behind.
    AddPicture(leaves, "FX/Leaf", kTreeOrder, kTileWidth * 0.4f);
    auto* rise = leaves->AddComponent<LeafRise>();
    rise->riseFrom = d.leafFrom;
    rise->riseTo = d.leafTo;
    rise->riseSeconds = d.leafRiseSeconds;
    rise->restSeconds = d.leafRestSeconds;
    rise->sway = d.leafSway;
    leaves->SetActive(false);
    SceneObject* marker = e.CreateObject("Select", tree);
    // Order 15 lies between the tile highlights at 1 and the trees at 20, so the shadow covers the
    // ground but no tree.
    AddPicture(marker, "UI/Shadow", kShadowOrder, kTileWidth);
    // The marker is the held tree's shadow: it stays on the ground while the tree is lifted.
    marker->position = {0, -DragAndDrop::kHeldLift * e.Iso().tileHeight, 0};
    marker->SetActive(false);

    // Each call gives a tree on the same template cell and at the same level; whoever asks for a
    // tree has to move it and set its level afterwards.
    auto* iso = tree->AddComponent<IsoObject>();
    iso->isoX = static_cast<float>(d.templateX);
    iso->isoY = static_cast<float>(d.templateY);
    iso->triggerSize = kTreeTrigger;
    auto* info = tree->AddComponent<TreeInfo>();
    info->TreeNum = d.templateLevel;
    info->treeType = TreeType::Tree;
    info->MyTreeImage = image;
    info->TreeAniRoot = animation;
    info->LeafAni = leaves;
    info->effectSeconds = d.effectSeconds;
    info->popAmount = d.popAmount;
    return tree;
}

SceneObject* BuildTile(Engine& e, SceneObject* parent, int32_t x, int32_t y) {
    SceneObject* tile = e.CreateObject("Tile_" + std::to_string(x) + "_" + std::to_string(y), parent);
    // Neighbours along x or y differ by one in x + y, which makes a checkerboard: [3, 3] gives 6
    // and the plain tile, [3, 4] gives 7 and the other one.
    AddPicture(tile, (x + y) % 2 == 0 ? "Board/Tile" : "Board/TileAlt", 0, kTileWidth);
    SceneObject* highlight = e.CreateObject("Highlight", tile);
    // Order 1 lies just over the tile at 0. The highlight starts hidden with the look of a free
    // tile, and TileDropCheck gets both the object and its renderer, to show it and to change its
    // look.
    auto* spr = AddPicture(highlight, TileDropCheck::kFreeSprite, 1, kTileWidth);
    spr->color = TileDropCheck::kFreeColor;
    highlight->SetActive(false);
    auto* iso = tile->AddComponent<IsoObject>();
    iso->isoX = static_cast<float>(x);
    iso->isoY = static_cast<float>(y);
    iso->triggerSize = kTileTrigger;
    // The tile map counts the trees on the tiles from their places, so the
    // tiles need no triggers of their own (half the iso layer's work each frame).
    iso->trigger = false;
    auto* check = tile->AddComponent<TileDropCheck>();
    check->TileObj = highlight;
    check->spr = spr;
    return tile;
}

// Adds a picture to a canvas object. It keeps its proportions unless the caller turns
// preserveAspect off, as the button face and the bars do to fill their whole rect. Pictures laid
// over a button pass false for takesPointer, so that they do not catch the press meant for it.
Image* CanvasPicture(SceneObject* o, const std::string& sprite, bool takesPointer,
                     Color color = {1, 1, 1, 1}) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = takesPointer;
    image->preserveAspect = true;
    return image;
}

// The purple auto potion: its button starts a run; a ring on it shows what is
// left of the run, a bar below it the refill of the next auto item.
void BuildAutoButton(Play01& s, const ForestData& d, ForLoopCtrl& loop) {
    // The button's place comes from the layout file and the parts on it are measured from its
    // size, so they follow when it is resized.
    Rect r = LayoutRect(*s.layout, "AutoItemButton");
    SceneObject* button = Ui(s.actionRow, "AutoItemButton", r);
    CanvasPicture(button, "UI/ButtonAmber", true)->preserveAspect = false;
    button->AddComponent<Button>()->Bind("ForLoopCtrl.AutoItemOn");
    CanvasPicture(Ui(button, "Icon", {14, 10, r.w - 28, r.h - 28}), "Icon/PotionPurple", false);
    SceneObject* run = Ui(button, "AutoCooltimer", {4, 4, r.w - 8, r.h - 8});
    Image* ring = CanvasPicture(run, "UI/Circle", false, Color{0.75f, 0.45f, 1, 0.45f});
    ring->fillMethod = FillMethod::Radial360;
    // Starts empty; the gauge gets the ring to fill and the loop to read the run from. The ring's
    // object stays hidden, and the loop holds it to show it for a run.
    ring->fillAmount = 0;
    auto* runGauge = run->AddComponent<AutoCooltimer>();
    runGauge->itemSlider = ring;
    runGauge->forLoopCtrl = &loop;
    run->SetActive(false);
    loop.AutoCoolTimer = run;

    // The refill under the button, on a dark track, where the count's badge cannot hide it.
    const Rect under{6, r.h + 4, r.w - 12, 8};
    // The rect starts 4 px below the button's lower edge: a button of 100 by 100 gives {6, 104,
    // 88, 8}. The track is made before the bar that shares this rect, so the bar is drawn over it.
    CanvasPicture(Ui(button, "AutoMakeTrack", under), "UI/Bar", false)->preserveAspect = false;
    SceneObject* refill = Ui(button, "AutoMakeCooltimer", under);
    Image* bar = CanvasPicture(refill, "UI/BarFill", false, Color::Hex(0xB070FF));
    bar->preserveAspect = false;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;
    refill->AddComponent<AutoMakeCooltimer>()->itemSlider = bar;
    // Active at start, so its first step decides whether the items still refill.
    loop.AutoMakeTimer = refill;
    // Its counter, over the gauges; the main screen controller writes it.
    CountBadge(*s.layout, button);

    // Shown while a run lasts.
    SceneObject* running = Ui(s.forestView, "AutoModeIng", d.autoModeIng);
    CanvasPicture(running, "Icon/PotionPurple", false, Color{1, 1, 1, 0.85f});
    running->SetActive(false);
    loop.AutoModeIng = running;
}

}  // namespace

// Reading comes first, so a bad file stops the build before any forest object exists.
void BuildPlay01Forest(Play01& s) {
    Engine& e = *s.engine;
    const ForestData d = ReadForestData();
    // Set before the first tile or tree is made, so no iso object is ever placed from another
    // origin.
    e.Iso().origin = {0, d.originY};

    SceneObject* tileMap = e.CreateObject("TileMap", s.world);
    for (auto [x, y] : d.tiles) BuildTile(e, tileMap, x, y);

    SceneObject* mapObject = e.CreateObject("TileMapCtrl", s.controllers);
    auto* tiles = mapObject->AddComponent<TileMapCtrl>();
    tiles->InTileMap = tileMap;

    SceneObject* dragObject = e.CreateObject("DragAndDrop", s.controllers);
    e.CreateObject("HeldOverlay", dragObject)->SetActive(false);
    auto* drag = dragObject->AddComponent<DragAndDrop>();

    // The board comes after the tile map, so its trees stand over the tiles.
    SceneObject* boardObject = e.CreateObject("Board", s.world);
    auto* board = boardObject->AddComponent<TileSavePosition>();
    auto* loop = boardObject->AddComponent<ForLoopCtrl>();
    // The factory is called after this function has returned, so it captures its own copy of the
    // data; a reference to d would dangle.
    board->TreeTemplateObj = [d](Engine& engine, SceneObject* parent) {
        return BuildTree(engine, parent, d);
    };
    board->tileMapCtrl = tiles;
    board->dragAndDrop = drag;
    board->newTileCount = d.newTileCount;

    // The board and the drag controller point at each other, so both have to exist before either
    // can be fully linked.
    drag->tileMapCtrl = tiles;
    drag->tileSavePosition = board;
    drag->forLoopCtrl = loop;

    // The store is looked up, not created, here: it must have been built earlier in the scene. If
    // it is not found, the forest is still built, but the store gets no links to the board or the
    // loop.
    if (auto* data = e.FindComponent<DataController>()) {
        data->tileSavePosition = board;
        data->forLoopCtrl = loop;
    }

    BuildAutoButton(s, d, *loop);

    // The loading view, shown by whoever loads: one of twelve forest pictures.
    SceneObject* loading = e.CreateObject("LoadForest", s.popups);
    loading->rect = {0, 0, 720, 1280};
    auto* loadingView = loading->AddComponent<LoadForest_Ctrl>();
    // The pictures all lie on the same rect and are left active themselves; only their parent is
    // hidden below. TFList holds them in file order, for the view to choose from.
    for (int32_t level : d.loadingLevels) {
        SceneObject* picture = e.CreateObject("Forest_" + std::to_string(level), loading);
        picture->rect = d.loadingPicture;
        auto* image = picture->AddComponent<Image>();
        image->sprite = TreeInfo::SpritePath(TreeType::Tree, level);
        image->preserveAspect = true;
        image->raycastTarget = false;
        loadingView->TFList.push_back(picture);
    }
    loading->SetActive(false);
}

}  // namespace grovanta
