/*
 * Draws game frames into a memory surface with SDL's software renderer, saves them as PNG, and
 * turns the stored language number into a language code. Create sets up the text renderer, the
 * surface and its renderer, and last the scene that draws with them. If a step fails it returns
 * null, and the destructor frees what was already made. Render draws into the surface, and SavePng
 * writes whatever the last drawn frame left there.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/SystemLanguage.h"

namespace grovanta::platform::sdl {

std::string RenderLanguage(Engine& engine, const std::string& fallback) {
    switch (engine.Prefs().GetInt("LanguageCode_SAVE", 0)) {
        case SystemLanguage::kArabic:
            return "ar";
        case SystemLanguage::kJapanese:
            return "ja";
        case SystemLanguage::kKorean:
            return "ko";
        case SystemLanguage::kRussian:
            return "ru";
        case SystemLanguage::kSpanish:
            return "es";
        // 0 is the default handed to GetInt, so it means that no choice is stored.
        case 0:
            return fallback;
        default:
            return "en";
    }
}

std::unique_ptr<OffscreenFrame> OffscreenFrame::Create(std::string& error) {
    std::unique_ptr<OffscreenFrame> frame(new OffscreenFrame());
    frame->text_ = TextRenderer::Create(error);
    if (!frame->text_) return nullptr;
    frame->surface_ = SDL_CreateRGBSurfaceWithFormat(0, SceneRenderer::kWidth, SceneRenderer::kHeight, 32,
                                                     SDL_PIXELFORMAT_RGB888);
    if (!frame->surface_) return error = std::string("cannot make the frame: ") + SDL_GetError(), nullptr;
    frame->renderer_ = SDL_CreateSoftwareRenderer(frame->surface_);
    if (!frame->renderer_)
        return error = std::string("cannot start the software renderer: ") + SDL_GetError(), nullptr;
    frame->scene_ = std::make_unique<SceneRenderer>(frame->renderer_, *frame->text_);
    // The frame is a surface of its own, kept between frames at one pixel per canvas pixel.
    frame->scene_->KeepPixels(true);
    return frame;
}

OffscreenFrame::~OffscreenFrame() {
    // The scene destroys its own textures, so it must go while the renderer still exists. The
    // surface goes last because the renderer draws into it.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenFrame::Render(Engine& engine, bool onlyIfChanged) {
    scene_->FollowLanguage(engine, "en");
    if (!scene_->Draw(engine, onlyIfChanged)) return false;
    // There is no window here; presenting makes SDL carry out its queued draw commands on the
    // surface.
    SDL_RenderPresent(renderer_);
    return true;
}

bool OffscreenFrame::SavePng(const std::string& file, std::string& error) const {
    // The frame is opaque, so it is saved as plain RGB.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return error = std::string("cannot convert the frame: ") + SDL_GetError(), false;
    bool ok = IMG_SavePNG(rgb, file.c_str()) == 0;
    if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
    SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace grovanta::platform::sdl
