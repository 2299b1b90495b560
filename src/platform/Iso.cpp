#include "platform/Iso.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta::platform {

void IsoObject::SetIsoPosition(float x, float y) {
    if (x != isoX || y != isoY) GetEngine().Iso().NoteMoved();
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
    if (std::find(objects_.begin(), objects_.end(), o) == objects_.end()) {
        objects_.push_back(o);
        orderKnown_ = false;
        changed_ = true;
    }
}

void IsoWorld::Remove(IsoObject* o) {
    auto found = std::find(objects_.begin(), objects_.end(), o);
    if (found == objects_.end()) return;
    objects_.erase(found);
    orderKnown_ = false;
    changed_ = true;
    // A trigger that goes away (hidden or destroyed) leaves everything it
    // touched, so counts kept by the others (trees on a tile) stay true.
    std::vector<IsoObject*> others;
    auto kept = std::remove_if(touching_.begin(), touching_.end(), [&](const Contact& c) {
        if (c.first != o && c.second != o) return false;
        others.push_back(c.first == o ? c.second : c.first);
        return true;
    });
    touching_.erase(kept, touching_.end());
    for (IsoObject* other : others) {
        auto& comps = other->Object().Components();
        for (size_t k = 0; k < comps.size(); ++k)
            if (comps[k]->IsActiveAndEnabled()) comps[k]->OnIsoTriggerExit(*o);
    }
}

bool IsoWorld::Earlier(const Contact& a, const Contact& b) {
    const uint64_t a1 = a.first->Order(), b1 = b.first->Order();
    return a1 < b1 || (a1 == b1 && a.second->Order() < b.second->Order());
}

void IsoWorld::Step(uint64_t fieldSets) {
    if (!changed_ && fieldSets == fieldSets_) return;
    // Cleared before the positions are read: a callback below that moves a
    // trigger makes the next pass compare again.
    changed_ = false;
    fieldSets_ = fieldSets;
    // Sweep along iso X so a full board (200 triggers) stays cheap. The sweep
    // reads positions from one packed array rather than from every object.
    // Objects are taken in the last pass's sorted order: few move in a frame,
    // so the array is nearly sorted already and an insertion sort is cheap.
    if (!orderKnown_) order_ = objects_;
    sweep_.clear();
    float maxSize = 0;
    for (IsoObject* o : order_)
        if (o->trigger && o->triggerSize > 0) {
            sweep_.push_back({o->isoX, o->isoY, o->triggerSize, o});
            maxSize = std::max(maxSize, o->triggerSize);
        }
    // Within one column (equal X) by Y, so the rest of a column that is too far
    // down to touch can be passed over; within a column the sweep never stops early.
    auto before = [](const Trigger& a, const Trigger& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    if (!orderKnown_) {
        std::sort(sweep_.begin(), sweep_.end(), before);
    } else {
        for (size_t i = 1; i < sweep_.size(); ++i)
            for (size_t j = i; j > 0 && before(sweep_[j], sweep_[j - 1]); --j)
                std::swap(sweep_[j], sweep_[j - 1]);
    }
    // The next pass starts from this order; objects without a trigger keep theirs after it.
    size_t k = 0;
    for (const Trigger& t : sweep_) order_[k++] = t.object;
    for (IsoObject* o : objects_)
        if (!(o->trigger && o->triggerSize > 0)) order_[k++] = o;
    orderKnown_ = true;
    const size_t n = sweep_.size();
    columnEnd_.resize(n);
    for (size_t i = n; i-- > 0;)
        columnEnd_[i] = i + 1 < n && sweep_[i + 1].x == sweep_[i].x ? columnEnd_[i + 1] : i + 1;
    now_.clear();
    auto touch = [this](const Trigger& a, const Trigger& b, float reach) {
        // Squares of the two sides overlap.
        if (std::fabs(a.x - b.x) < reach && std::fabs(a.y - b.y) < reach)
            now_.push_back(a.object->Order() < b.object->Order() ? Contact{a.object, b.object}
                                                                 : Contact{b.object, a.object});
    };
    for (size_t i = 0; i < n; ++i) {
        const Trigger& a = sweep_[i];
        const float widest = (a.size + maxSize) / 2;  // the furthest a trigger can reach from a
        for (size_t j = i + 1; j < columnEnd_[i]; ++j) {
            const Trigger& b = sweep_[j];
            if (b.y - a.y >= widest) break;
            touch(a, b, (a.size + b.size) / 2);
        }
        // The sweep ends where even the widest trigger could not reach, so a
        // wide one a little further along is still compared.
        for (size_t j = columnEnd_[i]; j < n; ++j) {
            const Trigger& b = sweep_[j];
            if (b.x - a.x >= widest) break;
            touch(a, b, (a.size + b.size) / 2);
        }
    }
    std::sort(now_.begin(), now_.end(), Earlier);
    entered_.clear();
    left_.clear();
    std::set_difference(now_.begin(), now_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(entered_), Earlier);
    std::set_difference(touching_.begin(), touching_.end(), now_.begin(), now_.end(),
                        std::back_inserter(left_), Earlier);
    touching_.swap(now_);
    // Callbacks may hide or destroy triggers (Remove) while these are told,
    // so they are told from lists of their own.
    std::vector<Contact> entered, left;
    entered.swap(entered_);
    left.swap(left_);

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
    // Hand the buffers back for the next pass.
    entered.clear();
    left.clear();
    entered_.swap(entered);
    left_.swap(left);
}

}  // namespace grovanta::platform

namespace grovanta::platform {

GROVANTA_REGISTER(IsoObject) {
    r.Field("isoX", &IsoObject::isoX);
    r.Field("isoY", &IsoObject::isoY);
    r.Field("isoZ", &IsoObject::isoZ);
    r.Field("triggerSize", &IsoObject::triggerSize);
    r.Field("trigger", &IsoObject::trigger);
}

}  // namespace grovanta::platform
