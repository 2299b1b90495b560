#include "platform/Iso.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace grovanta::platform {

void IsoObject::SetIsoPosition(float x, float y) {
    isoX = x;
    isoY = y;
    ApplyToTransform();
}

void IsoObject::ApplyToTransform() {
    Vec2 w = GetEngine().Iso().ToWorld(isoX, isoY);
    SceneObject& o = Object();
    Vec3 world = {w.x, w.y + isoZ * GetEngine().Iso().tileHeight, o.WorldPosition().z};
    o.SetWorldPosition(world);
}

void IsoObject::Awake() { ApplyToTransform(); }
void IsoObject::OnEnable() { GetEngine().Iso().Add(this); }
void IsoObject::OnDisable() { GetEngine().Iso().Remove(this); }
void IsoObject::OnDestroy() { GetEngine().Iso().Remove(this); }

Vec2 IsoWorld::ToWorld(float x, float y) const {
    return {origin.x + (x - y) * tileWidth / 2, origin.y - (x + y) * tileHeight / 2};
}

Vec2 IsoWorld::FromWorld(Vec2 w) const {
    float a = (w.x - origin.x) / (tileWidth / 2);   // x - y
    float b = (origin.y - w.y) / (tileHeight / 2);  // x + y
    return {(a + b) / 2, (b - a) / 2};
}

void IsoWorld::Add(IsoObject* o) {
    if (std::find(objects_.begin(), objects_.end(), o) == objects_.end()) objects_.push_back(o);
}

void IsoWorld::Remove(IsoObject* o) {
    auto found = std::find(objects_.begin(), objects_.end(), o);
    if (found == objects_.end()) return;
    objects_.erase(found);
    // A trigger that goes away (hidden or destroyed) leaves everything it
    // touched, so counts kept by the others (trees on a tile) stay true.
    std::vector<IsoObject*> others;
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first == o || it->second == o) {
            others.push_back(it->first == o ? it->second : it->first);
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    for (IsoObject* other : others) {
        auto& comps = other->Object().Components();
        for (size_t k = 0; k < comps.size(); ++k)
            if (comps[k]->IsActiveAndEnabled()) comps[k]->OnIsoTriggerExit(*o);
    }
}

bool IsoWorld::Overlap(const IsoObject& a, const IsoObject& b) {
    float reach = (a.triggerSize + b.triggerSize) / 2;
    return std::fabs(a.isoX - b.isoX) < reach && std::fabs(a.isoY - b.isoY) < reach;
}

void IsoWorld::Step() {
    // Sweep along iso X so a full board (200 triggers) stays cheap.
    std::vector<IsoObject*> live;
    live.reserve(objects_.size());
    for (IsoObject* o : objects_)
        if (o->trigger && o->triggerSize > 0) live.push_back(o);
    std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->isoX < b->isoX; });
    std::set<std::pair<IsoObject*, IsoObject*>> now;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            float reach = (live[i]->triggerSize + live[j]->triggerSize) / 2;
            if (live[j]->isoX - live[i]->isoX >= reach) break;
            if (Overlap(*live[i], *live[j]))
                now.insert(live[i] < live[j] ? std::pair{live[i], live[j]} : std::pair{live[j], live[i]});
        }
    }
    std::vector<std::pair<IsoObject*, IsoObject*>> entered, left;
    for (auto& p : now)
        if (!touching_.count(p)) entered.push_back(p);
    for (auto& p : touching_)
        if (!now.count(p)) left.push_back(p);
    touching_ = std::move(now);

    // Callbacks may move, disable or destroy objects; re-check that both ends still live.
    auto alive = [this](IsoObject* o) {
        return std::find(objects_.begin(), objects_.end(), o) != objects_.end();
    };
    auto tell = [&](const std::vector<std::pair<IsoObject*, IsoObject*>>& pairs, bool enter) {
        for (auto& [a, b] : pairs) {
            for (int side = 0; side < 2; ++side) {
                IsoObject* self = side == 0 ? a : b;
                IsoObject* other = side == 0 ? b : a;
                auto& comps = self->Object().Components();
                for (size_t k = 0; k < comps.size(); ++k) {
                    if (!alive(self) || !alive(other)) break;
                    if (!comps[k]->IsActiveAndEnabled()) continue;
                    if (enter)
                        comps[k]->OnIsoTriggerEnter(*other);
                    else
                        comps[k]->OnIsoTriggerExit(*other);
                }
            }
        }
    };
    tell(entered, true);
    tell(left, false);
}

}  // namespace grovanta::platform
