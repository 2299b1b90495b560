#pragma once

#include <string>

#include "platform/ArtPaths.h"
#include "platform/sdl/ArtTreeParts.h"

// The picture families behind ArtBook, one source file each.
namespace grovanta::platform::sdl::art {

// How many of each the art draws, and the names it knows: the engine's list (platform/ArtPaths.h).
using namespace platform::art;
constexpr int kFamilySize = 10;

// Each draws level `step` (0..9) of its family into the frame.
void DrawSaplingTree(cairo_t* cr, const TreeFrame& f, int step);
void DrawBlossomTree(cairo_t* cr, const TreeFrame& f, int step);
void DrawConiferTree(cairo_t* cr, const TreeFrame& f, int step);
void DrawFruitTree(cairo_t* cr, const TreeFrame& f, int step);
void DrawAutumnTree(cairo_t* cr, const TreeFrame& f, int step);
void DrawMagicTree(cairo_t* cr, const TreeFrame& f, int step);
void DrawSpecialTree(cairo_t* cr, const TreeFrame& f, int index);

Picture PaintTree(int level);
// The same tree drawn `scale` times its size on the board (the icons).
Picture PaintTreeAt(int level, double scale);
Picture PaintSpecialTree(int number);
Picture PaintSlidingTile(int k);
// The sliding-tile board's own pieces after "Image_A/": "Cell", "Finger", "Choice".
Picture PaintSlidePicture(const std::string& name);
// The background of stage n (0..5), "Stage/BG_" + n.
Picture PaintStageBackground(int n);
// "Tile", "TileAlt", "TileGreen", "TileRed"; an empty picture for any other name.
Picture PaintBoardTile(const std::string& name);
// By the name after "Icon/", "UI/" or "FX/"; an empty picture for an unknown name.
Picture PaintIcon(const std::string& name);
Picture PaintUi(const std::string& name);
// The white glyphs that sit on buttons: sound, settings, close, back, zoom.
Picture PaintControlIcon(const std::string& name);
Picture PaintEffect(const std::string& name);
// The box stacker's pictures after "BoxStacker/": "Box_0" ... "Box_7", "Ground", "Sky",
// "Cloud", "Hook", "Scan", "Hill".
Picture PaintBoxStacker(const std::string& name);
// The main screen's backdrop (720 x 1280: sky, clouds, far hills) and frame pieces.
Picture PaintSky();
Picture PaintChip();
Picture PaintInset();
// A white rounded bar with a soft shadow, tinted by its image's colour (warnings, banners).
Picture PaintPill();

}  // namespace grovanta::platform::sdl::art
