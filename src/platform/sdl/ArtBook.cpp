/*
 * Picks the painter for a resource path by its prefix and draws the picture. An empty Picture, of
 * width 0, stands for an unknown path until PaintPicture swaps it for the placeholder.
 * ArtBook::Get paints a path once and then serves the stored result, placeholders included, so a
 * wrong path is logged once per book.
 */
#include "platform/sdl/ArtBook.h"

#include <charconv>
#include <cstdio>

#include "platform/ArtPaths.h"
#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl {

namespace {

using namespace art;

// The number after `prefix` when the whole path is prefix + decimal digits.
bool NumberAfter(const std::string& path, std::string_view prefix, int& number) {
    // A bare prefix is refused too, so at least one character follows it and *begin can be read
    // below.
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    const char* begin = path.data() + prefix.size();
    const char* end = path.data() + path.size();
    if (*begin == '0' && end - begin > 1) return false;  // "Tree_07" is not a resource path
    // The whole rest must be consumed: "Tree_7b" fails, and so does a number too big for int. A
    // minus sign passes, so "Tree_-3" gives -3; ranges are left to the caller.
    auto [ptr, ec] = std::from_chars(begin, end, number);
    return ec == std::errc() && ptr == end;
}

bool NameAfter(const std::string& path, std::string_view prefix, std::string& name) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    name = path.substr(prefix.size());
    return true;
}

// Magenta with a black cross: impossible to miss, impossible to mistake for art.
Picture Placeholder() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, 2, 2, 60, 60);
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, 58, 58);
    cairo_move_to(cr, 58, 6);
    cairo_line_to(cr, 6, 58);
    cairo_stroke(cr);
    return canvas.Finish();
}

Picture PaintKnown(const std::string& path) {
    int n = 0;
    std::string name;
    if (NumberAfter(path, "Tree/Tree_", n)) return n >= 1 && n <= kTreeLevels ? PaintTree(n) : Picture{};
    if (NumberAfter(path, "Special/Special_", n)) {
        return n >= kFirstSpecial && n <= kLastSpecial ? PaintSpecialTree(n) : Picture{};
    }
    // Has to stand before the plain "Image_A/" test, which would take "Tile_3" as a picture's
    // name.
    if (NumberAfter(path, "Image_A/Tile_", n))
        return n >= 0 && n < kSlidingTiles ? PaintSlidingTile(n) : Picture{};
    if (NameAfter(path, "Image_A/", name)) return PaintSlidePicture(name);
    if (NumberAfter(path, "Stage/BG_", n)) return PaintStageBackground(n);
    if (NameAfter(path, "Board/", name)) return PaintBoardTile(name);
    if (NameAfter(path, "Icon/", name)) return PaintIcon(name);
    if (NameAfter(path, "UI/", name)) return PaintUi(name);
    if (NameAfter(path, "FX/", name)) return PaintEffect(name);
    if (NameAfter(path, "BoxStacker/", name)) return PaintBoxStacker(name);
    return {};
}

}  // namespace

Picture PaintPicture(const std::string& path, bool* known) {
    Picture p = PaintKnown(path);
    if (known) *known = p.width > 0;
    return p.width > 0 ? std::move(p) : Placeholder();
}

const Picture& ArtBook::Get(const std::string& path) {
    if (auto it = drawn_.find(path); it != drawn_.end()) return it->second;
    bool known = false;
    Picture p = PaintPicture(path, &known);
    if (!known) std::fprintf(stderr, "art: no picture for \"%s\"; showing the placeholder\n", path.c_str());
    // Map nodes stay put when the table grows and nothing here erases one, so references handed
    // out earlier remain valid.
    return drawn_.emplace(path, std::move(p)).first->second;
}

// Tells whether Get has stored something for the path, not whether a painter knows it.
bool ArtBook::Has(const std::string& path) const { return drawn_.count(path) > 0; }

std::vector<std::string> ArtBook::AllPaths() { return ArtPaths(); }

}  // namespace grovanta::platform::sdl
