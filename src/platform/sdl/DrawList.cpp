// The frame's draw calls, kept until the frame is complete and then issued, less those hidden.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SceneRendererParts.h"

namespace grovanta::platform::sdl {

using namespace render;

void SceneRenderer::SetClip(const SDL_Rect& clip) { clip_ = clip; }

namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

// Field by field: what decides the pixels, nothing of the bookkeeping around it.
bool SceneRenderer::SameAsLastFrame() const {
    if (!haveLast_ || freedAtLast_ != texturesFreed_ || commands_.size() != lastCommands_.size() ||
        vertices_.size() != lastVertices_.size())
        return false;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command &a = commands_[i], &b = lastCommands_[i];
        if (a.kind != b.kind || a.texture != b.texture || a.hasSource != b.hasSource ||
            (a.hasSource && !Same(a.source, b.source)) || !Same(a.dst, b.dst) || a.angle != b.angle ||
            a.hasCentre != b.hasCentre ||
            (a.hasCentre && (a.centre.x != b.centre.x || a.centre.y != b.centre.y)) || a.flip != b.flip ||
            !Same(a.mod, b.mod) || !Same(a.clip, b.clip) || a.firstVertex != b.firstVertex ||
            a.vertexCount != b.vertexCount)
            return false;
    }
    for (size_t i = 0; i < vertices_.size(); ++i)
        if (!Same(vertices_[i], lastVertices_[i])) return false;
    return true;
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

}  // namespace grovanta::platform::sdl
