// The renderer's textures: pictures, texts, pictures at their drawn size, gauges and veils.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "platform/sdl/ArtCanvas.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SceneRendererParts.h"

namespace grovanta::platform::sdl {

using namespace render;

// Cairo pictures hold colours already multiplied by alpha, while SDL's blend mode multiplies by
// alpha itself, so the colours are divided back first. The caller owns the texture. Null means an
// empty picture or a failed texture, and `opaque` is then left unwritten.
SDL_Texture* UploadPicture(SDL_Renderer* renderer, const Picture& picture, bool* opaque) {
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    std::vector<uint32_t> straight(picture.argbPremultiplied.size());
    bool allOpaque = true;
    for (size_t i = 0; i < straight.size(); ++i) {
        uint32_t p = picture.argbPremultiplied[i];
        uint32_t a = p >> 24;
        if (a != 255) allOpaque = false;
        if (a == 0 || a == 255) {
            straight[i] = a == 0 ? 0 : p;
            continue;
        }
        // Divides by alpha with rounding: a channel of 64 at alpha 128 gives (64 * 255 + 64) / 128
        // = 128. The cap keeps a channel larger than its alpha from spilling into the neighbouring
        // byte.
        auto channel = [&](int shift) {
            return std::min<uint32_t>(255, ((p >> shift & 0xFF) * 255 + a / 2) / a);
        };
        straight[i] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       picture.width, picture.height);
    if (!t) {
        std::fprintf(stderr, "render: cannot make a %dx%d texture: %s\n", picture.width, picture.height,
                     SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, straight.data(), picture.width * 4);
    // Opaque pictures (the sky) are copied without blending, which is much cheaper in software.
    SDL_SetTextureBlendMode(t, allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (opaque) *opaque = allOpaque;
    return t;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextRenderer& text) : renderer_(renderer), text_(text) {}

// The renderer is borrowed and must still be alive here. Text and sized entries may hold a null
// texture from a failed attempt, while backdrops and prescaled copies are stored only once their
// texture exists.
SceneRenderer::~SceneRenderer() {
    for (auto& [path, p] : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : sized_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& b : backdrops_) SDL_DestroyTexture(b.texture.texture);
    for (auto& p : prescaled_) SDL_DestroyTexture(p.texture.texture);
    if (layer_) SDL_DestroyTexture(layer_);
}

// Pictures are kept by path for the renderer's whole life as far as EvictIdle is concerned. A
// failed upload is stored as well, with a null texture, so it is not tried again on every draw.
// The entry points at the picture art_ handed out, which has to stay in place as long as the entry
// does.
const SceneRenderer::PictureTexture& SceneRenderer::PictureFor(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    PictureTexture p;
    p.picture = &art_.Get(path);
    p.texture = UploadPicture(renderer_, *p.picture, &p.opaque);
    const auto& px = p.picture->argbPremultiplied;
    // A picture whose pixels are all equal is marked solid, with its colour in straight alpha as
    // SDL expects. Alpha 0 gives black, which also avoids dividing by zero.
    if (!px.empty() && std::all_of(px.begin(), px.end(), [&](uint32_t v) { return v == px[0]; })) {
        uint32_t v = px[0], a = v >> 24;
        auto straight = [&](int shift) {
            return static_cast<uint8_t>(a ? std::min<uint32_t>(255, ((v >> shift & 0xFF) * 255 + a / 2) / a)
                                          : 0);
        };
        p.solid = true;
        p.solidColour = {straight(16), straight(8), straight(0), static_cast<uint8_t>(a)};
    }
    return pictures_.emplace(path, p).first->second;
}

// Looks the text up through a key view and builds the owning key only on a miss. Each hit stamps
// the current frame, which keeps the entry from being evicted as idle.
const SceneRenderer::TextTexture* SceneRenderer::TextFor(const std::string& utf8, const TextStyle& style) {
    const TextKeyView key{utf8, style};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    // The entry is stored even when rendering fails, so a text that cannot be drawn returns null
    // from the cache instead of being rendered again each frame.
    TextTexture t;
    t.lastFrame = frame_;
    if (SDL_Surface* s = text_.Render(utf8, style)) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, s);
        t.w = s->w;
        t.h = s->h;
        if (t.texture) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        }
    }
    auto& stored = texts_.emplace(TextKey{utf8, style}, t).first->second;
    return stored.texture ? &stored : nullptr;
}

// Drops whatever was last used more than kTextIdleFrames frames ago; an entry exactly that old
// stays. The tinted and veil counts must fall together with their entries, because SizedFor and
// VeilFor compare them with their limits.
void SceneRenderer::EvictIdle() {
    auto evict = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastFrame > kTextIdleFrames) {
                if (it->second.texture) FreeTexture(it->second.texture);
                if (it->second.tinted) --tintedCount_;
                if (it->second.veil) --veilCount_;
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    evict(texts_);
    evict(sized_);
    for (auto it = prescaled_.begin(); it != prescaled_.end();) {
        if (frame_ - it->texture.lastFrame > kTextIdleFrames) {
            FreeTexture(it->texture.texture);
            it = prescaled_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = backdrops_.begin(); it != backdrops_.end();) {
        if (frame_ - it->texture.lastFrame > kTextIdleFrames) {
            FreeTexture(it->texture.texture);
            it = backdrops_.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives the picture redrawn at exactly w x h with the tint baked into its pixels, so that it can
// be copied without scaling. Null means that a tinted copy was refused or that the upload failed.
const SceneRenderer::TextTexture* SceneRenderer::SizedFor(const std::string& path, const Picture& p, int w,
                                                          int h, SDL_Color tint) {
    // Full white at full alpha changes nothing, so it does not count as a tint.
    bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // Tinted copies are for small, steady pictures (locked cards, greyed buttons); a large one
    // fading in would make a new copy every frame.
    if (tinted && (static_cast<long>(w) * h > kMaxTintedPixels || tintedCount_ >= kMaxTintedCopies))
        return nullptr;
    const SizedKeyView key{path, w, h, TintOf(tint)};
    if (auto it = sized_.find(key); it != sized_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    // Cairo reads the picture's pixels in place, without copying them, so `p` must stay unchanged
    // until `source` is destroyed. The const_cast is only for cairo's signature: nothing paints on
    // this surface.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.argbPremultiplied.data())),
        CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(target);
    // One piece: the source rect (sx, sy, sw, sh) painted into the target rect (dx, dy, dw, dh).
    auto piece = [&](double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh) {
        // Empty pieces occur when the corners take up the whole target. Without this check the
        // scale below would divide by zero or be zero, which puts the cairo context into an error
        // state.
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
        cairo_save(cr);
        cairo_rectangle(cr, dx, dy, dw, dh);
        // The clip is set in target pixels, before the translation and scale, so a stretched piece
        // cannot spill over its neighbours.
        cairo_clip(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, dw / sw, dh / sh);
        cairo_set_source_surface(cr, source, -sx, -sy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // Past its edge the picture repeats its border pixels, so filtering does not mix in
        // transparency and fade the rim.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    if (p.sliceBorder > 0) {
        // Nine pieces: corners keep their size, edges stretch one way and the centre both ways.
        // The border is held to half the picture and half the target. For example, a border of 20
        // in a 100 x 100 picture drawn at 30 x 200 gives db = 15 and dx = 0, 15, 15, 30, so the
        // middle column is empty and skipped.
        double b = std::min({static_cast<double>(p.sliceBorder), p.width / 2.0, p.height / 2.0});
        double db = std::min({b, w / 2.0, h / 2.0});
        double sx[4] = {0, b, p.width - b, static_cast<double>(p.width)};
        double sy[4] = {0, b, p.height - b, static_cast<double>(p.height)};
        // Target cuts fall on whole pixels; a cut inside a pixel would leave a soft seam between
        // two pieces.
        double dx[4] = {0, std::round(db), std::round(w - db), static_cast<double>(w)};
        double dy[4] = {0, std::round(db), std::round(h - db), static_cast<double>(h)};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                piece(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row], dx[col], dy[row],
                      dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
    } else {
        piece(0, 0, p.width, p.height, 0, 0, w, h);
    }
    cairo_destroy(cr);
    Picture sized = art::SurfacePicture(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
    if (tinted) {
        for (uint32_t& v : sized.argbPremultiplied) {
            // The pixels are premultiplied, so the colours are scaled by the tint's alpha too. An
            // opaque red of 200 with tint red 128 and alpha 128 becomes 200 * 128 / 255 = 100,
            // then 50, at alpha 128; UploadPicture later divides it back to 100.
            uint32_t a = (v >> 24) * tint.a / 255;
            auto channel = [&](int shift, uint8_t k) { return (v >> shift & 0xFF) * k / 255 * tint.a / 255; };
            v = a << 24 | channel(16, tint.r) << 16 | channel(8, tint.g) << 8 | channel(0, tint.b);
        }
        ++tintedCount_;
    }
    TextTexture entry;
    entry.tinted = tinted;
    entry.texture = UploadPicture(renderer_, sized);
    entry.w = w;
    entry.h = h;
    entry.lastFrame = frame_;
    entry.opaque = OpaqueInside(sized);
    auto& stored = sized_.emplace(SizedKey(key), entry).first->second;
    return stored.texture ? &stored : nullptr;
}

// Draws the part of the picture a round gauge has uncovered, clockwise from the top. The amount is
// rounded to whole degrees, so 0.25 is 90 and small changes reuse the same texture. Below half a
// degree there is nothing to draw and the result is null.
SDL_Texture* SceneRenderer::SweepFor(const std::string& path, const Picture& p, int w, int h, float amount,
                                     SDL_Color tint) {
    const int degrees = static_cast<int>(std::lround(amount * 360));
    if (degrees <= 0) return nullptr;
    const SizedKeyView key{path, w, h, TintOf(tint), degrees};
    if (auto it = sized_.find(key); it != sized_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    // The picture at this size through a pie-shaped mask, with the tint multiplied in.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.argbPremultiplied.data())),
        CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(target);
    cairo_new_path(cr);
    // The radius is the full diagonal, twice the distance from centre to corner, so only the angle
    // cuts the picture: at 30 x 40 it is 50 while the corners lie 25 away.
    const double cx = w / 2.0, cy = h / 2.0, r = std::hypot(w, h);
    cairo_move_to(cr, cx, cy);
    // Cairo measures angles from the right and, with y pointing down, clockwise, so -M_PI / 2 is
    // the top. At 90 degrees the upper right quarter shows.
    cairo_arc(cr, cx, cy, r, -M_PI / 2, -M_PI / 2 + degrees * M_PI / 180);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_scale(cr, static_cast<double>(w) / p.width, static_cast<double>(h) / p.height);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // This scales colour and alpha together, so the loop below multiplies in only the tint's
    // colours and leaves alpha as it is.
    cairo_paint_with_alpha(cr, tint.a / 255.0);
    cairo_destroy(cr);
    Picture swept = art::SurfacePicture(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
    if (tint.r != 255 || tint.g != 255 || tint.b != 255)
        for (uint32_t& v : swept.argbPremultiplied)
            v = (v & 0xFF000000u) | ((v >> 16 & 0xFF) * tint.r / 255) << 16 |
                ((v >> 8 & 0xFF) * tint.g / 255) << 8 | (v & 0xFF) * tint.b / 255;
    TextTexture entry;
    entry.texture = UploadPicture(renderer_, swept);
    entry.w = w;
    entry.h = h;
    entry.lastFrame = frame_;
    return sized_.emplace(SizedKey(key), entry).first->second.texture;
}

// Draws `from` at the new size into a texture of its own, which the caller owns, and puts the
// previous render target back. The new texture is not cleared first, so the blend mode of `from`
// decides whether its pixels simply replace what is there.
SDL_Texture* SceneRenderer::ScaledCopyOf(SDL_Texture* from, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Colour and alpha mods stay on a texture after a draw, so a tint left from earlier use would
    // be baked into the copy. They are not put back: a caller that wants a tint sets it after this
    // call.
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    const SDL_FRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, from, nullptr, &all);
    SDL_SetRenderTarget(renderer_, before);
    return t;
}

SDL_Texture* SceneRenderer::BackdropFor(const std::string& path, const PictureTexture& picture, int w,
                                        int h) {
    // The sizes are compared before the path, so most mismatches never reach the string
    // comparison.
    for (Backdrop& b : backdrops_)
        if (b.texture.w == w && b.texture.h == h && b.path == path) {
            b.texture.lastFrame = frame_;
            return b.texture.texture;
        }
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    // The same scaled copy a frame makes, into a picture of its own.
    SDL_Texture* t = ScaledCopyOf(picture.texture, w, h);
    if (!t) return nullptr;
    // Drawing the backdrop then overwrites what lies beneath it, which costs less than blending.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    Backdrop b;
    b.path = path;
    b.texture.texture = t;
    b.texture.w = w;
    b.texture.h = h;
    b.texture.lastFrame = frame_;
    backdrops_.push_back(std::move(b));
    return t;
}

// Entries are found by the source texture's address, so one must not outlive that texture: a new
// texture could be given the same address and match the old copy.
SDL_Texture* SceneRenderer::PrescaledFor(SDL_Texture* texture, int w, int h) {
    for (Prescaled& p : prescaled_)
        if (p.from == texture && p.texture.w == w && p.texture.h == h) {
            p.texture.lastFrame = frame_;
            return p.texture.texture;
        }
    if (w <= 0 || h <= 0 || w > 1024 || h > 1024) return nullptr;
    // A plain scaled copy, alpha and all, as SDL makes before it turns a picture.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    // With blending off, the alpha values are copied as they are rather than mixed with the
    // target's.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Texture* t = ScaledCopyOf(texture, w, h);
    // Restored before the null check, so the source texture gets its mode back even when the copy
    // failed.
    SDL_SetTextureBlendMode(texture, mode);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureScaleMode(t, scale);
    Prescaled p;
    p.from = texture;
    p.texture.texture = t;
    p.texture.w = w;
    p.texture.h = h;
    p.texture.lastFrame = frame_;
    prescaled_.push_back(p);
    return t;
}

// Gives a w x h texture filled with one colour, cached in sized_ next to the scaled pictures. The
// veil flag in the key tells the two kinds apart.
SDL_Texture* SceneRenderer::VeilFor(SDL_Color colour, int w, int h) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    const SizedKeyView key{{}, w, h, TintOf(colour), 0, true};
    if (auto it = sized_.find(key); it != sized_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    // A fading veil makes a new one each frame; only the few latest are kept.
    if (++veilCount_ > kMaxVeils) {
        for (auto it = sized_.begin(); it != sized_.end(); ++it)
            if (it->first.veil && it->second.lastFrame < frame_) {
                FreeTexture(it->second.texture);
                sized_.erase(it);
                --veilCount_;
                // Erasing has made `it` invalid, so the loop has to end here; one removal makes
                // room for the one new veil.
                break;
            }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    // The colour goes in with straight alpha, as the blend mode below expects: 10, 20, 30 at alpha
    // 128 is 0x800A141E.
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, static_cast<uint32_t>(colour.a) << 24 |
                                                                 static_cast<uint32_t>(colour.r) << 16 |
                                                                 static_cast<uint32_t>(colour.g) << 8 |
                                                                 colour.b);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    TextTexture entry;
    entry.texture = t;
    entry.w = w;
    entry.h = h;
    entry.lastFrame = frame_;
    // Lets EvictIdle lower veilCount_ when this entry goes.
    entry.veil = true;
    sized_.emplace(SizedKey(key), entry);
    return t;
}

}  // namespace grovanta::platform::sdl
