#pragma once

// The forest board's rules, apart from the scene: which tree may stand where,
// what a drop, a touch, a plant or a level-up comes to, the free tiles in
// tile-map order, the pair auto-merge takes next, and the saved tile list.
// The components are its adapters: they ask it and apply what it answers.
// Only the standard library here, so every rule can be tried on a plain board.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace grovanta::board {

// Tiles lie at X and Y from 0 to 9.
constexpr int32_t kSide = 10;
constexpr size_t kTileCount = kSide * kSide;
// Tree numbers above this are special trees: never counted, paired only with their twin.
constexpr int32_t kLastOrdinaryNumber = 99;

struct Tile {
    int32_t x = 0, y = 0;
    friend bool operator==(Tile, Tile) = default;
};

constexpr bool OnBoard(Tile t) { return t.x >= 0 && t.x < kSide && t.y >= 0 && t.y < kSide; }
constexpr size_t IndexOf(Tile t) { return static_cast<size_t>(t.y * kSide + t.x); }
// The whole tile a point of the board lies on; halves round away from zero.
inline Tile NearestTile(float x, float y) {
    return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

// One tree as the tile list records it: "X.Y.TreeNum".
struct Entry {
    Tile tile;
    int32_t number = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
};

std::string EntryText(const Entry& e);

enum class Outcome { Placed, Moved, Merged, Raised, Refused };
enum class Refusal {
    None,
    Busy,         // a spawn is still settling
    NoFreeTile,   // nothing left to plant on
    OffBoard,     // dropped beyond the 10 × 10 tiles
    Taken,        // another tree stands on the tile
    OtherNumber,  // touched a tree with another number
    TopLevel,     // the tree is at the highest level already
};

// What a rule comes to. `tile` is where the tree ends up (for a refused drop,
// where it goes back to); `number` its number after the rule.
struct Result {
    Outcome outcome = Outcome::Refused;
    Refusal why = Refusal::None;
    Tile tile;
    int32_t number = 0;
    bool Accepted() const { return outcome != Outcome::Refused; }
};

// A tree rises one level, never past the top: the diamond level-up, and the
// survivor of every merge.
Result Raise(int32_t number, int32_t maxLevel);
// A moving (or held) tree touching a standing one: equal numbers below the top
// level merge and the mover rises one level; anything else refuses the place.
// Drag, auto-merge and the drop rule all come down to this.
Result Touch(int32_t moving, int32_t standing, int32_t maxLevel);
// Where a spawn plants: the free tile at `index` (the last one if the index lies
// beyond), unless a spawn is still settling or no tile is free.
Result Plant(int32_t number, const std::vector<Tile>& freeTiles, int32_t index, bool busy);

// The next pair for auto-merge among the trees' numbers in child order,
// searched from level `start` upward. Within a level the first two trees
// pair, the first of them standing. A search that runs past `listcount`
// finds nothing and leaves the next one to start again at level 1.
struct Pair {
    std::optional<size_t> standing, moving;
    int32_t next = 1;  // the level the next search starts at
};
Pair FindPair(std::span<const int32_t> numbers, int32_t start, int32_t listcount, int32_t maxLevel);
// Entry k (1 .. listcount − 1) of `counts` = how many trees have number k;
// removed (0) and special trees are not counted.
void CountLevels(std::span<const int32_t> numbers, int32_t listcount, std::vector<int32_t>& counts);

// The board: its trees in child order. A tree may stand between moves on
// another's tile for a moment (a held tree hovering), so this is a list
// rather than a grid; Levels() is the grid.
class Board {
  public:
    explicit Board(int32_t maxLevel, std::vector<Entry> trees = {});

    const std::vector<Entry>& Trees() const { return trees_; }
    int32_t MaxLevel() const { return maxLevel_; }
    // The 10 × 10 levels: the number of the first tree on each tile, 0 for none.
    std::array<int32_t, kTileCount> Levels() const;
    // The first tree standing on `tile`, other than `except`.
    std::optional<size_t> TreeOn(Tile tile, std::optional<size_t> except = std::nullopt) const;

    // A tree is picked up: until it is dropped it keeps its tile in the saved
    // list, and no plant takes that tile.
    void PickUp(size_t tree) { Hold(tree, trees_.at(tree).tile); }
    // The same for a tree held already: it hovers where its entry says and was
    // picked up from `pickedUpFrom`.
    void Hold(size_t tree, Tile pickedUpFrom);
    void Hover(Tile tile);
    std::optional<size_t> Held() const { return held_; }
    // The held tree let go where it hovers: moved onto a free tile, merged into
    // an equal tree there, or sent back to where it was picked up.
    Result Drop();

    // The tiles no tree stands on, in the given tile-map order; a held tree
    // still holds the tile it was picked up from.
    std::vector<Tile> FreeTiles(const std::vector<Tile>& order) const;
    // A new tree on the free tile at `index`, last in child order.
    Result Plant(int32_t number, const std::vector<Tile>& order, int32_t index, bool busy = false);
    // The diamond level-up of one tree.
    Result Raise(size_t tree);
    // The auto-merge pair's moving tree reaches the standing one: the moving
    // one leaves the board and the standing one rises in place.
    Result MergePair(const Pair& pair);

    // The tile list as saved: one entry per tree in child order, the held tree
    // on the tile it was picked up from.
    std::vector<Entry> Saved() const&;
    std::vector<Entry> Saved() &&;
    std::string SaveText() const;

  private:
    // The survivor takes `number`, what the touch rule made of the pair.
    Result Merge(size_t survivor, size_t removed, Tile at, int32_t number);
    int32_t maxLevel_;
    std::vector<Entry> trees_;
    std::optional<size_t> held_;
    Tile pickedUpFrom_;
};

// The saved tile list read back.
struct Problem {
    enum class Kind { Unreadable, Crowded, NoRoom };
    Kind kind = Kind::Unreadable;
    size_t index = 0;  // which entry of the text
    std::string text;  // the entry as saved
    std::string why;   // for an unreadable entry: "has 2 fields, not 3", …
    Tile movedTo;      // for a crowded one: the tile it was given instead
};
struct Loaded {
    std::vector<Entry> trees;
    std::vector<Problem> problems;
    size_t parts = 0;  // entries in the text, sound or not
};
// One entry, or nullopt with the reason: three whole numbers, a tile on the
// board, and an ordinary level up to `maxLevel` or a special number.
std::optional<Entry> ParseEntry(const std::string& text, int32_t maxLevel, std::string& why);
// Every sound entry comes back in order. A broken one is left out; of two
// trees saved on one tile the later goes to the first free tile in
// `tileOrder`, or is left out when none is left. Each is reported once.
Loaded ReadTileList(const std::string& text, int32_t maxLevel, const std::vector<Tile>& tileOrder);
std::string WriteTileList(const std::vector<Entry>& trees);

}  // namespace grovanta::board
