#include "scenes/SceneHooks.h"

#include "core/Services.h"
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

bool SplitTextKey(const std::string& key, std::string& section, std::string& slot, int32_t& index) {
    const size_t dot = key.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) return false;
    section = key.substr(0, dot);
    slot = key.substr(dot + 1);
    index = 0;
    if (const size_t open = slot.find('['); open != std::string::npos) {
        if (slot.back() != ']' || open == 0) return false;
        const std::string digits = slot.substr(open + 1, slot.size() - open - 2);
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        index = std::stoi(digits);
        slot = slot.substr(0, open);
    }
    return true;
}

platform::SceneHooks SceneHooksFor(SceneServices* services) {
    platform::SceneHooks hooks;
    hooks.hasText = [](const std::string& key) {
        std::string section, slot;
        int32_t index = 0;
        if (!SplitTextKey(key, section, slot, index)) return false;
        const TextEntry* entry = TextTable::Of(TextSet::English).Find(section, slot);
        return entry && static_cast<size_t>(index) < entry->texts.size() && (index == 0 || entry->isArray);
    };
    hooks.bindText = [](platform::Label& label, const std::string& key) {
        std::string section, slot;
        int32_t index = 0;
        SplitTextKey(key, section, slot, index);
        label.text = TextIn(ActiveTextSet(), section, slot, static_cast<size_t>(index));
        Localize(&label.Object(), section, slot, index);
    };
    hooks.hasPicture = [](const std::string& picture) {
        return !PictureCheck() || PictureCheck()(picture);
    };
    if (services) {
        hooks.isService = [](const std::string& link) { return SceneServices::IsLinkName(link); };
        hooks.connectService = [services](const std::string& link, platform::Component& c, std::string& error) {
            return services->ConnectNamed(link, c, error);
        };
    }
    return hooks;
}

}  // namespace grovanta
