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

// Applies to the calls recorded after it. Each command stores its own copy of the clip, so a later
// change does not affect what is already queued.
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
bool SceneRenderer::SameCall(const Command& a, const std::vector<SDL_Vertex>& av, const Command& b) const {
    if (a.kind != b.kind || a.texture != b.texture || a.hasSource != b.hasSource ||
        (a.hasSource && !Same(a.source, b.source)) || !Same(a.dst, b.dst) || a.angle != b.angle ||
        a.hasCentre != b.hasCentre ||
        (a.hasCentre && (a.centre.x != b.centre.x || a.centre.y != b.centre.y)) || a.flip != b.flip ||
        !Same(a.mod, b.mod) || !Same(a.clip, b.clip) || a.vertexCount != b.vertexCount)
        return false;
    for (size_t k = 0; k < a.vertexCount; ++k)
        if (!Same(av[a.firstVertex + k], vertices_[b.firstVertex + k])) return false;
    return !b.texture || !Freed(b.texture);
}

bool SceneRenderer::Freed(SDL_Texture* texture) const {
    return std::find(freedSinceLast_.begin(), freedSinceLast_.end(), texture) != freedSinceLast_.end();
}

void SceneRenderer::FreeTexture(SDL_Texture* texture) {
    SDL_DestroyTexture(texture);
    freedSinceLast_.push_back(texture);
}

namespace {

// The union of some rects as rects that do not overlap: strips between the rects' top and
// bottom edges, each cut into the runs of x that some rect covers there.
std::vector<SDL_Rect> Disjoint(const std::vector<SDL_Rect>& rects) {
    std::vector<int> ys;
    for (const SDL_Rect& r : rects) ys.push_back(r.y), ys.push_back(r.y + r.h);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<SDL_Rect> out;
    std::vector<std::pair<int, int>> runs;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        runs.clear();
        for (const SDL_Rect& r : rects)
            if (r.y <= y0 && r.y + r.h >= y1) runs.push_back({r.x, r.x + r.w});
        std::sort(runs.begin(), runs.end());
        for (size_t i = 0; i < runs.size();) {
            int x0 = runs[i].first, x1 = runs[i].second;
            for (++i; i < runs.size() && runs[i].first <= x1; ++i) x1 = std::max(x1, runs[i].second);
            // A run that lies under the same run of the strip above makes that one taller.
            bool joined = false;
            for (auto it = out.rbegin(); it != out.rend() && it->y + it->h == y0; ++it)
                if (it->x == x0 && it->w == x1 - x0) {
                    it->h += y1 - y0;
                    joined = true;
                    break;
                }
            if (!joined) out.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    return out;
}

// Joins rects lying close together into their bounding box while that adds few pixels to
// those the rects really hold: each rect costs a pass over the frame's calls, and a call
// reaching into several is drawn in each.
void Cluster(std::vector<SDL_Rect>& rects) {
    constexpr long kSlack = 2048;  // pixels a join may add beyond a quarter of what it holds
    std::vector<long> held;
    for (const SDL_Rect& r : rects) held.push_back(static_cast<long>(r.w) * r.h);
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                SDL_Rect both;
                SDL_UnionRect(&rects[i], &rects[j], &both);
                const long sum = held[i] + held[j];
                if (static_cast<long>(both.w) * both.h > sum + sum / 4 + kSlack) continue;
                rects[i] = both;
                held[i] = std::min(sum, static_cast<long>(both.w) * both.h);
                rects.erase(rects.begin() + static_cast<long>(j));
                held.erase(held.begin() + static_cast<long>(j));
                joined = true;
                --j;
            }
    }
}

long Covered(const SDL_Rect& r, const std::vector<SDL_Rect>& pieces) {
    long area = 0;
    SDL_Rect part;
    for (const SDL_Rect& p : pieces)
        if (SDL_IntersectRect(&r, &p, &part)) area += static_cast<long>(part.w) * part.h;
    return area;
}

}  // namespace

bool SceneRenderer::FindDamage(std::vector<SDL_Rect>& damage) const {
    // Past this many rects, or this share of the frame, a whole frame is as cheap.
    constexpr size_t kMostRects = 256;
    constexpr long kMostArea = static_cast<long>(kWidth) * kHeight / 2;
    std::vector<SDL_Rect> changed;
    auto add = [&](const Command& c) {
        if (c.bounds.w > 0 && c.bounds.h > 0) changed.push_back(c.bounds);
    };
    // The two frames' calls side by side, in order: where they part, the next few calls of
    // each are searched for the other's, so a leaf that came or went costs only its own rect.
    // Any pixel that no unmatched call touches gets the same calls in the same order.
    constexpr size_t kLookAhead = 12;
    const size_t n = lastCommands_.size(), m = commands_.size();
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (SameCall(lastCommands_[i], commands_[j])) {
            ++i, ++j;
            continue;
        }
        bool resumed = false;
        for (size_t d = 1; d <= kLookAhead && !resumed; ++d) {
            if (i + d < n && SameCall(lastCommands_[i + d], commands_[j])) {
                for (size_t k = i; k < i + d; ++k) add(lastCommands_[k]);
                i += d;
                resumed = true;
            } else if (j + d < m && SameCall(lastCommands_[i], commands_[j + d])) {
                for (size_t k = j; k < j + d; ++k) add(commands_[k]);
                j += d;
                resumed = true;
            }
        }
        if (!resumed) add(lastCommands_[i++]), add(commands_[j++]);
    }
    for (; i < n; ++i) add(lastCommands_[i]);
    for (; j < m; ++j) add(commands_[j]);
    // Joining is quadratic in the rects: a frame where this much changed is drawn whole.
    if (changed.size() > 2 * kMostRects) return false;
    Cluster(changed);
    damage = Disjoint(changed);
    // A scaled picture or a triangle fan is not painted the same when clipped: one that
    // reaches into the changed rects makes all of its pixels changed.
    for (int round = 0;; ++round) {
        bool grew = false;
        for (const Command& c : commands_) {
            if (c.clipExact || c.bounds.w <= 0 || c.bounds.h <= 0) continue;
            const long covered = Covered(c.bounds, damage);
            if (covered > 0 && covered < static_cast<long>(c.bounds.w) * c.bounds.h) {
                changed.push_back(c.bounds);
                grew = true;
            }
        }
        if (!grew) break;
        if (round == 8) return false;
        Cluster(changed);
        damage = Disjoint(changed);
    }
    long area = 0;
    for (const SDL_Rect& d : damage) area += static_cast<long>(d.w) * d.h;
    return damage.size() <= kMostRects && area <= kMostArea;
}

void SceneRenderer::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst, SDL_Color mod,
                         const SDL_Rect* opaque, double angle, const SDL_FPoint* centre,
                         SDL_RendererFlip flip) {
    if (!texture || clip_.w <= 0 || clip_.h <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // A turned or mirrored picture drawn at another size: SDL would scale all of it anew every
    // frame before turning it; the scaled picture is kept instead.
    if ((angle != 0 || flip != SDL_FLIP_NONE) && !source && dst.w == std::floor(dst.w) &&
        dst.h == std::floor(dst.h) && (dst.w != tw || dst.h != th))
        if (SDL_Texture* scaled = PrescaledFor(texture, static_cast<int>(dst.w), static_cast<int>(dst.h))) {
            texture = scaled;
            tw = static_cast<int>(dst.w), th = static_cast<int>(dst.h);
        }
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
    c.bounds = Intersect(Outer({dst.x, dst.y, dst.w, dst.h}), clip_);
    if (angle != 0) {
        // A turned picture: the box of its turned corners, with a margin for the rounding of
        // the turned copy's place.
        const double a = angle * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
        const float cx = dst.x + (centre ? centre->x : dst.w / 2),
                    cy = dst.y + (centre ? centre->y : dst.h / 2);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float px : {dst.x, dst.x + dst.w})
            for (float py : {dst.y, dst.y + dst.h}) {
                const float x = static_cast<float>(cx + (px - cx) * cs - (py - cy) * sn);
                const float y = static_cast<float>(cy + (px - cx) * sn + (py - cy) * cs);
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        constexpr float kMargin = 3;
        c.bounds = Intersect(
            Outer({x0 - kMargin, y0 - kMargin, x1 - x0 + 2 * kMargin, y1 - y0 + 2 * kMargin}), clip_);
    }
    if (opaque && mod.a == 255 && angle == 0) c.opaque = Intersect(*opaque, clip_);
    c.unscaled = !source && angle == 0 && dst.w == tw && dst.h == th && dst.x == std::floor(dst.x) &&
                 dst.y == std::floor(dst.y);
    c.clipExact = c.unscaled && flip == SDL_FLIP_NONE;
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
    c.clipExact = true;
    if (colour.a == 255) {
        // Only whole pixels count as covered.
        int x0 = static_cast<int>(std::ceil(dst.x)), y0 = static_cast<int>(std::ceil(dst.y));
        int x1 = static_cast<int>(std::floor(dst.x + dst.w)),
            y1 = static_cast<int>(std::floor(dst.y + dst.h));
        if (x1 > x0 && y1 > y0) c.opaque = Intersect({x0, y0, x1 - x0, y1 - y0}, clip_);
    }
    commands_.push_back(c);
}

// A null texture is allowed and gives plain coloured triangles. No opaque rect is set, because the
// bounding box says nothing about which pixels the triangles fill.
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
    // An index is stored rather than a pointer, because vertices_ may reallocate as later calls
    // append to it.
    c.firstVertex = vertices_.size();
    c.vertexCount = vertices.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    commands_.push_back(c);
}

// Expects the clip to have been set by Flush. Colour and alpha mods stay on a texture after use,
// so each textured case sets its own before drawing.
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
                // An earlier Copy may have left a tint on this texture; the colours here come from
                // the vertices.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + c.firstVertex,
                               static_cast<int>(c.vertexCount), nullptr, 0);
            break;
    }
}

size_t SceneRenderer::PrepareLayer() {
    // Fewer still calls than this are not worth a copy of the whole frame.
    constexpr size_t kLeastLayered = 24;
    if (!keepPixels_) {
        layerCommands_.clear();
        return 0;
    }
    const size_t n = commands_.size();
    size_t held = layerCommands_.size();
    if (layer_ && held > 0 && held <= n) {
        size_t i = 0;
        while (i < held && SameCall(layerCommands_[i], layerVertices_, commands_[i])) ++i;
        if (i == held) return held;
    }
    layerCommands_.clear();
    // The calls this frame starts with as the last one drawn did (whether or not the screen
    // still shows it); made a layer once they stood still for two frames, so a moving camera
    // does not make one every frame.
    size_t head = 0;
    while (head < std::min(n, lastCommands_.size()) && SameCall(lastCommands_[head], commands_[head])) ++head;
    const bool still = head >= kLeastLayered && head == lastHead_;
    lastHead_ = head;
    if (!still) return 0;
    if (!layer_) {
        layer_ = SDL_CreateTexture(renderer_, keepFormat_, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        if (!layer_) return 0;
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    }
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return 0;
    PaintLayer(head);
    SDL_SetRenderTarget(renderer_, before);
    layerCommands_.assign(commands_.begin(), commands_.begin() + static_cast<long>(head));
    layerVertices_ = vertices_;
    return head;
}

// The first calls on black, each whole in its clip: what the frame holds after them wherever
// no later call covers it.
void SceneRenderer::PaintLayer(size_t count) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (size_t i = 0; i < count; ++i) {
        const Command& c = commands_[i];
        if (c.bounds.w <= 0 || c.bounds.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &c.clip);
        Execute(c);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Pixels painted, plus a share for each call (SDL's own work for one copy costs about as
// much as this many pixels), the changed rects' way against the whole frame's.
bool SceneRenderer::RectsCheaper(const std::vector<SDL_Rect>& damage, const std::vector<size_t>& from,
                                 const std::vector<uint8_t>& under, size_t layered,
                                 const std::vector<bool>& hidden,
                                 const std::vector<std::vector<SDL_Rect>>& bands) const {
    constexpr long kCallPixels = 2000;
    long whole = layered > 0 ? static_cast<long>(kWidth) * kHeight : 0, rects = 0;
    SDL_Rect part;
    for (const SDL_Rect& d : damage) rects += static_cast<long>(d.w) * d.h;
    for (size_t i = layered; i < commands_.size(); ++i) {
        if (hidden[i]) continue;
        const Command& c = commands_[i];
        const long area = static_cast<long>(c.bounds.w) * c.bounds.h;
        whole += area + kCallPixels;
        if (!c.clipExact) {
            if (Covered(c.bounds, damage) > 0) rects += area + kCallPixels;
            continue;
        }
        for (size_t k = 0; k < damage.size(); ++k)
            if (i >= from[k] && !under[k * commands_.size() + i] &&
                SDL_IntersectRect(&c.bounds, &damage[k], &part))
                rects += static_cast<long>(part.w) * part.h +
                         kCallPixels * static_cast<long>(std::max<size_t>(1, bands[i].size()));
    }
    return rects < whole;
}

void SceneRenderer::Flush(const std::vector<SDL_Rect>& damage, size_t layered) {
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
    for (size_t i = 0; i < commands_.size(); ++i)
        if (hidden[i]) ++skipped_;
    // In each changed rect, the last call that paints all of it opaque: nothing before it
    // shows there (a tree's crown under a fluttering leaf hides the trees and tiles behind).
    // Under the layer, a rect starts with the layer's pixels and the calls after it. Walking
    // back through the calls that reach into a rect, the opaque parts seen so far hide what lies
    // under them there: the last call painting all of the rect opaque is where it starts, and a
    // call whose part of the rect lies under one is left out there (a tree's crown under a
    // fluttering leaf hides the trees and tiles behind it).
    std::vector<size_t> from(damage.size(), layered);
    std::vector<uint8_t> under(damage.empty() ? 0 : damage.size() * commands_.size(), 0);
    std::vector<SDL_Rect> opaqueHere;
    for (size_t k = 0; k < damage.size(); ++k) {
        const SDL_Rect& d = damage[k];
        opaqueHere.clear();
        for (size_t i = commands_.size(); i-- > layered;) {
            const Command& c = commands_[i];
            SDL_Rect part;
            if (hidden[i] || !SDL_IntersectRect(&c.bounds, &d, &part)) continue;
            if (c.clipExact)
                for (const SDL_Rect& o : opaqueHere)
                    if (Inside(part, o)) {
                        under[k * commands_.size() + i] = 1;
                        break;
                    }
            if (under[k * commands_.size() + i]) continue;
            SDL_Rect mine;
            if (c.opaque.w > 0 && c.opaque.h > 0 && SDL_IntersectRect(&c.opaque, &d, &mine)) {
                if (c.clipExact && bands[i].empty() && Inside(d, c.opaque)) {
                    from[k] = i;
                    break;
                }
                opaqueHere.push_back(mine);
            }
        }
    }
    const bool whole = damage.empty() || !RectsCheaper(damage, from, under, layered, hidden, bands);
    if (whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        if (layered > 0)
            SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
        else
            SDL_RenderClear(renderer_);
        repainted_ = static_cast<long>(kWidth) * kHeight;
        for (size_t i = layered; i < commands_.size(); ++i) {
            if (hidden[i]) continue;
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
    } else {
        // The changed rects cleared as the whole frame is, then each call that reaches into
        // them painted there, in the frame's order: clipped to each rect where clipping
        // changes nothing, else whole (it then lies inside the rects).
        repainted_ = 0;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        for (size_t k = 0; k < damage.size(); ++k) {
            const SDL_Rect& d = damage[k];
            repainted_ += static_cast<long>(d.w) * d.h;
            setClip(d);
            if (layered > 0 && from[k] == layered)
                SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
            else
                SDL_RenderFillRect(renderer_, &d);
        }
        for (size_t i = layered; i < commands_.size(); ++i) {
            if (hidden[i]) continue;
            const Command& c = commands_[i];
            if (!c.clipExact) {
                if (Covered(c.bounds, damage) == 0) continue;
                setClip(c.clip);
                Execute(c);
                continue;
            }
            for (size_t k = 0; k < damage.size(); ++k) {
                const SDL_Rect& d = damage[k];
                if (i < from[k] || under[k * commands_.size() + i] || !SDL_HasIntersection(&c.bounds, &d))
                    continue;
                auto paint = [&](const SDL_Rect& area) {
                    SDL_Rect part;
                    if (!SDL_IntersectRect(&area, &d, &part)) return;
                    setClip(part);
                    Execute(c);
                };
                if (bands[i].empty())
                    paint(c.clip);
                else
                    for (const SDL_Rect& band : bands[i]) paint(band);
            }
        }
    }
    commands_.clear();
    vertices_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace grovanta::platform::sdl
