/*
 * Draws one frame of the scene: the camera's background, the world sprites, the UI canvases and
 * then a playing ad video. The Draw methods walk the scene and hand their output to Copy, Fill and
 * Geometry, while SetClip sets the area for the calls that follow it. Draw compares the recorded
 * calls with those of the last painted frame and flushes them only when needed. In the UI, a Paint
 * value carries scale, alpha, shade, clip and lock state from parent to child. Pictures and text
 * come from lookups such as PictureFor, SizedFor and TextFor, and Draw runs EvictIdle at
 * intervals.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SceneRendererParts.h"

namespace grovanta::platform::sdl {

using namespace render;

// Returns true when the frame was flushed, and false when it matched the last one and was dropped.
// With onlyIfChanged false no comparison is made and the frame is painted whatever it holds.
bool SceneRenderer::Draw(Engine& engine, bool onlyIfChanged) {
    ++frame_;
    // The scene is turned into draw calls first; only then is the frame cleared and drawn.
    // The engine keeps the first camera at hand; the others are searched only when it is not the one.
    auto usable = [](const Camera* cam) { return cam && cam->isMain && cam->IsActiveAndEnabled(); };
    const Camera* camera = engine.FindComponent<Camera>();
    if (!usable(camera)) {
        camera = nullptr;
        for (Component* c : engine.AllComponents())
            if (auto* cam = dynamic_cast<Camera*>(c); usable(cam)) {
                camera = cam;
                break;
            }
    }
    // Without a usable camera the background and the world are left out, but the canvases below
    // are still drawn.
    if (camera) {
        DrawBackground(*camera);
        DrawWorld(engine, *camera);
    }
    // The same rect is passed as parent world and parent local, and parentIsUI is false, so a root
    // canvas object takes its own rect unscaled.
    const Rect screen{0, 0, kWidth, kHeight};
    SetClip({0, 0, kWidth, kHeight});
    for (SceneObject* root : CanvasRootsInDrawOrder(engine))
        DrawCanvas(*root, screen, screen, false, Paint{});
    // A video covers everything while it plays.
    if (const AdNetworks::Playing* video = engine.Ads().Showing()) DrawAdVideo(*video);
    // A frame like the last one drawn is not drawn again; on a target that keeps its pixels,
    // a changed one is painted only where it changed.
    damage_.clear();
    bool unchanged = false;
    if (onlyIfChanged && haveLast_ && !keepPixels_) {
        // Drawn whole or not at all: only whether any call differs matters.
        unchanged = commands_.size() == lastCommands_.size();
        for (size_t i = 0; unchanged && i < commands_.size(); ++i)
            unchanged = SameCall(lastCommands_[i], commands_[i]);
    } else if (onlyIfChanged && haveLast_) {
        // True with an empty list means nothing changed. False means the list cannot be relied on,
        // so it is emptied and the frame counts as changed.
        const bool some = FindDamage(damage_);
        unchanged = some && damage_.empty();
        if (!some) damage_.clear();
    }
    if (unchanged) {
        // Flush does not run on this path, so the recorded calls are dropped here, or they would
        // still be there when the next frame is recorded.
        commands_.clear();
        vertices_.clear();
    } else {
        // The copies for the next comparison are taken after PrepareLayer and before Flush, so
        // they hold the calls as they stand when painting starts.
        const size_t layered = layered_ = PrepareLayer();
        lastCommands_ = commands_;
        lastVertices_ = vertices_;
        freedSinceLast_.clear();
        Flush(damage_, layered);
    }
    // Evicting after the comparison: a texture freed now is told to the next frame's.
    if (frame_ % 60 == 0) EvictIdle();
    // Set only once a frame has been flushed, as before that there is nothing to compare with.
    if (!unchanged) haveLast_ = true;
    return !unchanged;
}

// Works out the text language again only when the preference store, its revision or the fallback
// differs from the last call. DrawLabel puts the result into each text style, so this has to run
// before Draw for a language change to show in that frame.
void SceneRenderer::FollowLanguage(Engine& engine, const std::string& fallback) {
    const PreferenceStore& prefs = engine.Prefs();
    if (languageStore_ == &prefs && languageRevision_ == prefs.Revision() && languageFallback_ == fallback)
        return;
    languageStore_ = &prefs;
    languageRevision_ = prefs.Revision();
    languageFallback_ = fallback;
    language_ = RenderLanguage(engine, fallback);
}

// Fills the camera's viewport with its clear colour and lays the background sprite over it,
// stretched to the viewport without keeping its aspect.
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
        // A backdrop is asked for only when the opaque sky differs in size from the view. At equal
        // size the picture is copied directly, and it is also the fallback when BackdropFor gives
        // nothing.
        SDL_Texture* backdrop = nullptr;
        if (sky.texture && sky.opaque && (sky.picture->width != view.w || sky.picture->height != view.h))
            backdrop = BackdropFor(camera.backgroundSprite, sky, view.w, view.h);
        if (backdrop)
            Copy(backdrop, nullptr, area, {255, 255, 255, 255}, &opaque);
        else if (sky.texture)
            Copy(sky.texture, nullptr, area, {255, 255, 255, 255}, sky.opaque ? &opaque : nullptr);
    }
}

// Collects the visible sprites of the world, sorts them from back to front and draws each one
// around its anchor. Collecting comes first because the drawing order depends on all sprites and
// not on the tree.
void SceneRenderer::DrawWorld(Engine& engine, const Camera& camera) {
    struct Item {
        const SpriteRenderer* sprite;
        Vec3 position;
        Vec2 scale;
        float rotation;
        size_t sequence;
        SpritePose pose;
    };
    std::vector<Item> items;
    // Depth first in child order; rotation adds up along the way.
    auto visit = [&](auto& self, const SceneObject& o, float rotation) -> void {
        // Returning here skips the children too, so an inactive parent hides its whole subtree.
        if (!o.ActiveSelf() || o.Destroying()) return;
        // The angle is a by-value parameter, so a turn reaches the children but not the siblings:
        // 30 degrees on a parent and 15 on its child give 45 for the child only.
        rotation += o.rotation;
        for (auto& c : o.Components()) {
            auto* s = dynamic_cast<const SpriteRenderer*>(c.get());
            if (!s || !s->Enabled() || s->sprite.empty()) continue;
            SpritePose pose = s->PoseAt(engine.Time());
            if (pose.alpha > 0)
                items.push_back({s, o.WorldPosition(), o.WorldScale(), rotation, items.size(), pose});
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) self(self, *o.GetChild(i), rotation);
    };
    for (auto& root : engine.Roots())
        if (!root->isUI) visit(visit, *root, 0);
    // By sorting order; within one order, what stands further back (higher on the board) first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // The larger y goes first and is covered by what follows. Equal heights fall back to the
        // order of the walk, so overlapping sprites do not swap from frame to frame.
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
        // With pixelsPerUnit set, the picture's own size decides: 200 by 100 pixels at 100 per
        // unit is 2 by 1 units. Otherwise the width is given and the height follows the aspect:
        // width 4 gives height 2 for the same picture.
        float worldW = s.pixelsPerUnit > 0 ? p.width / s.pixelsPerUnit : s.width;
        float worldH =
            s.pixelsPerUnit > 0 ? p.height / s.pixelsPerUnit : s.width * p.height / std::max(1, p.width);
        float w = worldW * std::fabs(item.scale.x) * ppu, h = worldH * std::fabs(item.scale.y) * ppu;
        const SpritePose& pose = item.pose;
        // The anchor is a fraction of the sprite's size. The picture's own pivot is used as it is,
        // while the pose's pivot counts from the bottom and is turned over: 0.25 becomes 0.75 from
        // the top.
        float ax = pose.pictureAnchor ? p.pivotX : pose.pivot.x;
        float ay = pose.pictureAnchor ? p.pivotY : 1 - pose.pivot.y;  // from the top
        // A mirrored object (negative x scale) flips its picture, as flipX does.
        const bool flipped = s.flipX != (item.scale.x < 0);
        // The anchor mirrors along with the picture, so the sprite flips around its position
        // instead of jumping sideways. flipX together with a negative x scale cancel out and leave
        // it unflipped.
        if (flipped) ax = 1 - ax;
        Vec2 at = camera.WorldToCanvas(item.position);
        SDL_FRect dst{at.x - ax * w, at.y - ay * h, w, h};
        if (dst.x > view.x + view.w || dst.y > view.y + view.h || dst.x + w < view.x || dst.y + h < view.y)
            continue;
        SDL_RendererFlip flip = flipped ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        // Still sprites at rest come from the sized cache; spinning or pulsing ones are scaled live.
        bool still = item.rotation == 0 && std::fabs(item.scale.x) == 1 && item.scale.y == 1;
        SDL_Color mod{Byte(s.color.r), Byte(s.color.g), Byte(s.color.b), Byte(pose.alpha)};
        const TextTexture* sized =
            still ? SizedFor(s.sprite, p, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)))
                  : nullptr;
        if (sized) {
            SDL_FRect at{std::round(dst.x), std::round(dst.y), static_cast<float>(sized->w),
                         static_cast<float>(sized->h)};
            // The cached opaque area is relative to the picture, so it is moved to where the
            // picture lands on the canvas.
            SDL_Rect opaque{static_cast<int>(at.x) + sized->opaque.x,
                            static_cast<int>(at.y) + sized->opaque.y, sized->opaque.w, sized->opaque.h};
            // A flipped picture has its opaque area mirrored: in a width of 100, an area at 10
            // that is 60 wide moves to 100 - 10 - 60 = 30.
            if (flip) opaque.x = static_cast<int>(at.x) + sized->w - sized->opaque.x - sized->opaque.w;
            Copy(sized->texture, nullptr, at, mod, &opaque, 0, nullptr, flip);
            continue;
        }
        // SDL takes the centre relative to the destination rect and turns clockwise for positive
        // angles, hence the anchor offset without the position and the negated rotation.
        SDL_FPoint centre{ax * w, ay * h};
        Copy(pic.texture, nullptr, dst, mod, nullptr, -item.rotation, &centre, flip);
    }
}

// Draws one UI object and then its children on top, in child order. Paint is passed by value, so
// what an object changes in it reaches its own subtree and not its siblings.
void SceneRenderer::DrawCanvas(SceneObject& o, const Rect& parentWorld, const Rect& parentLocal,
                               bool parentIsUI, Paint paint) {
    if (!o.ActiveSelf() || o.Destroying()) return;
    // The same rect rule as SceneObject::WorldRect, worked out once per frame down the tree.
    Rect r = o.rect;
    if (parentIsUI) {
        // The factor between the parent's design size and its drawn size. A parent 200 wide drawn
        // at 100 gives 0.5, so a child at x 40 lands 20 pixels from the parent's left edge. A zero
        // size divides by 1 instead.
        float sx = parentWorld.w / (parentLocal.w != 0 ? parentLocal.w : 1);
        float sy = parentWorld.h / (parentLocal.h != 0 ? parentLocal.h : 1);
        r = {parentWorld.x + o.rect.x * sx, parentWorld.y + o.rect.y * sy, o.rect.w * sx, o.rect.h * sy};
    }
    if (o.scale.x != 1 || o.scale.y != 1) {
        // The object scales around its centre: at x 0 and 100 wide, a scale of 0.5 gives x 25 and
        // width 50.
        Vec2 c = r.Center();
        r.w *= o.scale.x;
        r.h *= o.scale.y;
        r.x = c.x - r.w / 2;
        r.y = c.y - r.h / 2;
    }
    // A refused press shakes the object's picture and what is on it.
    if (auto* shake = o.GetComponent<RefusalShake>(); shake && shake->offsetX != 0) r.x += shake->offsetX;
    // Only the vertical scale feeds the factor used for text size and slice borders. It multiplies
    // down the tree.
    paint.scale *= std::fabs(o.scale.y);
    // Group alphas multiply, so 0.5 inside 0.5 gives 0.25. A lock is only ever set on the way
    // down, so an interactable group cannot unlock what an outer one has locked.
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        paint.alpha *= std::clamp(g->alpha, 0.f, 1.f);
        if (!g->interactable) paint.locked = true;
    }
    // Alpha can only fall on the way down, so the children of an invisible object can be skipped
    // with it.
    if (paint.alpha <= 0.002f) return;
    auto* button = o.GetComponent<Button>();
    if (button && button->Enabled() && button->pressed && button->interactable && !paint.locked) {
        // These go into paint and not only into face, so the label and icon below a pressed button
        // darken and sink with it.
        paint.shade *= kPressedShade;
        paint.sinkY += kSinkPixels;
    }
    // A button that cannot be used shows its face greyed and faded, its icon and text as they are.
    Paint face = paint;
    if (button && button->Enabled() && (!button->interactable || paint.locked)) {
        face.shade *= kDisabledShade;
        face.alpha *= kDisabledAlpha;
    }
    // The sink moves only the drawn copy. Children get the unmoved r and add paint.sinkY
    // themselves, so the shift is not counted twice.
    Rect drawn = r;
    drawn.y += paint.sinkY;
    if (o.isUI) {
        SDL_Rect outer = Outer(drawn);
        SDL_Rect visible = Intersect(outer, paint.clip);
        // Being off screen skips only this object's own components. Its children are still
        // visited, since they may lie outside its rect.
        bool onScreen = visible.w > 0 && visible.h > 0;
        SetClip(paint.clip);
        for (auto& c : o.Components()) {
            if (!c->Enabled() || !onScreen) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                DrawImage(*image, drawn, face, o.rotation);
            } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
                DrawLabel(*label, drawn, paint);
            } else if (auto* slider = dynamic_cast<const Slider*>(c.get()); slider && o.ChildCount() == 0) {
                // Drawn here only when the object has no children. With children, they are drawn
                // as ordinary objects by the recursion below, and the scrollbar follows the same
                // rule.
                DrawSlider(slider->Normalized(), slider->interactable, drawn, paint);
            } else if (auto* bar = dynamic_cast<const Scrollbar*>(c.get()); bar && o.ChildCount() == 0) {
                DrawScrollbar(bar->value, bar->size, drawn, paint);
            }
        }
        // A scroll view shows its content only inside itself.
        if (auto* s = o.GetComponent<ScrollRect>(); s && s->Enabled())
            paint.clip = Intersect(paint.clip, outer);
    }
    // Children get the final rect together with the unscaled one, from which they work out the
    // scale that applies to them.
    for (size_t i = 0; i < o.ChildCount(); ++i) DrawCanvas(*o.GetChild(i), r, o.rect, o.isUI, paint);
}

// Draws an image by the first way that fits: a radial sweep, a flat fill, a cached copy at the
// final size, nine slices or a plain scaled copy. Horizontal and vertical fills only narrow the
// clip and then go through the same ways.
void SceneRenderer::DrawImage(const Image& image, const Rect& r, const Paint& paint, float rotation) {
    float alpha = image.color.a * paint.alpha;
    if (alpha <= 0.002f) return;
    float amount = std::clamp(image.fillAmount, 0.f, 1.f);
    if (image.fillMethod != FillMethod::None && amount <= 0) return;
    SDL_Color tint{Byte(image.color.r * paint.shade), Byte(image.color.g * paint.shade),
                   Byte(image.color.b * paint.shade), Byte(alpha)};
    SDL_FRect dst{r.x, r.y, r.w, r.h};
    // No sprite name means a plain coloured rect. A named sprite without a texture draws nothing,
    // so no solid block appears in its place.
    const PictureTexture* pic = image.sprite.empty() ? nullptr : &PictureFor(image.sprite);
    if (pic && !pic->texture) return;
    // A 9-sliced picture (a button face, a panel) stretches to its rect whatever its aspect.
    if (pic && image.preserveAspect && pic->picture->sliceBorder == 0) {
        // The smaller factor makes the whole picture fit, centred: 100 by 50 in a rect of 200 by
        // 200 gives a factor of 2, so 200 by 100 with 50 free above and below.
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
                // The tint went into SweepFor, so the copy is made in plain white, or the colour
                // would be applied twice.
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
            // For a vertical fill the top edge moves down as the height shrinks: height 100 at
            // 0.25 gives a strip of 25 starting at 75.
            Rect part{dst.x, dst.y, dst.w, dst.h};
            if (image.fillMethod == FillMethod::Horizontal)
                part.w *= amount;
            else
                part.y += part.h * (1 - amount), part.h *= amount;
            // The size is the difference of two rounded edges, so the clip ends where the rounded
            // right edge lies. From 0.4 with width 10.2 the edges are 0 and 11, while rounding the
            // width alone would give 10.
            SDL_Rect c{
                static_cast<int>(std::lround(part.x)), static_cast<int>(std::lround(part.y)),
                static_cast<int>(std::lround(part.x + part.w)) - static_cast<int>(std::lround(part.x)),
                static_cast<int>(std::lround(part.y + part.h)) - static_cast<int>(std::lround(part.y))};
            // This replaces the clip set by the caller, so each way out below must put paint.clip
            // back for the components drawn after this one.
            SetClip(Intersect(c, paint.clip));
            clipped = true;
        }
    }
    if (pic && pic->solid && image.fillMethod != FillMethod::Radial360) {
        // A picture of one colour needs no texture. Its colour is multiplied by the tint for each
        // channel: 200 with a tint of 128 gives 200 * 128 / 255 = 100.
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
            // A copy with the tint already in it is tried first, then an untinted one. The Copy
            // below looks at sized->tinted, so the tint is applied once in either case.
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
        // At its own size a picture needs no slicing, as its borders already come out right. Half
        // a pixel of difference still counts as the same size.
        bool sameSize = std::fabs(dst.w - p.width) < 0.5f && std::fabs(dst.h - p.height) < 0.5f;
        if (p.sliceBorder > 0 && !sameSize && rotation == 0) {
            DrawNineSlice(*pic, dst, paint.scale, tint);
        } else {
            Copy(pic->texture, nullptr, dst, tint, nullptr, -rotation);
        }
    }
    if (clipped) SetClip(paint.clip);
}

// Splits the picture into three columns and three rows. The corners take their size from the
// border and the scale, while the edges and the middle stretch over what is left.
void SceneRenderer::DrawNineSlice(const PictureTexture& pic, const SDL_FRect& dst, float scale,
                                  SDL_Color tint) {
    const Picture& p = *pic.picture;
    float b = static_cast<float>(p.sliceBorder);
    // The drawn border is held to half the rect, so opposite corners cannot overlap. A border of
    // 20 at scale 1 in a rect 30 wide becomes 15.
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
            // When the borders use up the whole width or height the middle pieces have no size and
            // are left out.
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
    // One fan point every 5 degrees, with the exact end angle added separately below.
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
        // Texture coordinates follow the point's place in the rect, so the picture stays still and
        // the sweep only uncovers it.
        v.tex_coord = {dst.w > 0 ? (p.x - dst.x) / dst.w : 0, dst.h > 0 ? (p.y - dst.y) / dst.h : 0};
        return v;
    };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // A corner can coincide with a step, as 45 degrees does in a square, and the empty
        // triangle between the two is skipped.
        if (angles[i + 1] - angles[i] < 1e-6) continue;
        vertices.push_back(vertex(centre));
        vertices.push_back(vertex(RayToEdge(dst, angles[i])));
        vertices.push_back(vertex(RayToEdge(dst, angles[i + 1])));
    }
    if (vertices.empty()) return;
    Geometry(pic ? pic->texture : nullptr, vertices);
}

// Finds a font size at which the text fits, then aligns the finished text texture in the rect and
// draws it, with a shadow below light text.
void SceneRenderer::DrawLabel(const Label& label, const Rect& r, const Paint& paint) {
    if (label.text.empty()) return;
    float alpha = label.color.a * paint.alpha;
    if (alpha <= 0.002f) return;
    // The lower bound keeps the divisions below away from zero.
    const float scale = paint.scale > 0.01f ? paint.scale : 0.01f;
    // Text is laid out unscaled and scaled when drawn, so the box is converted back: a rect 200
    // wide at scale 0.5 offers 400 pixels for wrapping and fitting.
    const float boxW = r.w / scale, boxH = r.h / scale;
    TextStyle style;
    style.bold = label.bold;
    style.r = Byte(label.color.r), style.g = Byte(label.color.g), style.b = Byte(label.color.b);
    style.language = language_;
    // A label with no width of its own (a bare object) does not wrap, or every letter would be a line.
    style.wrapWidth = label.wrap && boxW >= 1 ? static_cast<int>(boxW) : 0;
    style.align = label.align == HAlign::Left    ? TextStyle::Align::Left
                  : label.align == HAlign::Right ? TextStyle::Align::Right
                                                 : TextStyle::Align::Center;
    style.richText = label.richText;
    const std::string& text = label.text;
    int size = std::max(1, static_cast<int>(std::lround(label.fontSize)));
    // Without a minimum size, smallest equals size, so the loop below stops after its first try.
    int smallest =
        label.minFontSize > 0 ? std::max(1, static_cast<int>(std::lround(label.minFontSize))) : size;
    const TextTexture* t = nullptr;
    // The largest size from fontSize down to minFontSize at which the text fits its rect.
    for (;;) {
        style.pixelSize = size;
        t = TextFor(text, style);
        if (!t || size <= smallest || (t->w <= boxW + 0.5f && t->h <= boxH + 0.5f)) break;
        // Steps are a twelfth of the size and at least 1, so 48 goes to 44, 41 and 38. Stopping at
        // smallest ends the loop, and text that does not fit even then is drawn at that size.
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
        // Drawn before the text so that it lies underneath, 2 pixels lower at scale 1 and at least
        // 1 pixel lower at small scales.
        SDL_FRect shadow{x, y + std::max(1.f, std::round(2 * scale)), w, h};
        Copy(t->texture, nullptr, shadow, {40, 26, 12, Byte(alpha * kShadowAlpha)});
    }
    SDL_FRect dst{x, y, w, h};
    // The label's colour is already in the texture through the style, so only the press shade and
    // the alpha are applied here.
    Copy(t->texture, nullptr, dst, {Byte(paint.shade), Byte(paint.shade), Byte(paint.shade), Byte(alpha)});
}

// Builds temporary images and sends them through DrawImage, so the slider gets the same shade,
// alpha and clip as other images. The order matters: the fill covers the track and the knob covers
// both.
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
        // The knob is wider than the bar is high and centred on the fill's end: a bar 20 high gets
        // a knob of 28, which stands out 4 pixels above and below.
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
    // The thumb's length is the visible share of the track, but not less than 24 pixels, so it
    // does not shrink to a sliver.
    float handle = std::max(24.f, r.h * std::clamp(size, 0.f, 1.f));
    // Value 1 puts the thumb at the top and 0 at the bottom. On a track of 200 with size 0.25 the
    // thumb is 50 long, and value 0.5 places it 75 below the top.
    float y = r.y + (1 - std::clamp(value, 0.f, 1.f)) * (r.h - handle);
    Image thumb;
    thumb.color = Color::Hex(0x8A5A2E, 0.75f);
    DrawImage(thumb, {r.x, y, r.w, handle}, paint, 0);
}

}  // namespace grovanta::platform::sdl
