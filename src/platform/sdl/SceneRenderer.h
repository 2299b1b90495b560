#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AdNetworks.h"
#include "platform/Geometry.h"
#include "platform/sdl/ArtBook.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureKeys.h"

namespace grovanta::platform {
class Engine;
class PreferenceStore;
class SceneObject;
class Camera;
class Image;
class Label;
}  // namespace grovanta::platform

namespace grovanta::platform::sdl {

// A read-only view of the scene graph: each frame it draws the world through
// the main camera, then the canvas objects in child order. It never changes
// the scene; pictures and texts become textures on first use and are kept.
class SceneRenderer {
  public:
    static constexpr int kWidth = 720, kHeight = 1280;

    // The renderer must stay alive as long as this; `text` too.
    SceneRenderer(SDL_Renderer* renderer, TextRenderer& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The running game's language (its stored choice, else `fallback`), read
    // again only after a write to the store. It decides the CJK cut and the
    // direction of texts with no letters.
    void FollowLanguage(Engine& engine, const std::string& fallback);
    const std::string& Language() const { return language_; }
    // Clears the 720 x 1280 frame and draws the engine's scene into it. With
    // onlyIfChanged, a frame whose draw calls are those of the last one drawn
    // (the same pictures, places, colours and clips) is not drawn again, and
    // false says so: the picture on the screen is still right.
    bool Draw(Engine& engine, bool onlyIfChanged = false);
    // The screen lost its picture (a resize, an expose): the next frame is drawn whatever it holds.
    void ForgetLastFrame() { haveLast_ = false; }
    // Whether the target keeps its pixels from one frame to the next at one renderer pixel per
    // canvas pixel (a software renderer at 720 x 1280). Then a changed frame drawn with
    // onlyIfChanged repaints only the rects where its draw calls differ from the last frame's,
    // each pixel exactly as a whole frame would paint it.
    // `format` is the target's pixel format: the layer of the frame's still first calls is
    // kept in it, so its pixels are those the target would get.
    void KeepPixels(bool keep, uint32_t format = SDL_PIXELFORMAT_RGB888) {
        keepPixels_ = keep;
        keepFormat_ = format;
    }
    // The pixels the last frame drawn painted: the whole frame, or the rects that changed.
    long RepaintedPixels() const { return repainted_; }
    // How many of the last frame's first calls came from the kept layer.
    size_t LayeredCalls() const { return layered_; }

    ArtBook& Art() { return art_; }
    // Draw calls of the last frame left out because later ones hid them.
    size_t SkippedCalls() const { return skipped_; }
    size_t TextureCount() const { return pictures_.size() + texts_.size() + sized_.size(); }

  private:
    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        const Picture* picture = nullptr;
        bool opaque = false;      // no pixel lets anything through
        bool solid = false;       // every pixel the same: drawn as a filled rect
        SDL_Color solidColour{};  // straight alpha
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
        SDL_Rect opaque{};    // a rect inside the texture where every pixel is fully opaque
        bool tinted = false;  // the colour and alpha it is drawn with are already in its pixels
        bool veil = false;    // a see-through single colour
    };
    // One draw call, kept until the frame is complete so calls that later ones hide
    // completely (the list views stacked behind the front one) can be left out.
    struct Command {
        enum class Kind { Copy, Fill, Geometry } kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        bool hasSource = false;
        SDL_Rect source{};
        SDL_FRect dst{};
        double angle = 0;
        bool hasCentre = false;
        SDL_FPoint centre{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color mod{255, 255, 255, 255};
        SDL_Rect clip{};
        SDL_Rect bounds{};  // the screen pixels it may touch
        SDL_Rect opaque{};  // the screen pixels it paints over completely
        size_t firstVertex = 0, vertexCount = 0;
        bool unscaled = false;  // each pixel drawn comes from one source pixel, so clipping is exact
        // May be painted rect by rect: clipped, it paints its pixels as it would unclipped, and
        // each piece costs only its pixels (a fill, a plain unscaled copy). A scaled copy is
        // sampled otherwise when clipped, and SDL turns or mirrors the whole picture afresh
        // for every piece of a turned or mirrored one: those are painted once, whole.
        bool clipExact = false;
    };
    // What a canvas object passes down to its children.
    struct Paint {
        float alpha = 1;      // control groups multiply it
        float shade = 1;      // a held button darkens itself and its children
        float sinkY = 0;      // ... and sinks by 2 px
        float scale = 1;      // accumulated object scale, for text and outlines
        bool locked = false;  // under a control group that takes no input: buttons look unusable
        SDL_Rect clip{0, 0, kWidth, kHeight};
    };

    const PictureTexture& PictureFor(const std::string& path);
    // The picture redrawn by Cairo at exactly w x h (9-sliced if it has slices), so it is
    // copied without scaling: sharper, and far cheaper for the software renderer.
    // With `tint` (not plain white), a copy with the tint multiplied in, if one may be made:
    // SDL's software blending is several times slower with a colour or alpha applied.
    const TextTexture* SizedFor(const std::string& path, const Picture& picture, int w, int h,
                                SDL_Color tint = {255, 255, 255, 255});
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst, SDL_Color mod,
              const SDL_Rect* opaque = nullptr, double angle = 0, const SDL_FPoint* centre = nullptr,
              SDL_RendererFlip flip = SDL_FLIP_NONE);
    void Fill(const SDL_FRect& dst, SDL_Color colour);
    SDL_Texture* VeilFor(SDL_Color colour, int w, int h);
    // An opaque background at the view's size, scaled once by the renderer itself exactly as
    // copying it scaled draws it, so it is copied unscaled every frame. Null where the
    // renderer cannot draw into a texture.
    SDL_Texture* BackdropFor(const std::string& path, const PictureTexture& picture, int w, int h);
    // A picture scaled to w x h by the renderer, as SDL scales it before turning it: a turned
    // copy of this is the same, and SDL turns it without scaling the whole picture first.
    SDL_Texture* PrescaledFor(SDL_Texture* texture, int w, int h);
    // A new w x h texture the renderer can draw into, holding `from` copied whole and scaled,
    // untinted and drawn with the blend mode `from` has now; null where it cannot be made.
    SDL_Texture* ScaledCopyOf(SDL_Texture* from, int w, int h);
    // A radial fill (clockwise from twelve o'clock) of a sized picture, to the nearest degree.
    SDL_Texture* SweepFor(const std::string& path, const Picture& picture, int w, int h, float amount,
                          SDL_Color tint);
    void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
    // Draws the frame's calls, the whole frame or (damage not empty) only inside those disjoint rects.
    // `layered`: the first calls are those of the layer, which is copied instead of them.
    void Flush(const std::vector<SDL_Rect>& damage, size_t layered);
    // How many of the frame's first calls the layer holds this frame (0: none), after making
    // it again if the calls it holds changed and a longer run has stood still for two frames.
    size_t PrepareLayer();
    void PaintLayer(size_t count);
    void Execute(const Command& command);
    // The rects where this frame's pixels may differ from the last frame's; false when
    // that is most of the frame, which is then drawn whole.
    bool FindDamage(std::vector<SDL_Rect>& damage) const;
    // Whether painting only those rects costs less than painting the whole frame.
    bool RectsCheaper(const std::vector<SDL_Rect>& damage, const std::vector<size_t>& from,
                      const std::vector<uint8_t>& under, size_t layered, const std::vector<bool>& hidden,
                      const std::vector<std::vector<SDL_Rect>>& bands) const;
    bool SameCall(const Command& last, const Command& now) const {
        return SameCall(last, lastVertices_, now);
    }
    bool SameCall(const Command& last, const std::vector<SDL_Vertex>& lastVertices, const Command& now) const;
    bool Freed(SDL_Texture* texture) const;
    void FreeTexture(SDL_Texture* texture);
    const TextTexture* TextFor(const std::string& utf8, const TextStyle& style);
    void DrawBackground(const Camera& camera);
    void DrawWorld(Engine& engine, const Camera& camera);
    void DrawCanvas(SceneObject& o, const Rect& parentWorld, const Rect& parentLocal, bool parentIsUI,
                    Paint paint);
    void DrawImage(const Image& image, const Rect& r, const Paint& paint, float rotation);
    void DrawLabel(const Label& label, const Rect& r, const Paint& paint);
    void DrawSlider(float normalized, bool interactable, const Rect& r, const Paint& paint);
    void DrawScrollbar(float value, float size, const Rect& r, const Paint& paint);
    void DrawNineSlice(const PictureTexture& pic, const SDL_FRect& dst, float scale, SDL_Color tint);
    void DrawRadial(const PictureTexture* pic, const SDL_FRect& dst, float amount, SDL_Color colour);
    void SetClip(const SDL_Rect& clip);
    void DrawAdVideo(const AdNetworks::Playing& video);
    void EvictIdle();

    SDL_Renderer* renderer_;
    TextRenderer& text_;
    ArtBook art_;
    std::string language_;
    // What the language was last read from: the store, its revision, the fallback.
    const PreferenceStore* languageStore_ = nullptr;
    uint64_t languageRevision_ = 0;
    std::string languageFallback_;
    std::unordered_map<std::string, PictureTexture> pictures_;
    std::unordered_map<TextKey, TextTexture, TextKeyHash, TextKeyEqual> texts_;
    std::unordered_map<SizedKey, TextTexture, SizedKeyHash, SizedKeyEqual> sized_;
    struct Backdrop {
        std::string path;
        TextTexture texture;
    };
    std::vector<Backdrop> backdrops_;
    struct Prescaled {
        SDL_Texture* from = nullptr;
        TextTexture texture;
    };
    std::vector<Prescaled> prescaled_;
    // The frame as its first calls leave it (the sky, the board's tiles and shadows, while the
    // camera rests), and those calls: a frame whose calls start the same copies it instead.
    SDL_Texture* layer_ = nullptr;
    std::vector<Command> layerCommands_;
    std::vector<SDL_Vertex> layerVertices_;
    size_t lastHead_ = 0, layered_ = 0;
    uint32_t keepFormat_ = SDL_PIXELFORMAT_RGB888;
    uint64_t frame_ = 0;
    SDL_Rect clip_{0, 0, kWidth, kHeight};
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    // The last frame drawn, and the textures freed since: a new texture may
    // take a freed one's address, so a call drawing one of those is never the same call.
    std::vector<Command> lastCommands_;
    std::vector<SDL_Vertex> lastVertices_;
    std::vector<SDL_Texture*> freedSinceLast_;
    std::vector<SDL_Rect> damage_;
    bool haveLast_ = false;
    bool keepPixels_ = false;
    long repainted_ = 0;
    size_t skipped_ = 0;
    size_t tintedCount_ = 0;
    size_t veilCount_ = 0;
};

// Converts Cairo's premultiplied ARGB to the straight alpha SDL blends with.
SDL_Texture* UploadPicture(SDL_Renderer* renderer, const Picture& picture, bool* opaque = nullptr);

}  // namespace grovanta::platform::sdl
