#include "platform/sdl/SceneRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace grovanta::platform::sdl {

namespace {

// A held button darkens by this much, and sinks by kSinkPixels.
constexpr float kPressedShade = 0.82f;
// A button that is not usable: its face at this shade and opacity.
constexpr float kDisabledShade = 0.78f;
constexpr float kDisabledAlpha = 0.5f;
constexpr float kSinkPixels = 2;
// Labels lighter than this get a drop shadow of this strength.
constexpr float kShadowFromLuminance = 0.75f;
constexpr float kShadowAlpha = 0.45f;
// Tinted copies are made only of pictures up to this size, and only this many at once.
constexpr long kMaxTintedPixels = 320 * 320;
constexpr size_t kMaxTintedCopies = 160;
constexpr size_t kMaxVeils = 6;
// Text textures not drawn for this many frames are let go.
constexpr uint64_t kTextIdleFrames = 180;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}

SDL_Rect Outer(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string TextKey(const std::string& utf8, const TextStyle& s) {
    char head[96];
    std::snprintf(head, sizeof head, "%d|%d|%02x%02x%02x|%d|%d|%d|%s|", s.pixelSize, s.bold ? 1 : 0, s.r, s.g,
                  s.b, s.wrapWidth, static_cast<int>(s.align), s.richText ? 1 : 0, s.language.c_str());
    return head + utf8;
}

// The point where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves the rect.
SDL_FPoint RayToEdge(const SDL_FRect& r, double angle) {
    double dx = std::sin(angle), dy = -std::cos(angle);
    double hw = r.w / 2, hh = r.h / 2;
    double t = std::min(std::fabs(dx) > 1e-9 ? hw / std::fabs(dx) : 1e30,
                        std::fabs(dy) > 1e-9 ? hh / std::fabs(dy) : 1e30);
    return {static_cast<float>(r.x + hw + dx * t), static_cast<float>(r.y + hh + dy * t)};
}

// The opaque middle of a picture: grown out from the centre along its middle row and
// column, then shrunk until every pixel inside is fully opaque. Empty if the centre is not.
SDL_Rect OpaqueInside(const Picture& p) {
    auto alpha = [&](int x, int y) {
        return p.argbPremultiplied[static_cast<size_t>(y) * p.width + x] >> 24;
    };
    int cx = p.width / 2, cy = p.height / 2;
    if (p.width < 4 || p.height < 4 || alpha(cx, cy) != 255) return {};
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (x0 > 0 && alpha(x0 - 1, cy) == 255) --x0;
    while (x1 + 1 < p.width && alpha(x1 + 1, cy) == 255) ++x1;
    while (y0 > 0 && alpha(cx, y0 - 1) == 255) --y0;
    while (y1 + 1 < p.height && alpha(cx, y1 + 1) == 255) ++y1;
    auto solid = [&] {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (alpha(x, y) != 255) return false;
        return true;
    };
    // Rounded corners: step in from every side until the rect holds no soft pixel.
    for (int tries = 0; tries < 64 && x0 < x1 && y0 < y1; ++tries) {
        if (solid()) return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        x0 += 2, x1 -= 2, y0 += 2, y1 -= 2;
    }
    return {};
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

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

SceneRenderer::~SceneRenderer() {
    for (auto& [path, p] : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

const SceneRenderer::PictureTexture& SceneRenderer::PictureFor(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    PictureTexture p;
    p.picture = &art_.Get(path);
    p.texture = UploadPicture(renderer_, *p.picture, &p.opaque);
    const auto& px = p.picture->argbPremultiplied;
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

const SceneRenderer::TextTexture* SceneRenderer::TextFor(const std::string& utf8, const TextStyle& style) {
    std::string key = TextKey(utf8, style);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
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
    auto& stored = texts_.emplace(std::move(key), t).first->second;
    return stored.texture ? &stored : nullptr;
}

void SceneRenderer::EvictIdle() {
    for (auto* cache : {&texts_, &sized_}) {
        for (auto it = cache->begin(); it != cache->end();) {
            if (frame_ - it->second.lastFrame > kTextIdleFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                if (it->second.tinted) --tintedCount_;
                if (it->second.veil) --veilCount_;
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
    }
}

const SceneRenderer::TextTexture* SceneRenderer::SizedFor(const std::string& path, const Picture& p, int w,
                                                          int h, SDL_Color tint) {
    bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // Tinted copies are for small, steady pictures (locked cards, greyed buttons); a large one
    // fading in would make a new copy every frame.
    if (tinted && (static_cast<long>(w) * h > kMaxTintedPixels || tintedCount_ >= kMaxTintedCopies))
        return nullptr;
    std::string key = path + "#" + std::to_string(w) + "x" + std::to_string(h);
    if (tinted) {
        char t[16];
        std::snprintf(t, sizeof t, "#%02x%02x%02x%02x", tint.r, tint.g, tint.b, tint.a);
        key += t;
    }
    if (auto it = sized_.find(key); it != sized_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.argbPremultiplied.data())),
        CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(target);
    // One piece: the source rect (sx, sy, sw, sh) painted into the target rect (dx, dy, dw, dh).
    auto piece = [&](double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh) {
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
        cairo_save(cr);
        cairo_rectangle(cr, dx, dy, dw, dh);
        cairo_clip(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, dw / sw, dh / sh);
        cairo_set_source_surface(cr, source, -sx, -sy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    if (p.sliceBorder > 0) {
        double b = std::min({static_cast<double>(p.sliceBorder), p.width / 2.0, p.height / 2.0});
        double db = std::min({b, w / 2.0, h / 2.0});
        double sx[4] = {0, b, p.width - b, static_cast<double>(p.width)};
        double sy[4] = {0, b, p.height - b, static_cast<double>(p.height)};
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
    cairo_surface_flush(target);
    Picture sized;
    sized.width = w;
    sized.height = h;
    sized.argbPremultiplied.resize(static_cast<size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < h; ++y)
        std::memcpy(sized.argbPremultiplied.data() + static_cast<size_t>(y) * w, data + y * stride,
                    static_cast<size_t>(w) * 4);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
    if (tinted) {
        for (uint32_t& v : sized.argbPremultiplied) {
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
    auto& stored = sized_.emplace(std::move(key), entry).first->second;
    return stored.texture ? &stored : nullptr;
}

void SceneRenderer::SetClip(const SDL_Rect& clip) { clip_ = clip; }

SDL_Texture* SceneRenderer::SweepFor(const std::string& path, const Picture& p, int w, int h, float amount,
                                     SDL_Color tint) {
    const int degrees = static_cast<int>(std::lround(amount * 360));
    if (degrees <= 0) return nullptr;
    char key[48];
    std::snprintf(key, sizeof key, "#%dx%d#%02x%02x%02x%02x#sweep%d", w, h, tint.r, tint.g, tint.b, tint.a,
                  degrees);
    std::string full = path + key;
    if (auto it = sized_.find(full); it != sized_.end()) {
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
    const double cx = w / 2.0, cy = h / 2.0, r = std::hypot(w, h);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, -M_PI / 2, -M_PI / 2 + degrees * M_PI / 180);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_scale(cr, static_cast<double>(w) / p.width, static_cast<double>(h) / p.height);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, tint.a / 255.0);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    Picture swept;
    swept.width = w;
    swept.height = h;
    swept.argbPremultiplied.resize(static_cast<size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < h; ++y)
        std::memcpy(swept.argbPremultiplied.data() + static_cast<size_t>(y) * w, data + y * stride,
                    static_cast<size_t>(w) * 4);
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
    return sized_.emplace(std::move(full), entry).first->second.texture;
}

SDL_Texture* SceneRenderer::VeilFor(SDL_Color colour, int w, int h) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    char key[64];
    std::snprintf(key, sizeof key, "veil#%dx%d#%02x%02x%02x%02x", w, h, colour.r, colour.g, colour.b,
                  colour.a);
    if (auto it = sized_.find(key); it != sized_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    // A fading veil makes a new one each frame; only the few latest are kept.
    if (++veilCount_ > kMaxVeils) {
        for (auto it = sized_.begin(); it != sized_.end(); ++it)
            if (it->first.rfind("veil#", 0) == 0 && it->second.lastFrame < frame_) {
                SDL_DestroyTexture(it->second.texture);
                sized_.erase(it);
                --veilCount_;
                break;
            }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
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
    entry.veil = true;
    sized_.emplace(key, entry);
    return t;
}

void SceneRenderer::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst, SDL_Color mod,
                         const SDL_Rect* opaque, double angle, const SDL_FPoint* centre,
                         SDL_RendererFlip flip) {
    if (!texture || clip_.w <= 0 || clip_.h <= 0) return;
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = texture;
    if (source) c.hasSource = true, c.source = *source;
    c.dst = dst;
    c.mod = mod;
    c.angle = angle;
    if (centre) c.hasCentre = true, c.centre = *centre;
    c.flip = flip;
    c.clip = clip_;
    // A turned picture may reach anywhere inside its clip.
    c.bounds = angle == 0 ? Intersect(Outer({dst.x, dst.y, dst.w, dst.h}), clip_) : clip_;
    if (opaque && mod.a == 255 && angle == 0) c.opaque = Intersect(*opaque, clip_);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    c.unscaled = !source && angle == 0 && dst.w == tw && dst.h == th && dst.x == std::floor(dst.x) &&
                 dst.y == std::floor(dst.y);
    commands_.push_back(c);
}

void SceneRenderer::Fill(const SDL_FRect& dst, SDL_Color colour) {
    if (clip_.w <= 0 || clip_.h <= 0) return;
    Command c;
    c.kind = Command::Kind::Fill;
    c.dst = dst;
    c.mod = colour;
    c.clip = clip_;
    c.bounds = Intersect(Outer({dst.x, dst.y, dst.w, dst.h}), clip_);
    c.unscaled = true;
    if (colour.a == 255) {
        // Only whole pixels count as covered.
        int x0 = static_cast<int>(std::ceil(dst.x)), y0 = static_cast<int>(std::ceil(dst.y));
        int x1 = static_cast<int>(std::floor(dst.x + dst.w)),
            y1 = static_cast<int>(std::floor(dst.y + dst.h));
        if (x1 > x0 && y1 > y0) c.opaque = Intersect({x0, y0, x1 - x0, y1 - y0}, clip_);
    }
    commands_.push_back(c);
}

void SceneRenderer::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    if (vertices.empty() || clip_.w <= 0 || clip_.h <= 0) return;
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    c.clip = clip_;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (auto& v : vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    c.bounds = Intersect(Outer({x0, y0, x1 - x0, y1 - y0}), clip_);
    c.firstVertex = vertices_.size();
    c.vertexCount = vertices.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    commands_.push_back(c);
}

void SceneRenderer::Execute(const Command& c) {
    switch (c.kind) {
        case Command::Kind::Copy:
            SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(c.texture, c.mod.a);
            SDL_RenderCopyExF(renderer_, c.texture, c.hasSource ? &c.source : nullptr, &c.dst, c.angle,
                              c.hasCentre ? &c.centre : nullptr, c.flip);
            break;
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, c.mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.mod.r, c.mod.g, c.mod.b, c.mod.a);
            SDL_RenderFillRectF(renderer_, &c.dst);
            break;
        case Command::Kind::Geometry:
            if (c.texture) {
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + c.firstVertex,
                               static_cast<int>(c.vertexCount), nullptr, 0);
            break;
    }
}

void SceneRenderer::Flush() {
    // Walk back from the last call, keeping the large opaque rects seen so far. A call whose
    // every pixel lies under one of them would be painted over, so it is skipped; a call that
    // one of them hides mostly is drawn only in the bands around it (clipped, so the pixels
    // are the same as drawing it whole).
    constexpr int kLargeOpaque = 4096;
    std::vector<SDL_Rect> covers;
    std::vector<bool> hidden(commands_.size(), false);
    std::vector<std::vector<SDL_Rect>> bands(commands_.size());
    for (size_t i = commands_.size(); i-- > 0;) {
        const Command& c = commands_[i];
        if (c.bounds.w <= 0 || c.bounds.h <= 0) {
            hidden[i] = true;
            continue;
        }
        const long area = static_cast<long>(c.bounds.w) * c.bounds.h;
        long best = 0;
        SDL_Rect under{};
        for (const SDL_Rect& cover : covers) {
            if (Inside(c.bounds, cover)) {
                hidden[i] = true;
                break;
            }
            SDL_Rect overlap;
            if (SDL_IntersectRect(&c.bounds, &cover, &overlap) &&
                static_cast<long>(overlap.w) * overlap.h > best)
                best = static_cast<long>(overlap.w) * overlap.h, under = overlap;
        }
        if (!hidden[i] && c.unscaled && best * 10 > area * 3) {
            const SDL_Rect& b = c.bounds;
            const SDL_Rect parts[] = {
                {b.x, b.y, b.w, under.y - b.y},                                        // above
                {b.x, under.y + under.h, b.w, b.y + b.h - under.y - under.h},          // below
                {b.x, under.y, under.x - b.x, under.h},                                // left
                {under.x + under.w, under.y, b.x + b.w - under.x - under.w, under.h},  // right
            };
            for (const SDL_Rect& part : parts)
                if (part.w > 0 && part.h > 0) bands[i].push_back(part);
            if (bands[i].empty()) hidden[i] = true;
        }
        if (!hidden[i] && c.opaque.w * c.opaque.h >= kLargeOpaque) covers.push_back(c.opaque);
    }
    skipped_ = 0;
    SDL_Rect clip{-1, -1, -1, -1};
    auto setClip = [&](const SDL_Rect& want) {
        if (SDL_RectEquals(&clip, &want)) return;
        clip = want;
        SDL_RenderSetClipRect(renderer_, &clip);
    };
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (hidden[i]) {
            ++skipped_;
            continue;
        }
        const Command& c = commands_[i];
        if (bands[i].empty()) {
            setClip(c.clip);
            Execute(c);
        } else {
            for (const SDL_Rect& band : bands[i]) {
                setClip(band);
                Execute(c);
            }
        }
    }
    commands_.clear();
    vertices_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::Draw(Engine& engine) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const Camera* camera = nullptr;
    for (Component* c : engine.AllComponents()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam && cam->isMain && cam->IsActiveAndEnabled()) {
            camera = cam;
            break;
        }
    }
    if (camera) {
        DrawBackground(*camera);
        DrawWorld(engine, *camera);
    }
    const Rect screen{0, 0, kWidth, kHeight};
    SetClip({0, 0, kWidth, kHeight});
    for (auto& root : engine.Roots())
        if (root->isUI) DrawCanvas(*root, screen, screen, false, Paint{});
    Flush();
    if (frame_ % 60 == 0) EvictIdle();
}

void SceneRenderer::DrawBackground(const Camera& camera) {
    SDL_Rect view = Outer(camera.viewport);
    SetClip(view);
    const SDL_FRect area{static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.w),
                         static_cast<float>(view.h)};
    Fill(area, {Byte(camera.background.r), Byte(camera.background.g), Byte(camera.background.b), 255});
    if (!camera.backgroundSprite.empty()) {
        const PictureTexture& sky = PictureFor(camera.backgroundSprite);
        // An opaque sky hides the clear colour, which is then left out.
        SDL_Rect opaque = view;
        if (sky.texture)
            Copy(sky.texture, nullptr, area, {255, 255, 255, 255}, sky.opaque ? &opaque : nullptr);
    }
}

void SceneRenderer::DrawWorld(Engine& engine, const Camera& camera) {
    struct Item {
        const SpriteRenderer* sprite;
        Vec3 position;
        Vec2 scale;
        float rotation;
        size_t sequence;
    };
    std::vector<Item> items;
    // Depth first in child order; rotation adds up along the way.
    auto visit = [&](auto& self, const SceneObject& o, float rotation) -> void {
        if (!o.ActiveSelf() || o.Destroying()) return;
        rotation += o.rotation;
        for (auto& c : o.Components()) {
            auto* s = dynamic_cast<const SpriteRenderer*>(c.get());
            if (s && s->Enabled() && !s->sprite.empty() && s->color.a > 0)
                items.push_back({s, o.WorldPosition(), o.WorldScale(), rotation, items.size()});
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) self(self, *o.GetChild(i), rotation);
    };
    for (auto& root : engine.Roots())
        if (!root->isUI) visit(visit, *root, 0);
    // By sorting order; within one order, what stands further back (higher on the board) first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sprite->sortingOrder != b.sprite->sortingOrder)
            return a.sprite->sortingOrder < b.sprite->sortingOrder;
        if (a.position.y != b.position.y) return a.position.y > b.position.y;
        return a.sequence < b.sequence;
    });

    SDL_Rect view = Outer(camera.viewport);
    SetClip(view);
    const float ppu = camera.PixelsPerUnit();
    for (const Item& item : items) {
        const SpriteRenderer& s = *item.sprite;
        const PictureTexture& pic = PictureFor(s.sprite);
        if (!pic.texture) continue;
        const Picture& p = *pic.picture;
        float worldW = s.pixelsPerUnit > 0 ? p.width / s.pixelsPerUnit : s.width;
        float worldH =
            s.pixelsPerUnit > 0 ? p.height / s.pixelsPerUnit : s.width * p.height / std::max(1, p.width);
        float w = worldW * std::fabs(item.scale.x) * ppu, h = worldH * std::fabs(item.scale.y) * ppu;
        float ax = s.pictureAnchor ? p.pivotX : s.pivot.x;
        float ay = s.pictureAnchor ? p.pivotY : 1 - s.pivot.y;  // from the top
        // A mirrored object (negative x scale) flips its picture, as flipX does.
        const bool flipped = s.flipX != (item.scale.x < 0);
        if (flipped) ax = 1 - ax;
        Vec2 at = camera.WorldToCanvas(item.position);
        SDL_FRect dst{at.x - ax * w, at.y - ay * h, w, h};
        if (dst.x > view.x + view.w || dst.y > view.y + view.h || dst.x + w < view.x || dst.y + h < view.y)
            continue;
        SDL_RendererFlip flip = flipped ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        // Still sprites at rest come from the sized cache; spinning or pulsing ones are scaled live.
        bool still = item.rotation == 0 && std::fabs(item.scale.x) == 1 && item.scale.y == 1;
        SDL_Color mod{Byte(s.color.r), Byte(s.color.g), Byte(s.color.b), Byte(s.color.a)};
        const TextTexture* sized =
            still ? SizedFor(s.sprite, p, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)))
                  : nullptr;
        if (sized) {
            SDL_FRect at{std::round(dst.x), std::round(dst.y), static_cast<float>(sized->w),
                         static_cast<float>(sized->h)};
            SDL_Rect opaque{static_cast<int>(at.x) + sized->opaque.x,
                            static_cast<int>(at.y) + sized->opaque.y, sized->opaque.w, sized->opaque.h};
            if (flip) opaque.x = static_cast<int>(at.x) + sized->w - sized->opaque.x - sized->opaque.w;
            Copy(sized->texture, nullptr, at, mod, &opaque, 0, nullptr, flip);
            continue;
        }
        SDL_FPoint centre{ax * w, ay * h};
        Copy(pic.texture, nullptr, dst, mod, nullptr, -item.rotation, &centre, flip);
    }
}

void SceneRenderer::DrawCanvas(SceneObject& o, const Rect& parentWorld, const Rect& parentLocal,
                               bool parentIsUI, Paint paint) {
    if (!o.ActiveSelf() || o.Destroying()) return;
    // The same rect rule as SceneObject::WorldRect, worked out once per frame down the tree.
    Rect r = o.rect;
    if (parentIsUI) {
        float sx = parentWorld.w / (parentLocal.w != 0 ? parentLocal.w : 1);
        float sy = parentWorld.h / (parentLocal.h != 0 ? parentLocal.h : 1);
        r = {parentWorld.x + o.rect.x * sx, parentWorld.y + o.rect.y * sy, o.rect.w * sx, o.rect.h * sy};
    }
    if (o.scale.x != 1 || o.scale.y != 1) {
        Vec2 c = r.Center();
        r.w *= o.scale.x;
        r.h *= o.scale.y;
        r.x = c.x - r.w / 2;
        r.y = c.y - r.h / 2;
    }
    paint.scale *= std::fabs(o.scale.y);
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        paint.alpha *= std::clamp(g->alpha, 0.f, 1.f);
        if (!g->interactable) paint.locked = true;
    }
    if (paint.alpha <= 0.002f) return;
    auto* button = o.GetComponent<Button>();
    if (button && button->Enabled() && button->pressed && button->interactable && !paint.locked) {
        paint.shade *= kPressedShade;
        paint.sinkY += kSinkPixels;
    }
    // A button that cannot be used shows its face greyed and faded, its icon and text as they are.
    Paint face = paint;
    if (button && button->Enabled() && (!button->interactable || paint.locked)) {
        face.shade *= kDisabledShade;
        face.alpha *= kDisabledAlpha;
    }
    Rect drawn = r;
    drawn.y += paint.sinkY;
    if (o.isUI) {
        SDL_Rect outer = Outer(drawn);
        SDL_Rect visible = Intersect(outer, paint.clip);
        bool onScreen = visible.w > 0 && visible.h > 0;
        SetClip(paint.clip);
        for (auto& c : o.Components()) {
            if (!c->Enabled() || !onScreen) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                DrawImage(*image, drawn, face, o.rotation);
            } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
                DrawLabel(*label, drawn, paint);
            } else if (auto* slider = dynamic_cast<const Slider*>(c.get()); slider && o.ChildCount() == 0) {
                DrawSlider(slider->Normalized(), slider->interactable, drawn, paint);
            } else if (auto* bar = dynamic_cast<const Scrollbar*>(c.get()); bar && o.ChildCount() == 0) {
                DrawScrollbar(bar->value, bar->size, drawn, paint);
            }
        }
        // A scroll view shows its content only inside itself.
        if (auto* s = o.GetComponent<ScrollRect>(); s && s->Enabled())
            paint.clip = Intersect(paint.clip, outer);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) DrawCanvas(*o.GetChild(i), r, o.rect, o.isUI, paint);
}

void SceneRenderer::DrawImage(const Image& image, const Rect& r, const Paint& paint, float rotation) {
    float alpha = image.color.a * paint.alpha;
    if (alpha <= 0.002f) return;
    float amount = std::clamp(image.fillAmount, 0.f, 1.f);
    if (image.fillMethod != FillMethod::None && amount <= 0) return;
    SDL_Color tint{Byte(image.color.r * paint.shade), Byte(image.color.g * paint.shade),
                   Byte(image.color.b * paint.shade), Byte(alpha)};
    SDL_FRect dst{r.x, r.y, r.w, r.h};
    const PictureTexture* pic = image.sprite.empty() ? nullptr : &PictureFor(image.sprite);
    if (pic && !pic->texture) return;
    // A 9-sliced picture (a button face, a panel) stretches to its rect whatever its aspect.
    if (pic && image.preserveAspect && pic->picture->sliceBorder == 0) {
        float k = std::min(r.w / pic->picture->width, r.h / pic->picture->height);
        dst = {r.x + (r.w - pic->picture->width * k) / 2, r.y + (r.h - pic->picture->height * k) / 2,
               pic->picture->width * k, pic->picture->height * k};
    }
    if (image.fillMethod == FillMethod::Radial360 && amount < 1) {
        int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
        // A gauge at rest on screen: its sweep cut out once per degree, smooth-edged.
        if (pic && rotation == 0 && std::fabs(paint.scale - 1) < 1e-3f && w > 0 && h > 0 &&
            static_cast<long>(w) * h <= kMaxTintedPixels) {
            if (SDL_Texture* t = SweepFor(image.sprite, *pic->picture, w, h, amount, tint)) {
                Copy(t, nullptr,
                     {std::round(dst.x), std::round(dst.y), static_cast<float>(w), static_cast<float>(h)},
                     {255, 255, 255, 255});
                return;
            }
        }
        DrawRadial(pic, dst, amount, tint);
        return;
    }
    // Horizontal fills grow from the left, vertical ones from the bottom: a clip does both.
    bool clipped = false;
    if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
        if (amount < 1) {
            Rect part{dst.x, dst.y, dst.w, dst.h};
            if (image.fillMethod == FillMethod::Horizontal)
                part.w *= amount;
            else
                part.y += part.h * (1 - amount), part.h *= amount;
            SDL_Rect c{
                static_cast<int>(std::lround(part.x)), static_cast<int>(std::lround(part.y)),
                static_cast<int>(std::lround(part.x + part.w)) - static_cast<int>(std::lround(part.x)),
                static_cast<int>(std::lround(part.y + part.h)) - static_cast<int>(std::lround(part.y))};
            SetClip(Intersect(c, paint.clip));
            clipped = true;
        }
    }
    if (pic && pic->solid && image.fillMethod != FillMethod::Radial360) {
        const SDL_Color& c = pic->solidColour;
        SDL_Color colour{static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
                         static_cast<uint8_t>(c.b * tint.b / 255), static_cast<uint8_t>(c.a * tint.a / 255)};
        if (colour.a == 255 || colour.a == 0) {
            Fill(dst, colour);
        } else if (SDL_Texture* veil = VeilFor(colour, static_cast<int>(std::lround(dst.w)),
                                               static_cast<int>(std::lround(dst.h)))) {
            // A see-through colour over a large area (the dim behind a panel): SDL blends a
            // texture with its own alpha much faster than it blends a filled rect.
            Copy(veil, nullptr, {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)},
                 {255, 255, 255, 255});
        } else {
            Fill(dst, colour);
        }
    } else if (!pic) {
        Fill(dst, tint);
    } else {
        const Picture& p = *pic->picture;
        int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
        if (rotation == 0 && std::fabs(paint.scale - 1) < 1e-3f && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            const TextTexture* sized = SizedFor(image.sprite, p, w, h, tint);
            if (!sized) sized = SizedFor(image.sprite, p, w, h);
            if (sized) {
                SDL_FRect at{std::round(dst.x), std::round(dst.y), static_cast<float>(w),
                             static_cast<float>(h)};
                SDL_Rect opaque{static_cast<int>(at.x) + sized->opaque.x,
                                static_cast<int>(at.y) + sized->opaque.y, sized->opaque.w, sized->opaque.h};
                Copy(sized->texture, nullptr, at, sized->tinted ? SDL_Color{255, 255, 255, 255} : tint,
                     &opaque);
                if (clipped) SetClip(paint.clip);
                return;
            }
        }
        bool sameSize = std::fabs(dst.w - p.width) < 0.5f && std::fabs(dst.h - p.height) < 0.5f;
        if (p.sliceBorder > 0 && !sameSize && rotation == 0) {
            DrawNineSlice(*pic, dst, paint.scale, tint);
        } else {
            Copy(pic->texture, nullptr, dst, tint, nullptr, -rotation);
        }
    }
    if (clipped) SetClip(paint.clip);
}

void SceneRenderer::DrawNineSlice(const PictureTexture& pic, const SDL_FRect& dst, float scale,
                                  SDL_Color tint) {
    const Picture& p = *pic.picture;
    float b = static_cast<float>(p.sliceBorder);
    float db = std::min({b * std::max(scale, 0.01f), dst.w / 2, dst.h / 2});
    float sb = std::min({b, p.width / 2.f, p.height / 2.f});
    float sx[4] = {0, sb, p.width - sb, static_cast<float>(p.width)};
    float sy[4] = {0, sb, p.height - sb, static_cast<float>(p.height)};
    // Whole-pixel edges shared by neighbouring pieces, so no seam opens between them.
    int dx[4] = {static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.x + db)),
                 static_cast<int>(std::lround(dst.x + dst.w - db)),
                 static_cast<int>(std::lround(dst.x + dst.w))};
    int dy[4] = {static_cast<int>(std::lround(dst.y)), static_cast<int>(std::lround(dst.y + db)),
                 static_cast<int>(std::lround(dst.y + dst.h - db)),
                 static_cast<int>(std::lround(dst.y + dst.h))};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{static_cast<int>(sx[col]), static_cast<int>(sy[row]),
                         static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
            SDL_FRect out{static_cast<float>(dx[col]), static_cast<float>(dy[row]),
                          static_cast<float>(dx[col + 1] - dx[col]),
                          static_cast<float>(dy[row + 1] - dy[row])};
            if (src.w <= 0 || src.h <= 0 || out.w <= 0 || out.h <= 0) continue;
            Copy(pic.texture, &src, out, tint);
        }
    }
}

// A clockwise sweep from twelve o'clock, as a fan of triangles clipped to the rect.
void SceneRenderer::DrawRadial(const PictureTexture* pic, const SDL_FRect& dst, float amount,
                               SDL_Color colour) {
    const double end = amount * 2 * M_PI;
    std::vector<double> angles{0};
    for (double a = M_PI / 36; a < end; a += M_PI / 36) angles.push_back(a);
    // The rect's corners must be fan points, or the sweep would cut them off.
    double corner = std::atan2(dst.w, dst.h);
    for (double c : {corner, M_PI - corner, M_PI + corner, 2 * M_PI - corner})
        if (c < end) angles.push_back(c);
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    std::vector<SDL_Vertex> vertices;
    SDL_FPoint centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
    auto vertex = [&](SDL_FPoint p) {
        SDL_Vertex v;
        v.position = p;
        v.color = colour;
        v.tex_coord = {dst.w > 0 ? (p.x - dst.x) / dst.w : 0, dst.h > 0 ? (p.y - dst.y) / dst.h : 0};
        return v;
    };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] < 1e-6) continue;
        vertices.push_back(vertex(centre));
        vertices.push_back(vertex(RayToEdge(dst, angles[i])));
        vertices.push_back(vertex(RayToEdge(dst, angles[i + 1])));
    }
    if (vertices.empty()) return;
    Geometry(pic ? pic->texture : nullptr, vertices);
}

void SceneRenderer::DrawLabel(const Label& label, const Rect& r, const Paint& paint) {
    if (label.text.empty()) return;
    float alpha = label.color.a * paint.alpha;
    if (alpha <= 0.002f) return;
    const float scale = paint.scale > 0.01f ? paint.scale : 0.01f;
    const float boxW = r.w / scale, boxH = r.h / scale;
    TextStyle style;
    style.bold = label.bold;
    style.r = Byte(label.color.r), style.g = Byte(label.color.g), style.b = Byte(label.color.b);
    style.language = language_;
    style.wrapWidth = label.wrap ? std::max(1, static_cast<int>(boxW)) : 0;
    style.align = label.align == HAlign::Left    ? TextStyle::Align::Left
                  : label.align == HAlign::Right ? TextStyle::Align::Right
                                                 : TextStyle::Align::Center;
    style.richText = label.richText;
    const std::string& text = label.text;
    int size = std::max(1, static_cast<int>(std::lround(label.fontSize)));
    int smallest =
        label.minFontSize > 0 ? std::max(1, static_cast<int>(std::lround(label.minFontSize))) : size;
    const TextTexture* t = nullptr;
    // The largest size from fontSize down to minFontSize at which the text fits its rect.
    for (;;) {
        style.pixelSize = size;
        t = TextFor(text, style);
        if (!t || size <= smallest || (t->w <= boxW + 0.5f && t->h <= boxH + 0.5f)) break;
        size = std::max(smallest, size - std::max(1, size / 12));
    }
    if (!t) return;
    float w = t->w * scale, h = t->h * scale;
    float x = label.align == HAlign::Left    ? r.x
              : label.align == HAlign::Right ? r.x + r.w - w
                                             : r.x + (r.w - w) / 2;
    float y = label.valign == VAlign::Top      ? r.y
              : label.valign == VAlign::Bottom ? r.y + r.h - h
                                               : r.y + (r.h - h) / 2;
    // Whole pixels at scale 1 keep the glyphs crisp.
    if (std::fabs(scale - 1) < 1e-3f) x = std::round(x), y = std::round(y);
    // Light text gets a soft dark shadow, so white counters read on green, amber and sky alike.
    float luminance = 0.3f * label.color.r + 0.59f * label.color.g + 0.11f * label.color.b;
    if (luminance > kShadowFromLuminance) {
        SDL_FRect shadow{x, y + std::max(1.f, std::round(2 * scale)), w, h};
        Copy(t->texture, nullptr, shadow, {40, 26, 12, Byte(alpha * kShadowAlpha)});
    }
    SDL_FRect dst{x, y, w, h};
    Copy(t->texture, nullptr, dst, {Byte(paint.shade), Byte(paint.shade), Byte(paint.shade), Byte(alpha)});
}

void SceneRenderer::DrawSlider(float normalized, bool interactable, const Rect& r, const Paint& paint) {
    Image track;
    track.sprite = "UI/Bar";
    track.color.a = 1;
    DrawImage(track, r, paint, 0);
    Image fill;
    fill.sprite = "UI/BarFill";
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = normalized;
    DrawImage(fill, r, paint, 0);
    if (interactable) {
        float d = r.h * 1.4f;
        Image knob;
        knob.sprite = "UI/Circle";
        DrawImage(knob, {r.x + r.w * std::clamp(normalized, 0.f, 1.f) - d / 2, r.y + (r.h - d) / 2, d, d},
                  paint, 0);
    }
}

void SceneRenderer::DrawScrollbar(float value, float size, const Rect& r, const Paint& paint) {
    Image track;
    track.color = Color::Hex(0x8A5A2E, 0.18f);
    DrawImage(track, r, paint, 0);
    float handle = std::max(24.f, r.h * std::clamp(size, 0.f, 1.f));
    float y = r.y + (1 - std::clamp(value, 0.f, 1.f)) * (r.h - handle);
    Image thumb;
    thumb.color = Color::Hex(0x8A5A2E, 0.75f);
    DrawImage(thumb, {r.x, y, r.w, handle}, paint, 0);
}

}  // namespace grovanta::platform::sdl
