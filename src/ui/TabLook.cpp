/*
 * Finds the frontmost active list view in each frame and repaints the tabs and labels only when
 * that view has changed. Views and tabs are matched by index, so view names and tabs must be in
 * the same order.
 */
#include "ui/TabLook.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using namespace platform;

void TabLook::Update() {
    // The views stay under their parent for the scene's life: found by name
    // once, and again only when the parent or the names are set from outside.
    const uint64_t fieldSets = GetEngine().Changes().fields;
    if (viewsOf_ != viewParent || viewsFieldSets_ != fieldSets || views_.size() != viewNames.size()) {
        viewsOf_ = viewParent;
        viewsFieldSets_ = fieldSets;
        views_.clear();
        for (const std::string& name : viewNames)
            views_.push_back(viewParent ? viewParent->Find(name) : nullptr);
    }
    // With no active view this stays 0, and the first tab is lit.
    int front = 0, frontIndex = -1;
    for (size_t i = 0; i < views_.size(); ++i) {
        SceneObject* view = views_[i];
        if (view && view->ActiveSelf() && view->SiblingIndex() > frontIndex)
            front = static_cast<int>(i), frontIndex = view->SiblingIndex();
    }
    // `current` starts at -1, which no view index equals, so the first Update paints the tabs.
    if (front == current) return;
    current = front;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const bool on = static_cast<int>(i) == front;
        tabs[i]->sprite = on ? onSprite : offSprite;
        // There may be fewer labels than tabs; the extra tabs change only their sprite.
        if (i < labels.size()) labels[i]->color = on ? onColor : offColor;
    }
}

GROVANTA_REGISTER(TabLook) {
    r.Field("current", &TabLook::current);
    r.Field("viewParent", &TabLook::viewParent);
    r.Field("tabs", &TabLook::tabs);
    r.Field("labels", &TabLook::labels);
    r.Field("onSprite", &TabLook::onSprite);
    r.Field("offSprite", &TabLook::offSprite);
    r.Field("onColor", &TabLook::onColor);
    r.Field("offColor", &TabLook::offColor);
}

}  // namespace grovanta
