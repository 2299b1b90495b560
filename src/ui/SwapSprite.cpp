/*
 * Puts a given sprite on the assigned image or, without one, on the object's own.
 */
#include "ui/SwapSprite.h"

#include "platform/Registry.h"

namespace grovanta {

void SwapSprite::Awake() {
    if (!image) image = Object().GetComponent<platform::Image>();
}

void SwapSprite::Swap(const std::string& sprite) {
    // Looked up again for an image added after Awake.
    if (!image) image = Object().GetComponent<platform::Image>();
    if (image) image->sprite = sprite;
}

GROVANTA_REGISTER(SwapSprite) {
    r.Op("Swap", &SwapSprite::Swap);
    r.Field("image", &SwapSprite::image);
}

}  // namespace grovanta
