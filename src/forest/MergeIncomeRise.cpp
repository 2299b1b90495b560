#include "forest/MergeIncomeRise.h"

#include <algorithm>

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::BigInteger;
using platform::SceneObject;

void MergeIncomeRise::TreesMerged(const SceneObject& survivor) {
    DataController* store = DataController::Of(GetEngine());
    if (!store) return;
    platform::Camera* camera = platform::Camera::Main();
    platform::Vec3 world = survivor.WorldPosition();
    at_ = camera ? camera->WorldToCanvas(world) : platform::Vec2{world.x, world.y};
    // Two merges before one count rise as one: the income before the first.
    if (pending_) return;
    pending_ = true;
    revision_ = store->IncomeRevision();
    before_ = store->GetGoldPerSec();
}

void MergeIncomeRise::Update() {
    if (pending_) {
        DataController* store = DataController::Of(GetEngine());
        if (!store) {
            pending_ = false;
        } else if (store->IncomeRevision() != revision_) {
            pending_ = false;
            const BigInteger& after = store->GetGoldPerSec();
            if (after > before_) Show(after - before_);
        }
    }
    const double now = GetEngine().Time();
    for (size_t i = 0; i < rising_.size() && i < labels.size(); ++i) {
        platform::Label* label = labels[i];
        SceneObject& object = label->Object();
        if (!object.ActiveSelf()) continue;
        const float raw = seconds > 0 ? static_cast<float>((now - rising_[i].shownAt) / seconds) : 1;
        if (raw >= 1) {
            object.SetActive(false);
            continue;
        }
        const float eased = 1 - (1 - raw) * (1 - raw);
        object.rect.y = rising_[i].startY - risePixels * eased;
        // Fully seen for the first half of its rise, then fading out.
        label->color.a = raw < 0.5f ? 1.0f : 1.0f - (raw - 0.5f) * 2;
    }
}

void MergeIncomeRise::Show(const BigInteger& rise) {
    if (labels.empty()) return;
    rising_.resize(labels.size());
    // The oldest label gives way when more merges rise at once than there are labels.
    const size_t i = next_ % labels.size();
    next_ = i + 1;
    platform::Label* label = labels[i];
    if (!label) return;
    SceneObject& object = label->Object();
    std::string text = "+";
    text += BigIntegerCtrl_global::Format(rise.ToString());
    text += "/s";
    label->text = std::move(text);
    label->color.a = 1;
    // The label's bottom edge at the tree's foot, centred over it: it rises over
    // the crown. A tree at the board's side keeps its label on the screen.
    const platform::Rect within = object.Parent() ? object.Parent()->WorldRect() : platform::Rect{};
    object.rect.x =
        std::clamp(at_.x - within.x - object.rect.w / 2, 0.f, std::max(0.f, within.w - object.rect.w));
    object.rect.y = at_.y - within.y - object.rect.h;
    rising_[i] = {GetEngine().Time(), object.rect.y};
    object.SetActive(false);
    object.SetActive(true);
    last_ = label;
}

GROVANTA_REGISTER(MergeIncomeRise) {
    using M = MergeIncomeRise;
    r.Field("labels", &M::labels);
    r.Field("risePixels", &M::risePixels);
    r.Field("seconds", &M::seconds);
    r.ReadOnly("last", &M::Last);
}

}  // namespace grovanta
