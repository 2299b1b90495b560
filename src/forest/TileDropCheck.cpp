/*
 * Keeps one tile's tree count and, while TileCheckbool is set, its green or red look. Enter and
 * leave reports from the iso layer serve as a cue to recount when a tree caused them; the tile map
 * can also push in a count through SetCount or ShowCount. Two or more trees after an entry mark
 * the drop as refused on the DragLink, and a leave that finds a nonzero count lifts that mark.
 */
#include "forest/TileDropCheck.h"

#include <cmath>

#include "forest/BoardLinks.h"
#include "forest/BoardModel.h"
#include "forest/TreeInfo.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::IsoObject;

namespace {

// The same test the iso layer uses for its triggers.
bool Overlap(const IsoObject& a, const IsoObject& b) {
    // The comparison is strict: two triggers of size 0.5 reach 0.5, so centres 0.4 apart on both
    // axes overlap and centres exactly 0.5 apart on one do not.
    float reach = (a.triggerSize + b.triggerSize) / 2;
    return std::fabs(a.isoX - b.isoX) < reach && std::fabs(a.isoY - b.isoY) < reach;
}

}  // namespace

IsoObject* TileDropCheck::Iso() const { return iso_ ? iso_ : Object().GetComponent<IsoObject>(); }

// Without an iso object the answer is 0, which looks like a real column, so TileMapCtrl's Checks
// tests Iso() as well.
int32_t TileDropCheck::TileX() const {
    IsoObject* iso = Iso();
    return iso ? board::NearestTile(iso->isoX, iso->isoY).x : 0;
}

int32_t TileDropCheck::TileY() const {
    IsoObject* iso = Iso();
    return iso ? board::NearestTile(iso->isoX, iso->isoY).y : 0;
}

void TileDropCheck::Awake() {
    iso_ = Object().GetComponent<IsoObject>();
    if (!TileObj) TileObj = Object().GetChild(0);
    if (!spr && TileObj) spr = TileObj->GetComponent<platform::SpriteRenderer>();
}

void TileDropCheck::ShowFree() {
    if (!spr) return;
    spr->color = kFreeColor;
    spr->sprite = kFreeSprite;
}

void TileDropCheck::ShowTaken() {
    if (!spr) return;
    spr->color = kTakenColor;
    spr->sprite = kTakenSprite;
}

void TileDropCheck::ResetTile() {
    colcount = 0;
    ShowFree();
}

// Counting what overlaps now, rather than adding one per report, keeps the
// count true however the iso layer orders its enter and leave reports.
void TileDropCheck::Recount() {
    IsoObject* self = Iso();
    if (!self) return;
    SetCount(CountTreesOn(*self));
}

// Can turn the tile red, but a count of 0 leaves the colour alone; ShowCount and the leave report
// turn it green.
void TileDropCheck::SetCount(int32_t n) {
    colcount = n;
    if (n > 0 && TileCheckbool) ShowTaken();
}

void TileDropCheck::ShowCount(int32_t n) {
    colcount = n;
    if (!TileCheckbool) return;
    if (n > 0)
        ShowTaken();
    else
        ShowFree();
}

int32_t TileDropCheck::CountTreesOn(IsoObject& self) {
    int32_t n = 0;
    for (IsoObject* o : self.GetEngine().Iso().Objects())
        if (o != &self && o->trigger && Overlap(self, *o) && TreeInfo::Of(&o->Object())) ++n;
    return n;
}

void TileDropCheck::OnIsoTriggerEnter(IsoObject& other) {
    if (!TreeInfo::Of(&other.Object())) return;
    if (TileCheckbool) {
        ShowTaken();
        if (TileObj) TileObj->SetActive(true);
    }
    Recount();
    // The arriving tree counts as one, so 2 means the tile is shared.
    if (colcount >= 2) {
        DragLink* drag = GetEngine().FindComponent<DragLink>();
        if (!drag) return;
        drag->SetDropRefused(true);
        // A tree that ended up on a taken tile after its release goes back.
        if (!drag->Holding()) drag->TileNotEdit();
    }
}

void TileDropCheck::OnIsoTriggerExit(IsoObject& other) {
    if (!TreeInfo::Of(&other.Object())) return;
    // With the count already at 0, say after ResetTile, the report changes neither the colour nor
    // the drop mark.
    if (colcount == 0) return;
    Recount();
    if (DragLink* drag = GetEngine().FindComponent<DragLink>()) drag->SetDropRefused(false);
    if (colcount == 0 && TileCheckbool) {
        ShowFree();
        if (TileObj) TileObj->SetActive(true);
    }
}

GROVANTA_REGISTER(TileDropCheck) {
    r.Field("TileObj", &TileDropCheck::TileObj);
    r.Field("spr", &TileDropCheck::spr);
    r.Field("TileCheckbool", &TileDropCheck::TileCheckbool);
    r.Field("colcount", &TileDropCheck::colcount);
    r.ReadOnly("TileX", &TileDropCheck::TileX);
    r.ReadOnly("TileY", &TileDropCheck::TileY);
}

}  // namespace grovanta
