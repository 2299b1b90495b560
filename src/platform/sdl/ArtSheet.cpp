/*
 * Paints the pictures ArtBook lists onto one labelled PNG sheet. The work takes two passes: the
 * first fetches each picture and gives it a cell, the second draws, because the sheet's height is
 * known only once the last row is laid out. The placements hold pointers into the path list and
 * into what the book returned, so both must stay alive and in place until drawing ends.
 */
#include <cairo.h>

#include <algorithm>

#include "platform/sdl/ArtBook.h"

namespace grovanta::platform::sdl {

namespace {

constexpr int kSheetWidth = 2400;
constexpr int kGap = 14;
constexpr int kLabel = 22;

struct Placed {
    const std::string* path;
    const Picture* picture;
    int x, y, cellW;
};

// A path without a slash is a family of its own: find gives npos and substr keeps the whole
// string.
std::string Family(const std::string& path) { return path.substr(0, path.find('/')); }

}  // namespace

bool WriteArtSheet(const std::string& pngPath, std::string& error) {
    ArtBook book;
    std::vector<std::string> paths = ArtBook::AllPaths();
    // Flow the pictures in rows at their own size; each family starts a new row.
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0;
    std::string family;
    for (auto& path : paths) {
        const Picture& p = book.Get(path);
        int cellW = std::max(p.width, 150);
        bool newFamily = !family.empty() && Family(path) != family;
        // Each cell takes its width plus one gap, so 150 px cells step by 164 px and fourteen of
        // them fit in a row.
        if (x + cellW + kGap > kSheetWidth || newFamily) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        family = Family(path);
        placed.push_back({&path, &p, x, y, cellW});
        x += cellW + kGap;
        rowHeight = std::max(rowHeight, p.height);
    }
    int height = y + rowHeight + kLabel + kGap;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    // The sky of the game behind everything, so pictures are judged against what players see.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0x9F / 255.0, 0xE0 / 255.0, 1);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0xE9 / 255.0, 0xFA / 255.0, 1);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    for (auto& item : placed) {
        const Picture& p = *item.picture;
        int px = item.x + (item.cellW - p.width) / 2;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_rectangle(cr, item.x, item.y, item.cellW, p.height);
        cairo_fill(cr);
        // Cairo wraps the picture's pixels without copying them and only reads them as a source,
        // hence the const_cast.
        cairo_surface_t* image = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.argbPremultiplied.data())), CAIRO_FORMAT_ARGB32,
            p.width, p.height, p.width * 4);
        cairo_set_source_surface(cr, image, px, item.y);
        cairo_paint(cr);
        cairo_surface_destroy(image);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, item.path->c_str(), &ext);
        cairo_set_source_rgb(cr, 0.15, 0.2, 0.25);
        // The baseline lies 16 px under the picture, inside the kLabel band that the layout kept
        // free.
        cairo_move_to(cr, item.x + (item.cellW - ext.x_advance) / 2, item.y + p.height + 16);
        cairo_show_text(cr, item.path->c_str());
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, pngPath.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngPath + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace grovanta::platform::sdl
