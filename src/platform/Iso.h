#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta::platform {

// An object of the isometric layer: a position in tiles (iso X, iso Y, and a
// height) and a trigger footprint, a square of `triggerSize` tiles centred on
// the position. Its world position follows from the iso position.
class IsoObject : public Component {
  public:
    GROVANTA_COMPONENT(IsoObject)

    float isoX = 0, isoY = 0, isoZ = 0;
    float triggerSize = 0.5f;  // side of the trigger square, in tiles; 0: no trigger
    bool trigger = true;

    void SetIsoPosition(float x, float y);
    // Applies the iso position to the object's world position.
    void ApplyToTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// The iso layer: the projection from tiles to world units and the trigger
// pass that reports enter and leave between iso objects once per frame.
class IsoWorld {
  public:
    // World position of the centre of tile (x, y): the diamond's axes run
    // down-right (x) and down-left (y) from the origin.
    float tileWidth = 1.6f;   // world units, left to right corner of one tile
    float tileHeight = 0.8f;  // world units, top to bottom corner
    Vec2 origin{0, 3.6f};     // world position of tile (0, 0)

    Vec2 ToWorld(float isoX, float isoY) const;
    // The (fractional) tile under a world point.
    Vec2 FromWorld(Vec2 world) const;

    void Add(IsoObject* o);
    void Remove(IsoObject* o);
    // An iso object moved (SetIsoPosition), so the next pass compares again.
    void NoteMoved() { changed_ = true; }
    // Compares every pair of live triggers and reports the changes since the
    // last pass. `fieldSets` counts the fields set from outside the game's
    // code (Engine::Changes()), which may have moved or resized a trigger. A
    // pass after which nothing was added, removed, moved or set finds the
    // contacts it found before and reports nothing, so it is skipped.
    void Step(uint64_t fieldSets);
    const std::vector<IsoObject*>& Objects() const { return objects_; }

  private:
    // The object made first (lower Order()) first: contacts are told in an order
    // that is the same in every run, whatever addresses the objects got.
    using Contact = std::pair<IsoObject*, IsoObject*>;
    static bool Earlier(const Contact& a, const Contact& b);
    std::vector<IsoObject*> objects_;
    // Pairs touching after the last pass, kept sorted.
    std::vector<Contact> touching_;
    // Kept between passes so a frame allocates nothing.
    struct Trigger {
        float x, y, size;
        IsoObject* object;
    };
    std::vector<IsoObject*> order_;  // objects_ in the last pass's sweep order
    bool orderKnown_ = false;        // false once an object is added or removed
    bool changed_ = true;            // something moved, came or went since the last pass
    uint64_t fieldSets_ = 0;         // the fields set from outside at the last pass
    std::vector<Trigger> sweep_;
    std::vector<size_t> columnEnd_;  // for each trigger of the sweep, one past its column
    std::vector<Contact> now_, entered_, left_;
};

}  // namespace grovanta::platform
