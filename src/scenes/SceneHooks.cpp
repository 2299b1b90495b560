/*
 * Builds the set of callbacks a scene file is checked and wired through: text keys go to the text
 * tables, picture names to a replaceable check, and link names to the scene's services. The
 * picture check is one function shared by the whole process.
 */
#include "scenes/SceneHooks.h"

#include <memory>
#include <set>

#include "core/Services.h"
#include "platform/ArtPaths.h"
#include "platform/Widgets.h"
#include "ui/LocalizedText.h"
#include "ui/Texts.h"

namespace grovanta {

namespace {

std::function<bool(const std::string&)>& PictureCheck() {
    static std::function<bool(const std::string&)> check;
    return check;
}
}  // namespace

void SetScenePictureCheck(std::function<bool(const std::string&)> hasPicture) {
    PictureCheck() = std::move(hasPicture);
}

void CheckScenePicturesAgainstTheArt() {
    auto paths = std::make_shared<std::set<std::string>>();
    for (std::string& p : platform::ArtPaths()) paths->insert(std::move(p));
    // The shared pointer lets copies of this function use one set, filled once here; later changes
    // to the art are not seen.
    SetScenePictureCheck([paths](const std::string& picture) { return paths->count(picture) > 0; });
}

platform::SceneHooks SceneHooksFor(SceneServices* services) {
    platform::SceneHooks hooks;
    hooks.hasText = [](const std::string& key) { return TextKeyExists(key); };
    hooks.bindText = [](platform::Label& label, const std::string& key) {
        label.text = TextOfKey(key);
        BindTextKey(&label.Object(), key);
    };
    // The check is looked up at each call, so one installed after these hooks were made still
    // applies.
    hooks.hasPicture = [](const std::string& picture) { return !PictureCheck() || PictureCheck()(picture); };
    // Without services both link hooks stay empty. Otherwise the raw pointer is captured, so the
    // services must outlive the hooks.
    if (services) {
        hooks.isService = [](const std::string& link) { return SceneServices::IsLinkName(link); };
        hooks.connectService = [services](const std::string& link, platform::Component& c,
                                          std::string& error) {
            return services->ConnectNamed(link, c, error);
        };
    }
    return hooks;
}

}  // namespace grovanta
