/*
 * Shows short texts that rise from a point and fade out. The controller's Btn_ methods turn an
 * amount into a text and an icon number and pass both to CreateFloatingText, which copies the
 * template onto the canvas, places it over the location and picks the icon. From then on the copy
 * looks after itself: FloatingText::Start runs one tween that moves it, fades it and finally
 * destroys its object. The copy has to be placed before its Start runs, because the rise is
 * measured from the position found there.
 */
#include "ui/FloatingTextController.h"

#include "core/BigIntegerCtrl_global.h"
#include "platform/BigInteger.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Tween.h"

namespace grovanta {

using platform::SceneObject;

void FloatingText::Start() {
    SceneObject& self = Object();
    const float startY = self.rect.y;
    std::vector<platform::Image*> icons;
    // The images are looked up once, and entries that are null or have no Image are left out, so
    // the tween can use the pointers unchecked.
    for (SceneObject* icon : iconList)
        if (auto* image = icon ? icon->GetComponent<platform::Image>() : nullptr) icons.push_back(image);
    platform::TweenOptions options;
    options.time = lifeSeconds;
    options.ease = platform::Ease::OutQuad;
    options.onComplete = [&self] { self.Destroy(); };
    // The callback outlives Start, so startY and the icon list are captured by value. Movement
    // follows the eased progress and fading the raw one: with 80 pixels to rise, half the time
    // already gives 60 pixels, while the fade is only about to begin. A smaller y is higher up. At
    // three quarters of the time alpha is 1 - 0.25 * 2 = 0.5, and at the end it is 0.
    platform::Tween::Run(*this, options, nullptr, [this, &self, startY, icons](float eased, float raw) {
        self.rect.y = startY - risePixels * eased;
        // Fully visible for the first half, then fading out.
        const float alpha = raw < 0.5f ? 1.0f : 1.0f - (raw - 0.5f) * 2;
        if (damageText) damageText->color.a = alpha;
        for (platform::Image* icon : icons) icon->color.a = alpha;
    });
}

void FloatingTextController::Start() {
    canvas = GetEngine().FindObject("CanvasText");
    if (!canvas) platform::LogLine("FloatingTextController: no \"CanvasText\" in this scene");
}

void FloatingTextController::Btn_PopupText_Dia(int32_t value) {
    std::string text = "+";
    CreateFloatingText(text.append(std::to_string(value)), Target, 1);
}

// The amount arrives as a text and is parsed as a BigInteger, so it is not bound to the range of a
// machine integer.
void FloatingTextController::Btn_PopupText_Star(std::string value) {
    // Only digits are an amount; anything else would be shown as it came.
    if (!platform::BigInteger::Parse(value)) {
        platform::LogLine("FloatingTextController: \"" + value + "\" is not an amount");
        return;
    }
    std::string text = "+ ";
    CreateFloatingText(text.append(BigIntegerCtrl_global::Format(value)), Target, 2);
}

// A value of 30 is shown as "-30%" with the third icon.
void FloatingTextController::Btn_PopupText_Red(int32_t value) {
    std::string text = "-";
    CreateFloatingText(text.append(std::to_string(value)).append("%"), Target, 3);
}

void FloatingTextController::CreateFloatingText(const std::string& text, SceneObject* location,
                                                int32_t icon) {
    if (!canvas || !popupText) {
        platform::LogLine("FloatingTextController: no text canvas or template for \"" + text + "\"");
        return;
    }
    platform::Engine& engine = GetEngine();
    platform::Camera* camera = platform::Camera::Main();
    SceneObject* copy = engine.Instantiate(popupText, canvas);
    auto* floating = copy->GetComponent<FloatingText>();

    // The location in the world (a canvas object's centre stands for the
    // world point under it), lifted and nudged a hair sideways so texts of the
    // same frame do not sit exactly on top of each other.
    platform::Vec3 world{0, 0, 0};
    // Without a location the text rises from the world's origin.
    if (location) {
        if (location->isUI && camera)
            world = camera->CanvasToWorld(location->WorldRect().Center());
        else
            world = location->WorldPosition();
    }
    // The offsets are in world units and are added before the projection, so their size on the
    // canvas depends on the camera. Without a camera the world coordinates serve directly as
    // canvas ones.
    world.x += 0.3f + engine.Rand().Range(-0.001f, 0.001f);
    world.y += 1.0f;
    platform::Vec2 screen = camera ? camera->WorldToCanvas(world) : platform::Vec2{world.x, world.y};
    const platform::Rect within = canvas->WorldRect();
    // The copy's rect is relative to its parent canvas and starts at a corner, hence both
    // subtractions: a point at x 500, on a canvas starting at 100, puts a copy 60 wide at 500 -
    // 100 - 30 = 370.
    copy->rect.x = screen.x - within.x - copy->rect.w / 2;
    copy->rect.y = screen.y - within.y - copy->rect.h / 2;

    if (floating && floating->damageText) floating->damageText->text = text;
    // Icon numbers start at 1 and list indexes at 0, so icon 2 turns on iconList[1] and turns the
    // others off. A number outside 1 to 3 leaves the icons as the template has them.
    if (floating && icon >= 1 && icon <= 3)
        for (size_t i = 0; i < floating->iconList.size(); ++i)
            if (floating->iconList[i]) floating->iconList[i]->SetActive(static_cast<int32_t>(i) == icon - 1);
}

GROVANTA_REGISTER(FloatingText) {
    r.Field("animator", &FloatingText::animator);
    r.Field("damageText", &FloatingText::damageText);
    r.Field("iconList", &FloatingText::iconList);
    r.Field("lifeSeconds", &FloatingText::lifeSeconds);
    r.Field("risePixels", &FloatingText::risePixels);
}

GROVANTA_REGISTER(FloatingTextController) {
    using F = FloatingTextController;
    r.Field("Target", &F::Target);
    r.Op("Btn_PopupText_Dia", &F::Btn_PopupText_Dia);
    r.Op("Btn_PopupText_Star", &F::Btn_PopupText_Star);
    r.Op("Btn_PopupText_Red", &F::Btn_PopupText_Red);
    r.ReadOnly("canvas", &F::Canvas);
    r.Field("popupText", &F::popupText);
    // Tools name the location by its object's name; an empty name rises from Target.
    r.Op("CreateFloatingText",
         [](F& self, const std::vector<std::string>& args, std::string& error) -> platform::Value {
             // The arguments are checked before anything is created, so a bad call reports its
             // error and leaves no text behind.
             if (args.size() != 3) {
                 error = "expects 3 argument(s): text, location, icon";
                 return {};
             }
             int32_t icon = 0;
             if (!platform::ParseInt(args[2], icon)) {
                 error = "bad argument 3: " + args[2];
                 return {};
             }
             SceneObject* location = self.Target;
             if (!args[1].empty()) {
                 location = self.GetEngine().FindObject(args[1]);
                 if (!location) {
                     error = "no object named " + args[1];
                     return {};
                 }
             }
             self.CreateFloatingText(args[0], location, icon);
             return {};
         });
}

}  // namespace grovanta
