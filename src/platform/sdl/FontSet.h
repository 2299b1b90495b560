#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/sdl/TextLayout.h"

namespace grovanta::platform::sdl {

// Where a face lives on disk, as fontconfig reports it.
struct FontFile {
    std::string path;
    int index = 0;         // face inside a collection (.ttc)
    bool needsSyntheticBold = false;  // no bold cut installed; SDL2_ttf emboldens the regular one
};

// Asks fontconfig for a family and checks that it answered with that family rather than a
// silent substitute. On failure the error names the Debian package that brings the font.
bool FindFontFile(const std::string& family, bool bold, FontFile& out, std::string& error);

// Every face the game draws with, opened lazily per pixel size and weight.
class FontSet {
public:
    static std::unique_ptr<FontSet> Create(std::string& error);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Null only if the file went away since Create; that is logged once.
    TTF_Font* Get(FontFace face, bool bold, int pixelSize);

private:
    FontSet() = default;
    const FontFile& File(FontFace face, bool bold) const;

    FontFile files_[4][2];
    std::map<std::tuple<FontFace, bool, int>, TTF_Font*> open_;
    bool ttfStarted_ = false;
};

}  // namespace grovanta::platform::sdl
