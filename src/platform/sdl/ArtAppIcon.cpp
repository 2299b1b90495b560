// The game's icon for the desktop: drawn by the same painters as the board,
// at the size asked, so no picture is kept in the source tree.
#include <cairo.h>

#include <algorithm>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl {

namespace {

// A fruit tree: a round green crown with red fruit reads as a tree even at
// 16 pixels, where the finer families blur into a blot.
constexpr int kIconTreeLevel = 39;
// The icon is laid out on a 256-unit square and drawn at the size asked.
constexpr double kUnits = 256;
constexpr double kTileX = 128, kTileY = 190, kTileHalfW = 96, kTileHalfH = 38, kTileDepth = 12;
// The crown's top stays this far below the icon's top edge.
constexpr double kTreeTop = 18;

void DrawBackdrop(cairo_t* cr) {
    using namespace art;
    // The game's sky in a rounded square, as launchers show app icons.
    RoundedRect(cr, 6, 6, kUnits - 12, kUnits - 12, 48);
    FillVertical(cr, 6, kUnits - 6, {{0, Hex(0x9FE0FF)}, {1, Hex(0xE9FAFF)}}, true);
    Source(cr, Hex(0x3E8FB8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A tile of the board under the tree: its earth side, then its grass top in a darker rim.
    TileSides(cr, kTileX, kTileY, kTileHalfW, kTileHalfH, kTileDepth);
    Source(cr, Hex(0x946232));
    cairo_fill(cr);
    Rhombus(cr, kTileX, kTileY, kTileHalfW, kTileHalfH);
    Source(cr, Hex(0x74BF62));
    cairo_fill(cr);
    Rhombus(cr, kTileX, kTileY, kTileHalfW - 8, kTileHalfH - 4);
    Source(cr, Hex(0x86CF72));
    cairo_fill(cr);
}

}  // namespace

Picture PaintAppIcon(int size) {
    using namespace art;
    const double pixelsPerUnit = size / kUnits;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_scale(cr, pixelsPerUnit, pixelsPerUnit);
    DrawBackdrop(cr);
    cairo_restore(cr);

    // The tree stands on the tile's centre and reaches up to kTreeTop.
    const TreeFrame frame = MakeTreeFrame(kIconTreeLevel);
    const double treeScale = (kTileY - kTreeTop) / frame.height * pixelsPerUnit;
    const Picture tree = PaintTreeAt(kIconTreeLevel, treeScale);
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(tree.argbPremultiplied.data())),
        CAIRO_FORMAT_ARGB32, tree.width, tree.height, tree.width * 4);
    const double x = kTileX * pixelsPerUnit - tree.pivotX * tree.width;
    const double y = kTileY * pixelsPerUnit - tree.pivotY * tree.height;
    // Only inside the rounded square: a crown wider than it is cut at its edge.
    RoundedRect(cr, 6 * pixelsPerUnit, 6 * pixelsPerUnit, (kUnits - 12) * pixelsPerUnit,
                (kUnits - 12) * pixelsPerUnit, 48 * pixelsPerUnit);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, x, y);
    cairo_paint(cr);
    cairo_reset_clip(cr);
    cairo_surface_destroy(image);
    return canvas.Finish();
}

bool WriteAppIcon(int size, const std::string& pngPath, std::string& error) {
    Picture icon = PaintAppIcon(size);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(icon.argbPremultiplied.data()),
                                            CAIRO_FORMAT_ARGB32, icon.width, icon.height, icon.width * 4);
    cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngPath + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace grovanta::platform::sdl
