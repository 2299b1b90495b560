#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace grovanta::platform::sdl {

// A drawn picture, ready to become a texture.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argbPremultiplied;  // Cairo ARGB32: row after row, no padding
    // Normalised anchor: where the picture touches its position. Trees and the board tiles put
    // it on the ground point (trunk base, tile centre); everything else is centred.
    float pivotX = 0.5f, pivotY = 0.5f;
    // Width of the corners that must not stretch when drawn 9-sliced; 0 for pictures that only
    // scale uniformly.
    int sliceBorder = 0;
};

// Every picture of the game by its resource path, drawn with Cairo on first use and kept.
//
// Trees grow by canvas as well as by content: level 1 is 160x200, level 60 is 220x300, each
// level's canvas a little larger than the last, with the trunk base at the pivot. Drawn at one
// constant pixels-per-unit scale, a higher tree therefore stands taller on the board.
class ArtBook {
public:
    // An unknown path gives a magenta placeholder (and one log line), so a typo shows on screen
    // instead of crashing or drawing nothing.
    const Picture& Get(const std::string& path);
    bool Has(const std::string& path) const;
    static std::vector<std::string> AllPaths();

private:
    std::unordered_map<std::string, Picture> drawn_;
};

// Draws one picture without caching; the placeholder for an unknown path.
Picture PaintPicture(const std::string& path, bool* known = nullptr);

// Every picture of AllPaths() on one labelled sheet, for looking over the art.
bool WriteArtSheet(const std::string& pngPath, std::string& error);

// The game's icon, `size` pixels square: one of its own trees on a grass tile
// under its sky, drawn at that size rather than scaled, so every size is sharp.
Picture PaintAppIcon(int size);
bool WriteAppIcon(int size, const std::string& pngPath, std::string& error);

}  // namespace grovanta::platform::sdl
