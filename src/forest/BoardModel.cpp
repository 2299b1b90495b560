/*
 * Turns moves on the forest board into Results and converts the board to and from its saved text.
 * Free functions decide on bare numbers and tiles; the Board methods of the same name feed them
 * from trees_ and change the list only when the Result is accepted. Every merge goes through Touch
 * for the verdict and Board::Merge for the change. Trees are addressed by their index in trees_,
 * so an erase shifts the later ones, and held_ is such an index. Loading runs through ReadTileList
 * and ParseEntry, saving through Saved and WriteTileList.
 */
#include "forest/BoardModel.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

namespace grovanta::board {

namespace {

// Text without the separator, even empty text, comes back as one part, and a separator at the end
// adds an empty last part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// Whole decimal numbers only: no spaces, no signs but a leading minus, no fractions.
bool ReadInt(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check turns down text such as "12a", where from_chars stops early but reports no
    // error; a number too large for int32_t comes back as an error.
    return error == std::errc() && end == text.data() + text.size();
}

Result Refused(Refusal why, Tile tile = {}, int32_t number = 0) {
    return {Outcome::Refused, why, tile, number};
}

}  // namespace

std::string EntryText(const Entry& e) {
    return std::to_string(e.tile.x) + "." + std::to_string(e.tile.y) + "." + std::to_string(e.number);
}

Result Raise(int32_t number, int32_t maxLevel) {
    if (number >= maxLevel) return Refused(Refusal::TopLevel, {}, number);
    return {Outcome::Raised, Refusal::None, {}, number + 1};
}

Result Touch(int32_t moving, int32_t standing, int32_t maxLevel) {
    // Numbers are compared before the limit, so two unequal trees give OtherNumber even when the
    // mover is at the top level.
    if (moving != standing) return Refused(Refusal::OtherNumber, {}, moving);
    // A merge is a rise by one level, under the same limit as the level-up.
    Result rise = Raise(moving, maxLevel);
    if (rise.Accepted()) rise.outcome = Outcome::Merged;
    return rise;
}

Result Plant(int32_t number, const std::vector<Tile>& freeTiles, int32_t index, bool busy) {
    if (busy) return Refused(Refusal::Busy);
    // Must come before the index is worked out: with no free tiles, size() - 1 would wrap round to
    // a huge value.
    if (freeTiles.empty()) return Refused(Refusal::NoFreeTile);
    // An index past the end would plant nothing; the last free tile is the nearest sound choice.
    size_t at = std::min(static_cast<size_t>(std::max(index, 0)), freeTiles.size() - 1);
    return {Outcome::Placed, Refusal::None, freeTiles[at], number};
}

// Tries one level at a time, scanning all numbers for each. With numbers 2, 3, 5, 3 and start 3,
// standing is 1, moving is 3 and next stays 3, so the following search tries the same level again.
// Levels from maxLevel up are stepped over, since Touch would refuse them. Start at 1 or more, or
// removed trees (0) could pair.
Pair FindPair(std::span<const int32_t> numbers, int32_t start, int32_t listcount, int32_t maxLevel) {
    Pair pair;
    int32_t level = start;
    while (true) {
        if (level < maxLevel) {
            std::optional<size_t> first;
            for (size_t j = 0; j < numbers.size(); ++j) {
                if (numbers[j] != level) continue;
                if (!first) {
                    first = j;
                } else {
                    pair.standing = first;
                    pair.moving = j;
                    pair.next = level;
                    return pair;
                }
            }
        }
        // Fewer than two at this level: on to the next; past the end the next search starts again at 1.
        level += 1;
        if (level > listcount) {
            pair.next = 1;
            return pair;
        }
    }
}

void CountLevels(std::span<const int32_t> numbers, int32_t listcount, std::vector<int32_t>& counts) {
    // Slot 0 is there even for a listcount of zero or less and stays 0. A listcount of 5 gives
    // slots 0 to 4, so numbers 1 to 4 are counted.
    counts.assign(static_cast<size_t>(std::max(listcount, 1)), 0);
    for (int32_t number : numbers)
        if (number >= 1 && number < listcount) ++counts[static_cast<size_t>(number)];
}

Board::Board(int32_t maxLevel, std::vector<Entry> trees) : maxLevel_(maxLevel), trees_(std::move(trees)) {}

std::array<int32_t, kTileCount> Board::Levels() const {
    std::array<int32_t, kTileCount> levels{};
    // Walks backwards so that the earliest tree on a shared tile is written last and wins, the
    // same tree TreeOn finds.
    for (auto it = trees_.rbegin(); it != trees_.rend(); ++it)
        if (OnBoard(it->tile)) levels[IndexOf(it->tile)] = it->number;
    return levels;
}

std::optional<size_t> Board::TreeOn(Tile tile, std::optional<size_t> except) const {
    // An empty `except` is unequal to every index, so then no tree is skipped.
    for (size_t k = 0; k < trees_.size(); ++k)
        if (k != except && trees_[k].tile == tile) return k;
    return std::nullopt;
}

void Board::Hold(size_t tree, Tile pickedUpFrom) {
    if (tree >= trees_.size()) return;
    held_ = tree;
    pickedUpFrom_ = pickedUpFrom;
}

// Takes any tile, on the board or not; Drop is where the place is judged.
void Board::Hover(Tile tile) {
    if (held_) trees_[*held_].tile = tile;
}

Result Board::Drop() {
    if (!held_) return Refused(Refusal::None);
    const size_t tree = *held_;
    held_.reset();
    Entry& dropped = trees_[tree];
    // Copied, because back() overwrites the tree's tile.
    const Tile at = dropped.tile;
    auto back = [&](Refusal why) {
        dropped.tile = pickedUpFrom_;
        return Refused(why, pickedUpFrom_, dropped.number);
    };
    if (!OnBoard(at)) return back(Refusal::OffBoard);
    // The dragged tree already carries this tile, so it must be left out of the search or it would
    // find itself.
    std::optional<size_t> other = TreeOn(at, tree);
    if (!other) return {Outcome::Moved, Refusal::None, at, dropped.number};
    Result touch = Touch(dropped.number, trees_[*other].number, maxLevel_);
    if (!touch.Accepted()) return back(touch.why);
    // The dragged tree survives, on the other tree's tile.
    return Merge(tree, *other, at, touch.number);
}

std::vector<Tile> Board::FreeTiles(const std::vector<Tile>& order) const {
    // Saved() puts a held tree back on its pick-up tile, so that tile counts as taken here as well
    // as the one hovered over.
    std::array<bool, kTileCount> taken{};
    for (const Entry& e : Saved())
        if (OnBoard(e.tile)) taken[IndexOf(e.tile)] = true;
    // A held tree also covers the tile it hovers over, where it may yet be dropped.
    if (held_ && OnBoard(trees_[*held_].tile)) taken[IndexOf(trees_[*held_].tile)] = true;
    std::vector<Tile> free;
    for (Tile t : order)
        if (OnBoard(t) && !taken[IndexOf(t)]) free.push_back(t);
    return free;
}

Result Board::Plant(int32_t number, const std::vector<Tile>& order, int32_t index, bool busy) {
    // The qualifier is needed: inside the class, plain Plant means this member and hides the free
    // function.
    Result r = board::Plant(number, FreeTiles(order), index, busy);
    // Added at the end, so the indices of the other trees, held_ among them, stay valid.
    if (r.Accepted()) trees_.push_back({r.tile, number});
    return r;
}

Result Board::Raise(size_t tree) {
    Entry& e = trees_.at(tree);
    Result r = board::Raise(e.number, maxLevel_);
    // The free Raise knows no tile and returns a default one, so it is filled in for accepted and
    // refused results alike.
    r.tile = e.tile;
    if (r.Accepted()) e.number = r.number;
    return r;
}

// The indices must come from the board as it is now, since any merge shifts them. Unlike in Drop,
// the standing tree survives here.
Result Board::MergePair(const Pair& pair) {
    if (!pair.standing || !pair.moving) return Refused(Refusal::None);
    Entry& standing = trees_.at(*pair.standing);
    Result touch = Touch(trees_.at(*pair.moving).number, standing.number, maxLevel_);
    if (!touch.Accepted()) {
        touch.tile = trees_[*pair.moving].tile;
        return touch;
    }
    return Merge(*pair.standing, *pair.moving, standing.tile, touch.number);
}

Result Board::Merge(size_t survivor, size_t removed, Tile at, int32_t number) {
    // Written before the erase, which may shift the survivor to another index. `at` is a copy, so
    // it holds even when the caller passed a tile from trees_.
    trees_[survivor].tile = at;
    trees_[survivor].number = number;
    trees_.erase(trees_.begin() + static_cast<std::ptrdiff_t>(removed));
    // Keeps held_ on the same tree: held at 5 with 2 removed becomes 4.
    if (held_ && *held_ > removed) --*held_;
    return {Outcome::Merged, Refusal::None, at, number};
}

// Works on a temporary copy, which picks the overload below; calling Saved() on *this would call
// this function again.
std::vector<Entry> Board::Saved() const& { return Board(*this).Saved(); }

// Moves the list out, so the board is not to be used afterwards.
std::vector<Entry> Board::Saved() && {
    if (held_) trees_[*held_].tile = pickedUpFrom_;
    return std::move(trees_);
}

std::string Board::SaveText() const { return WriteTileList(Saved()); }

std::optional<Entry> ParseEntry(const std::string& text, int32_t maxLevel, std::string& why) {
    std::vector<std::string> parts = Split(text, '.');
    if (parts.size() != 3) {
        why = "has " + std::to_string(parts.size()) + " fields, not 3";
        return std::nullopt;
    }
    Entry e;
    if (!ReadInt(parts[0], e.tile.x) || !ReadInt(parts[1], e.tile.y) || !ReadInt(parts[2], e.number)) {
        why = "is not three whole numbers";
        return std::nullopt;
    }
    if (!OnBoard(e.tile)) {
        why = "lies off the board";
        return std::nullopt;
    }
    // With maxLevel 30, numbers 1 to 30 pass, 31 to 99 and those below 1 are refused, and 100
    // upwards pass as special trees.
    bool ordinary = e.number >= 1 && e.number <= maxLevel;
    if (!ordinary && e.number <= kLastOrdinaryNumber) {
        why = "has no tree number " + std::to_string(e.number);
        return std::nullopt;
    }
    return e;
}

Loaded ReadTileList(const std::string& text, int32_t maxLevel, const std::vector<Tile>& tileOrder) {
    Loaded loaded;
    std::vector<std::string> parts = Split(text, ',');
    loaded.parts = parts.size();
    std::set<std::pair<int32_t, int32_t>> taken;
    // Crowded trees wait until all entries are read, so none takes a tile that a later entry was
    // saved on. With "3.4.1,3.4.2,0.0.5" and a tileOrder starting 0.0, 1.0, the second tree moves
    // to 1.0 because the third owns 0.0.
    std::vector<Entry> crowded;
    for (size_t k = 0; k < parts.size(); ++k) {
        std::string why;
        std::optional<Entry> entry = ParseEntry(parts[k], maxLevel, why);
        if (!entry) {
            loaded.problems.push_back({Problem::Kind::Unreadable, k, parts[k], why, {}});
            continue;
        }
        if (!taken.insert({entry->tile.x, entry->tile.y}).second) {
            crowded.push_back(*entry);
            continue;
        }
        loaded.trees.push_back(*entry);
    }
    // No tree that was read is lost to a tile it shares with an earlier one.
    for (Entry entry : crowded) {
        // The text is built before the tile changes, so it shows the place as saved. The kind
        // stays NoRoom unless the loop finds a tile.
        Problem problem{Problem::Kind::NoRoom, 0, EntryText(entry), "", {}};
        for (Tile t : tileOrder) {
            // The insert both tests and claims the tile, so the next crowded tree passes it by.
            if (!taken.insert({t.x, t.y}).second) continue;
            problem.kind = Problem::Kind::Crowded;
            problem.movedTo = t;
            entry.tile = t;
            loaded.trees.push_back(entry);
            break;
        }
        loaded.problems.push_back(problem);
    }
    return loaded;
}

std::string WriteTileList(const std::vector<Entry>& trees) {
    std::string text;
    // One-digit X and Y, a number of up to three digits, two dots and a comma come to at most 8
    // characters, as in "3.4.101,".
    text.reserve(trees.size() * 8);
    for (size_t k = 0; k < trees.size(); ++k) {
        if (k) text += ',';
        text += EntryText(trees[k]);
    }
    return text;
}

}  // namespace grovanta::board
