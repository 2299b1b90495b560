// The scene loader: what a scene file builds, and the message for each kind
// of fault it refuses before anything is built.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SceneFile.h"
#include "platform/Widgets.h"

namespace grovanta::platform {

// A component that makes copies of a prefab, as the board makes its trees.
struct CardMaker : Component {
    GROVANTA_COMPONENT(CardMaker)
    Engine::Template make;
    // Filled from a list of "@" references. The order of the list is kept, so a test can tell
    // which of several like-named siblings each entry reached.
    std::vector<SceneObject*> faces;
};
// The strings given here are the keys a scene file writes for this class, as in make = "&Card".
// Renaming one means changing the TOML in the tests below too, since a key the class did not
// register is refused as an unknown field.
GROVANTA_REGISTER(CardMaker) {
    r.Field("make", &CardMaker::make);
    r.Field("faces", &CardMaker::faces);
}

namespace {

// An engine of its own for each case.
struct TestEngine {
    // The engine is handed the addresses of the two members above it, so the order of declaration
    // matters: members are built from top to bottom and destroyed in reverse, which keeps the
    // store and the clock alive for as long as the engine exists.
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2026, 1, 1, 0, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 7}};
};

// The hooks a game gives, with a small world of texts, pictures and services.
SceneHooks TestHooks(std::vector<std::string>* connected = nullptr) {
    SceneHooks h;
    // Both sets are static because the lambdas below read them without capturing them, and the
    // hooks are called after this function has returned. A name added here stops being a fault, so
    // "UI/Nope" and "daily.nope" in kBroken must stay out.
    static const std::set<std::string> texts = {"daily.title", "main.RandomText[1]"};
    static const std::set<std::string> pictures = {"UI/Panel", "UI/Dim", "Icon/Star"};
    h.hasText = [](const std::string& k) { return texts.count(k) > 0; };
    // The angle brackets mark a text that came through this hook. A label reading "<daily.title>"
    // was bound by key, while one reading "$daily.title" would have been copied as plain text.
    h.bindText = [](Label& l, const std::string& k) { l.text = "<" + k + ">"; };
    h.hasPicture = [](const std::string& p) { return pictures.count(p) > 0; };
    // One link is known, and any other name counts as unknown; the "weather" case in kBroken
    // depends on that.
    h.isService = [](const std::string& l) { return l == "dailyReward"; };
    // The pointer is captured by value, so the caller's vector must outlive the load. With the
    // default null nothing is recorded, and the connection is still reported as made. Each record
    // pairs the link with the class of the component it reached, such as "dailyReward=Camera".
    h.connectService = [connected](const std::string& l, Component& c, std::string&) {
        if (connected) connected->push_back(l + "=" + c.ClassName());
        return true;
    };
    return h;
}

// Lists a.toml as the single part and puts it in the layer "platform". The kBroken case with
// LocalizedText needs that layer, because its class belongs to "ui", which lies above it.
const char* kScene = R"(parts = [ { file = "a.toml", layer = "platform" } ])";

TEST(SceneFile, BuildsObjectsComponentsTemplatesReferencesAndPrefabsInTheOrderWritten) {
    TestEngine test;
    Engine& engine = test.engine;
    std::vector<std::string> connected;
    // The scene folder is held in memory: each key is a file name within it, each value the text
    // of that file. The list of parts in scene.toml decides which of the others are read.
    const std::map<std::string, std::string> files = {
        {"scene.toml", kScene},
        {"a.toml", R"(
[[object]]
path = "/Canvas"
rect = [0, 0, 720, 1280]

[[object]]
path = "/Canvas/Bar_{i}"
count = 3
rect = { first = [10, 20, 100, 50], step = [110, 0], wrap = 2, rowStep = [0, 60] }
[[object.component]]
class = "Image"
sprite = { each = ["UI/Panel", "UI/Dim", "Icon/Star"] }
[[object.component]]
class = "ScrollRect"
content = "@./Text"

[[object]]
path = "/Canvas/Bar_{i}/Text"
rect = [0, 0, 100, 50]
active = false
[[object.component]]
class = "Label"
text = "$daily.title"
color = "#FF8000"
fontSize = { first = 20, step = 2 }

[[component]]
on = "/Canvas"
class = "Camera"
viewport = [1, 2, 3, 4]

[[fields]]
of = "/Canvas"
class = "Camera"
orthographicSize = 3

[[service]]
link = "dailyReward"
component = "@/Canvas:Camera"
)"}};
    LoadSceneTexts(engine, "Test", files, TestHooks(&connected));
    SceneObject* canvas = engine.FindObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    // An assertion that stops the test, because the loop below takes children 0 to 2 without
    // checking them.
    ASSERT_EQ(canvas->ChildCount(), 3u);
    // With wrap = 2 a copy stands in column i % 2 and row i / 2. Copies 0 and 1 lie at x = 10 and
    // 10 + 110 = 120. Copy 2 starts the next row, so x returns to 10 and rowStep moves y from 20
    // to 80.
    const Rect expected[] = {{10, 20, 100, 50}, {120, 20, 100, 50}, {10, 80, 100, 50}};
    const char* sprites[] = {"UI/Panel", "UI/Dim", "Icon/Star"};
    for (size_t i = 0; i < 3; ++i) {
        SceneObject* bar = canvas->GetChild(i);
        EXPECT_EQ(bar->name, "Bar_" + std::to_string(i));
        EXPECT_EQ(bar->rect, expected[i]);
        EXPECT_EQ(bar->GetComponent<Image>()->sprite, sprites[i]);
        SceneObject* text = bar->Find("Text");
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->ActiveSelf());
        // "@./Text" is read from the object that holds the component, so each bar must point at
        // its own child and not at the first bar's. The child's block comes later in the file than
        // the reference to it.
        EXPECT_EQ(bar->GetComponent<ScrollRect>()->content, text);
        Label* label = text->GetComponent<Label>();
        EXPECT_EQ(label->text, "<daily.title>");
        // The Text block has no count of its own; its stepped values follow the bar it sits in,
        // giving 20, 22 and 24. These are whole numbers a float holds exactly, so comparing with
        // == is sound.
        EXPECT_EQ(label->fontSize, 20 + 2 * static_cast<float>(i));
        EXPECT_EQ(label->color, Color::Hex(0xFF8000));
    }
    // Components are made in the order written: the bars' before the canvas's camera.
    Camera* camera = canvas->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // Compares with the label of the last bar, the component written closest before the camera's
    // own block.
    EXPECT_GT(camera->Order(), canvas->GetChild(2)->Find("Text")->GetComponent<Label>()->Order());
    EXPECT_EQ(camera->viewport, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(camera->orthographicSize, 3) << "[[fields]] sets a field of the component made before";
    // Comparing the whole vector also proves that the service was connected once. The part after
    // the colon in "@/Canvas:Camera" picks the component on the object, which is why the hook
    // received a Camera.
    EXPECT_EQ(connected, std::vector<std::string>{"dailyReward=Camera"});
}

TEST(SceneFile, ATemplateInsideATemplateNumbersItsCopiesFromBothAndTakesComponentsAddedToIt) {
    TestEngine test;
    Engine& engine = test.engine;
    const std::map<std::string, std::string> files = {
        {"scene.toml", kScene},
        {"a.toml", R"(
[[object]]
path = "/Grid"

[[object]]
path = "/Grid/Row_{i:A}"
count = 2
rect = { first = [0, 0, 30, 10], step = [0, 10] }

# Its stepped values move with its own copies, not the rows'.
[[object]]
path = "/Grid/Row_{i:A}/Cell_{j}"
count = 3
index = "j"
rect = { first = [0, 0, 10, 10], step = [10] }

[[object]]
path = "/Grid/Row_{i:A}/Cell_{j}/Face"
rect = [0, 0, 10, 10]
[[object.component]]
class = "Image"
sprite = "UI/Panel"

# Added to each cell after its first child, as a builder would.
[[component]]
on = "/Grid/Row_{i:A}/Cell_{j}"
class = "Label"
text = "{3*i+j+1} {i:a}{j} {x} {j-1}"

[[object]]
path = "/After"
)"}};
    LoadSceneTexts(engine, "Test", files, TestHooks());
    SceneObject* grid = engine.FindObject("Grid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->ChildCount(), 2u);
    // Rows are i, columns are j. For i = 1 and j = 2, {3*i+j+1} gives 6, {i:a}{j} gives "b2" and
    // {j-1} gives 1. Nothing defines x in this file, so {x} stays in the text as written.
    const char* texts[2][3] = {{"1 a0 {x} -1", "2 a1 {x} 0", "3 a2 {x} 1"}, {"4 b0 {x} -1", "5 b1 {x} 0", "6 b2 {x} 1"}};
    for (size_t i = 0; i < 2; ++i) {
        SceneObject* row = grid->GetChild(i);
        EXPECT_EQ(row->name, std::string("Row_") + static_cast<char>('A' + i));
        // A step may list fewer numbers than the rect has: [0, 10] moves x by 0 and y by 10, and
        // width and height stay as in first.
        EXPECT_EQ(row->rect, (Rect{0, 10.f * i, 30, 10}));
        ASSERT_EQ(row->ChildCount(), 3u);
        for (size_t j = 0; j < 3; ++j) {
            SceneObject* cell = row->GetChild(j);
            EXPECT_EQ(cell->name, "Cell_" + std::to_string(j));
            // Only j moves a cell, so both rows have cells at x = 0, 10 and 20. Had the step
            // followed the row's index, all the cells of a row would share one place.
            EXPECT_EQ(cell->rect, (Rect{10.f * j, 0, 10, 10}));
            Label* label = cell->GetComponent<Label>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, texts[i][j]);
            // Made after the cell's face, in the order written.
            EXPECT_GT(label->Order(), cell->Find("Face")->GetComponent<Image>()->Order());
        }
    }
    // A plain root object written after the nested templates is still built once their copies are
    // done.
    EXPECT_NE(engine.FindObject("After"), nullptr);
}

TEST(SceneFile, APrefabMakesItsObjectsWheneverTheGameAsks) {
    // A prefab is checked with the scene and made by a field that holds a maker;
    // none of the engine's widgets has one, so a test component does.
    TestEngine test;
    Engine& engine = test.engine;
    const std::map<std::string, std::string> files = {
        {"scene.toml", R"(parts = ["a.toml"])"},
        {"a.toml", R"(
[[object]]
path = "/Holder"
[[object.component]]
class = "CardMaker"
make = "&Card"

[[prefab]]
name = "Card"
[[prefab.object]]
path = "Card"
tag = "Card"
[[prefab.object.component]]
class = "ScrollRect"
content = "@./Face"
[[prefab.object]]
path = "Card/Face"
[[prefab.object.component]]
class = "Image"
sprite = "UI/Panel"
)"}};
    LoadSceneTexts(engine, "Test", files, TestHooks());
    SceneObject* holder = engine.FindObject("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->ChildCount(), 0u) << "a prefab is made only when asked";
    auto* maker = holder->GetComponent<CardMaker>();
    // True once the field holds a maker, which here comes from "&Card". It is checked before use
    // because Instantiate below depends on it.
    ASSERT_TRUE(maker->make);
    // Two copies are made from one maker, to show that making a card does not use it up and that
    // the second is as complete as the first.
    for (int copy = 0; copy < 2; ++copy) {
        SceneObject* card = engine.Instantiate(maker->make, holder);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->tag, "Card");
        EXPECT_EQ(card->Parent(), holder);
        ASSERT_NE(card->Find("Face"), nullptr);
        // The reference is resolved anew for each copy. If it were resolved once, the second
        // card's content would still point at the Face of the first.
        EXPECT_EQ(card->GetComponent<ScrollRect>()->content, card->Find("Face"));
        EXPECT_EQ(card->Find("Face")->GetComponent<Image>()->sprite, "UI/Panel");
    }
    EXPECT_EQ(holder->ChildCount(), 2u);
}

TEST(SceneFile, ATemplatesVarsNameEachCopyInItsPathsAndTexts) {
    TestEngine test;
    Engine& engine = test.engine;
    const std::map<std::string, std::string> files = {{"scene.toml", kScene}, {"a.toml", R"(
[[object]]
path = "/Shop"

[[object]]
path = "/Shop/{potion}Row"
count = 3
vars = { potion = ["Blue", "Red", "Purple"], icon = ["UI/Panel", "UI/Dim", "Icon/Star"] }
[[object.component]]
class = "Label"
text = "{potion} potion {i}"

[[object]]
path = "/Shop/{potion}Row/{potion}Icon"
[[object.component]]
class = "Image"
sprite = "{icon}"
)"}};
    LoadSceneTexts(engine, "Test", files, TestHooks());
    SceneObject* shop = engine.FindObject("Shop");
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->ChildCount(), 3u);
    const char* potions[] = {"Blue", "Red", "Purple"};
    const char* icons[] = {"UI/Panel", "UI/Dim", "Icon/Star"};
    for (size_t i = 0; i < 3; ++i) {
        SceneObject* row = shop->GetChild(i);
        EXPECT_EQ(row->name, std::string(potions[i]) + "Row");
        // Names from vars and the copy's index can be mixed in one text: copy 2 reads "Purple
        // potion 2".
        EXPECT_EQ(row->GetComponent<Label>()->text, std::string(potions[i]) + " potion " + std::to_string(i));
        // The icon's object has no vars of its own. It is named by the lists of the row it belongs
        // to, both in the parent part of its path and in its own name.
        SceneObject* icon = row->Find(std::string(potions[i]) + "Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<Image>()->sprite, icons[i]);
    }
}

TEST(SceneFile, SiblingsOfOneNameAreNamedByTheirPlace) {
    // Three pictures all named "Icon", in a prefab and in the scene: "Icon#2" is
    // the parent's child at place 2, as the dump writes it.
    TestEngine test;
    Engine& engine = test.engine;
    const std::map<std::string, std::string> files = {{"scene.toml", kScene}, {"a.toml", R"(
[[object]]
path = "/Holder"
[[object.component]]
class = "CardMaker"
make = "&Card"
faces = ["@./Icon#2", "@./Icon#0"]

[[object]]
path = "/Holder/Icon"
count = 3

[[prefab]]
name = "Card"
[[prefab.object]]
path = "Card"
[[prefab.object.component]]
class = "CardMaker"
faces = ["@./Icon#1", "@./Icon#0"]
[[prefab.object]]
path = "Card/Icon"
count = 2
[[prefab.object.component]]
class = "Image"
sprite = { each = ["UI/Panel", "UI/Dim"] }
)"}};
    LoadSceneTexts(engine, "Test", files, TestHooks());
    SceneObject* holder = engine.FindObject("Holder");
    ASSERT_NE(holder, nullptr);
    auto* maker = holder->GetComponent<CardMaker>();
    // Places count from 0, so "#2" is the third child. The file lists the later sibling first, so
    // a loader that ignored the number or sorted the result would fail here.
    EXPECT_EQ(maker->faces, (std::vector<SceneObject*>{holder->GetChild(2), holder->GetChild(0)}));
    SceneObject* card = engine.Instantiate(maker->make, holder);
    ASSERT_NE(card, nullptr);
    auto* inner = card->GetComponent<CardMaker>();
    ASSERT_EQ(inner->faces.size(), 2u);
    // The two icons share a name, so their pictures tell them apart: "each" gave place 0
    // "UI/Panel" and place 1 "UI/Dim", and the list names place 1 first.
    EXPECT_EQ(inner->faces[0]->GetComponent<Image>()->sprite, "UI/Dim");
    EXPECT_EQ(inner->faces[1]->GetComponent<Image>()->sprite, "UI/Panel");
}

TEST(SceneFile, ACopyTakesNumbersFromItsVarsAndTheComponentsAddedToItsObject) {
    // As the board's tiles: one name and place per copy from lists, the
    // copy's own components added after its child is made.
    TestEngine test;
    Engine& engine = test.engine;
    const std::map<std::string, std::string> files = {
        {"scene.toml", kScene},
        {"a.toml", R"(
[[object]]
path = "/Board"

[[object]]
path = "/Board/Tile_{x}_{y}"
count = 3
vars.x = [5, 4, 0]
vars.y = [4, 5, 9]
vars.look = ["Dim", "Panel", "Dim"]
[[object.component]]
class = "Image"
sprite = "UI/{look}"

[[object]]
path = "/Board/Tile_{x}_{y}/Mark"
rect = [0, 0, 10, 10]

[[component]]
on = "/Board/Tile_{x}_{y}"
class = "Slider"
value = "{x}"
maxValue = "{y}"
)"}};
    LoadSceneTexts(engine, "Test", files, TestHooks());
    SceneObject* board = engine.FindObject("Board");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->ChildCount(), 3u);
    // One row per copy, read down the three vars lists: copy 1 takes x = 4, y = 5 and look =
    // "Panel", which gives the name "Tile_4_5" and the picture "UI/Panel".
    const struct {
        const char* name;
        const char* sprite;
        float x, y;
    } expected[] = {{"Tile_5_4", "UI/Dim", 5, 4}, {"Tile_4_5", "UI/Panel", 4, 5}, {"Tile_0_9", "UI/Dim", 0, 9}};
    for (size_t i = 0; i < 3; ++i) {
        SceneObject* tile = board->GetChild(i);
        EXPECT_EQ(tile->name, expected[i].name);
        // Exactly two: the Image from the object's own block and the Slider from the later
        // [[component]] block. More would mean that one tile had also received another tile's
        // slider.
        ASSERT_EQ(tile->Components().size(), 2u) << tile->name;
        EXPECT_EQ(tile->GetComponent<Image>()->sprite, expected[i].sprite);
        auto* slider = tile->GetComponent<Slider>();
        ASSERT_NE(slider, nullptr);
        // The file writes "{x}" in quotes, yet the field is a number: once the name is replaced,
        // the text "5" is taken as 5.
        EXPECT_EQ(slider->value, expected[i].x);
        EXPECT_EQ(slider->maxValue, expected[i].y);
        // Added after the child was made, so made after the child's components.
        ASSERT_NE(tile->Find("Mark"), nullptr);
        EXPECT_GT(slider->Order(), tile->GetComponent<Image>()->Order());
    }
}

TEST(SceneFile, APrefabAddsComponentsToItsObjectsAfterMakingTheirChildren) {
    TestEngine test;
    Engine& engine = test.engine;
    const std::map<std::string, std::string> files = {
        {"scene.toml", R"(parts = ["a.toml"])"},
        {"a.toml", R"(
[[object]]
path = "/Holder"
[[object.component]]
class = "CardMaker"
make = "&Card"

[[prefab]]
name = "Card"
[[prefab.object]]
path = "Card"
[[prefab.object]]
path = "Card/Face"
active = false
[[prefab.object.component]]
class = "Image"
sprite = "UI/Panel"
[[prefab.component]]
on = "Card"
class = "ScrollRect"
content = "@./Face"
)"}};
    LoadSceneTexts(engine, "Test", files, TestHooks());
    SceneObject* holder = engine.FindObject("Holder");
    SceneObject* card = engine.Instantiate(holder->GetComponent<CardMaker>()->make, holder);
    ASSERT_NE(card, nullptr);
    SceneObject* face = card->Find("Face");
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->ActiveSelf());
    auto* scroll = card->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The [[prefab.component]] block names its object by its path in the prefab, without a leading
    // slash, and "@./Face" is again looked up from that object.
    EXPECT_EQ(scroll->content, face);
    // The root's ScrollRect must have the higher order, although the root itself is made before
    // its child. Builders rely on this when a component is added only after the children exist.
    EXPECT_GT(scroll->Order(), face->GetComponent<Image>()->Order());
}

TEST(SceneFile, AnObjectCanBeMadeInFrontOfItsElderSiblings) {
    // Made last, so its components step last, but drawn first (behind).
    TestEngine test;
    Engine& engine = test.engine;
    const std::map<std::string, std::string> files = {{"scene.toml", kScene}, {"a.toml", R"(
[[object]]
path = "/View"
[[object]]
path = "/View/Button"
[[object]]
path = "/View/Popups"
[[object]]
path = "/View/DragArea"
siblingIndex = 0
[[object]]
path = "/View/Markers"
siblingIndex = 2
)"}};
    LoadSceneTexts(engine, "Test", files, TestHooks());
    SceneObject* view = engine.FindObject("View");
    ASSERT_NE(view, nullptr);
    std::vector<std::string> names;
    for (size_t i = 0; i < view->ChildCount(); ++i) names.push_back(view->GetChild(i)->name);
    // An index counts the siblings present when the object is made. After Button and Popups,
    // DragArea goes in at 0, giving DragArea, Button, Popups. Markers then goes in at 2, between
    // Button and Popups.
    EXPECT_EQ(names, (std::vector<std::string>{"DragArea", "Button", "Markers", "Popups"}));
}

struct BrokenCase {
    // Used in failure messages and, with other characters turned into underscores, as the name of
    // the test, so each case needs wording of its own.
    const char* what;
    const char* part;  // the text of a.toml
    // A piece of the expected message, searched for anywhere in what the exception says.
    const char* message;
    // Counted from 1 within the text of part.
    uint32_t line;
};
// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// same namespace as BrokenCase.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.what; }

const BrokenCase kBroken[] = {
    {"unknown class", "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"Nothing\"\n",
     "unknown class Nothing", 4},
    {"unknown field",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"Image\"\nspritz = \"UI/Panel\"\n",
     "unknown field Image.spritz", 5},
    {"wrong type", "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"Label\"\nfontSize = \"big\"\n",
     "Label.fontSize: expects a number", 5},
    {"reference to nothing",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"ScrollRect\"\ncontent = \"@/Nowhere\"\n",
     "the reference \"@/Nowhere\" names nothing", 5},
    {"reference where a value goes",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"Label\"\ntext = \"@/A\"\n",
     "Label.text: holds no objects", 5},
    {"no such picture",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"Image\"\nsprite = \"UI/Nope\"\n",
     "no picture \"UI/Nope\"", 5},
    {"no such text",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"Label\"\ntext = \"$daily.nope\"\n",
     "no text \"daily.nope\" in the tables", 5},
    {"button calls an unknown operation",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"Button\"\nonClickCalls = [\"Label.Fly\"]\n",
     "unknown operation Label.Fly", 5},
    {"button calls an unknown class",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"Button\"\nonClickCalls = [\"Nobody.Fly\"]\n",
     "unknown class Nobody", 5},
    {"parent made nowhere", "[[object]]\npath = \"/A/B\"\n",
     "the parent of \"/A/B\" is made nowhere before it", 2},
    {"relative object path", "[[object]]\npath = \"A\"\n", "an object's path is absolute", 2},
    {"unknown key of an object", "[[object]]\npath = \"/A\"\ncolour = \"#ffffff\"\n",
     "unknown key \"colour\"", 3},
    {"rect of three numbers", "[[object]]\npath = \"/A\"\nrect = [1, 2, 3]\n",
     "\"rect\" is a list of 4 numbers", 3},
    {"component on nothing", "[[component]]\non = \"/Ghost\"\nclass = \"Image\"\n", "no object \"/Ghost\"",
     2},
    {"fields of nothing", "[[fields]]\nof = \"/Ghost\"\nclass = \"Image\"\n", "\"of\": no object \"/Ghost\"", 2},
    {"fields of a component the object lacks",
     "[[object]]\npath = \"/A\"\n[[fields]]\nof = \"/A\"\nclass = \"Image\"\nsprite = \"UI/Panel\"\n",
     "object \"/A\" has no Image", 4},
    {"unknown service", "[[object]]\npath = \"/A\"\n[[service]]\nlink = \"weather\"\ncomponent = \"@/A\"\n",
     "no service link named \"weather\"", 4},
    {"class above the part's layer",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"LocalizedText\"\n",
     "belongs to the layer \"ui\", above this part's \"platform\"", 4},
    {"each of the wrong length",
     "[[object]]\npath = \"/A_{i}\"\ncount = 2\n[[object.component]]\nclass = \"Label\"\nfontSize = { each = "
     "[1] }\n",
     "\"each\" needs one value per copy (2)", 6},
    {"vars of the wrong length", "[[object]]\npath = \"/A_{n}\"\ncount = 2\nvars = { n = [\"x\"] }\n",
     "\"vars.n\" needs one text or number per copy (2)", 4},
    {"no such prefab",
     "[[object]]\npath = \"/A\"\n[[object.component]]\nclass = \"ScrollRect\"\ncontent = \"&Ghost\"\n",
     "no prefab named \"Ghost\"", 5},
    {"prefab component on nothing",
     "[[prefab]]\nname = \"P\"\n[[prefab.object]]\npath = \"P\"\n[[prefab.component]]\non = \"Q\"\n"
     "class = \"Image\"\n",
     "no object \"Q\" of the prefab", 6},
    {"sibling index below zero", "[[object]]\npath = \"/A\"\nsiblingIndex = -1\n",
     "\"siblingIndex\" is a whole number from 0", 3},
    {"not TOML", "[[object]\npath = \"/A\"\n", "", 1},
    {"unknown entry", "[[thing]]\npath = \"/A\"\n", "unknown entry \"thing\"", 1},
};

// Holds no state; it only carries the parameter. Each case builds its own engine in the test body.
class BrokenSceneFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSceneFile, IsRefusedBeforeAnythingIsBuiltWithItsFileLineAndReason) {
    const BrokenCase& c = GetParam();
    TestEngine test;
    Engine& engine = test.engine;
    const std::map<std::string, std::string> files = {{"scene.toml", kScene}, {"a.toml", c.part}};
    try {
        LoadSceneTexts(engine, "Test", files, TestHooks());
        // Records a failure without leaving the test, so the check for objects left behind still
        // runs.
        ADD_FAILURE() << "built a scene with " << c.what;
    } catch (const DataFileError& e) {
        // The reported path is made from the scene name passed to the loader and the key of the
        // part in the map.
        EXPECT_EQ(e.File(), "scenes/Test/a.toml") << e.what();
        EXPECT_EQ(e.Line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(engine.Roots().empty()) << "built part of a scene with " << c.what;
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenSceneFile, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "rect
                             // of three numbers" becomes "rect_of_three_numbers". The cast is
                             // needed because std::isalnum is undefined for a negative char.
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Here the fault lies in scene.toml itself, and only the message is compared, so there is no line
// to give.
struct BrokenListCase {
    const char* what;
    const char* scene;
    const char* message;
};

TEST(SceneFile, AListOfPartsThatCannotBeBuiltIsRefused) {
    // Only scene.toml and an empty a.toml are supplied below. That makes "b.toml" the missing
    // file, and leaves the list as the only place where a fault can arise.
    const BrokenListCase cases[] = {
        {"no parts", "parts = []", "\"parts\" must list"},
        {"unknown step", "parts = [{ step = \"Nothing\" }]", "no step of code named \"Nothing\""},
        {"unknown layer", "parts = [{ file = \"a.toml\", layer = \"sky\" }]", "unknown layer \"sky\""},
        {"a file outside the folder", "parts = [\"../a.toml\"]", "a file of the scene's own folder"},
        {"a part twice", "parts = [\"a.toml\", \"a.toml\"]", "listed twice"},
        {"a missing file", "parts = [\"b.toml\"]", "missing"},
    };
    for (const BrokenListCase& c : cases) {
        // A new engine for each round, so nothing from one case can affect the next.
        TestEngine test;
    Engine& engine = test.engine;
        try {
            LoadSceneTexts(engine, "Test", {{"scene.toml", c.scene}, {"a.toml", ""}}, TestHooks());
            ADD_FAILURE() << "built a scene with " << c.what;
        } catch (const DataFileError& e) {
            // All cases share one test, so the message has to say which one failed; the loop then
            // goes on to the rest.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace grovanta::platform
