/*
 * Turns a face, weight and pixel size into an open SDL2_ttf font. Create first resolves each face
 * in regular and bold to a file through FindFontFile, then starts SDL2_ttf and opens each regular
 * face once as a test. After that, Get opens fonts on demand and keeps them in open_, which owns
 * them until the set is destroyed. The files_ table must be filled before Get is used, since Get
 * reads path, collection index and bold flag from it.
 */
#include "platform/sdl/FontSet.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace grovanta::platform::sdl {

namespace {

struct FaceRequest {
    FontFace face;
    const char* family;
    const char* package;
};

// The numeric value of each face is the row in files_, which has four rows; a new face needs a
// larger array as well as an entry here.
constexpr FaceRequest kFaces[] = {
    {FontFace::Latin, "Noto Sans", "fonts-noto-core"},
    {FontFace::Korean, "Noto Sans CJK KR", "fonts-noto-cjk"},
    {FontFace::Japanese, "Noto Sans CJK JP", "fonts-noto-cjk"},
    {FontFace::Arabic, "Noto Sans Arabic", "fonts-noto-core"},
};

const char* PackageFor(const std::string& family) {
    for (auto& f : kFaces) {
        if (family == f.family) return f.package;
    }
    return "fonts-noto-core";
}

}  // namespace

// out is written only on success and error only on failure. Family names are compared exactly,
// including case.
bool FindFontFile(const std::string& family, bool bold, FontFile& out, std::string& error) {
    if (!FcInit()) {
        error = "fontconfig could not be initialised";
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Substitution adds fallback families to the pattern, so the match below usually returns some
    // font even when the wanted one is absent. That is why the family name is checked afterwards.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    bool familyMatches = false;
    // This will point into memory owned by match, so the path has to be copied, into the error
    // text or into out, before match is destroyed.
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    if (match) {
        // A font lists several family names (localised ones too); any of them may be ours.
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (family == reinterpret_cast<const char*>(name)) familyMatches = true;
        }
        FcPatternGetString(match, FC_FILE, 0, &file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    }
    if (!familyMatches || !file) {
        error = "font \"" + family + "\" is not installed (fontconfig offers " +
                (file ? std::string(reinterpret_cast<const char*>(file)) : std::string("nothing")) +
                " instead); install the Debian package " + PackageFor(family);
        if (match) FcPatternDestroy(match);
        return false;
    }
    out.path = reinterpret_cast<const char*>(file);
    out.index = index;
    // A bold request answered with a regular cut (weight 80) falls below demibold (180) and is
    // emboldened later. A semibold answer is taken as bold enough.
    out.needsSyntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    FcPatternDestroy(match);
    return true;
}

// On failure the half-built set is destroyed on return. ttfStarted_ is still false until TTF_Init
// has succeeded, so the destructor does not quit a library that never started.
std::unique_ptr<FontSet> FontSet::Create(std::string& error) {
    std::unique_ptr<FontSet> set(new FontSet());
    for (auto& request : kFaces) {
        for (int bold = 0; bold < 2; ++bold) {
            FontFile& file = set->files_[static_cast<int>(request.face)][bold];
            if (!FindFontFile(request.family, bold, file, error)) return nullptr;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL2_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    set->ttfStarted_ = true;
    // Open one face of each up front so a damaged file shows at start, not on the first label.
    for (auto& request : kFaces) {
        // The font opened here stays in the cache under size 24. Bold files are not tested at this
        // point.
        if (!set->Get(request.face, false, 24)) {
            error = "font file " + set->File(request.face, false).path + " cannot be opened: " + TTF_GetError() +
                    "; reinstall the Debian package " + request.package;
            return nullptr;
        }
    }
    return set;
}

// Fonts have to be closed before TTF_Quit. The null check is needed because Get also caches failed
// attempts.
FontSet::~FontSet() {
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfStarted_) TTF_Quit();
}

const FontFile& FontSet::File(FontFace face, bool bold) const { return files_[static_cast<int>(face)][bold ? 1 : 0]; }

// The returned font belongs to the set, so callers must not close it. Entries are not evicted:
// each distinct size keeps a font open for the life of the set.
TTF_Font* FontSet::Get(FontFace face, bool bold, int pixelSize) {
    auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const FontFile& file = File(face, bold);
    // At SDL2_ttf's default 72 dpi a point is a pixel, so the size is the em in pixels.
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!font) {
        std::fprintf(stderr, "text: cannot open %s (face %d) at %d px: %s\n", file.path.c_str(), file.index,
                     pixelSize, TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(font, 1);
        if (file.needsSyntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is stored too, so a font that failed to open is neither retried nor logged again on
    // later calls.
    open_[key] = font;
    return font;
}

}  // namespace grovanta::platform::sdl
