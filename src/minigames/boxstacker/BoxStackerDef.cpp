/*
 * Reads the box stacker's tuning from its data file table by table, checking each number against
 * its own range as it comes in. Get hands out one shared, read-only set, filled by Read at the
 * first call, so an edit to the data file takes effect only in a new run.
 */
#include "minigames/boxstacker/BoxStackerDef.h"

#include "platform/DataFile.h"

namespace grovanta {

namespace {

BoxStackerDef Read() {
    using platform::DataFile;
    const DataFile file = DataFile::LoadScene("boxstacker.toml");
    const toml::table& root = file.Table();
    BoxStackerDef d;
    auto number = [&](const toml::table& t, const char* key, double min, double max) {
        return static_cast<float>(file.Number(t, key, min, max));
    };
    const toml::table& world = file.Table(root, "world");
    // The half-view sizes divide by this, so the lower limit also keeps them finite; at 80 the
    // view is 9 metres wide, at 400 only 1.8.
    d.pixelsPerMetre = number(world, "pixelsPerMetre", 20, 400);
    d.gravity = number(world, "gravity", 0.5, 100);
    d.velocityIterations = file.Int(world, "velocityIterations", 1, 100);
    d.positionIterations = file.Int(world, "positionIterations", 1, 100);
    const toml::table& box = file.Table(root, "box");
    // The range alone is not enough: a width of 2 passes here, yet fails the check at the end when
    // the scale leaves a view 1.8 metres wide.
    d.boxWidth = number(box, "width", 0.1, 8);
    d.boxHeight = number(box, "height", 0.1, 8);
    d.boxDensity = number(box, "density", 0.01, 1000);
    d.boxFriction = number(box, "friction", 0, 10);
    d.boxRestitution = number(box, "restitution", 0, 1);
    d.boxAngularDamping = number(box, "angularDamping", 0, 100);
    // At least 1, since the box factory takes its running count modulo this number.
    d.boxColours = file.Int(box, "colours", 1, 8);
    const toml::table& ground = file.Table(root, "ground");
    d.groundWidth = number(ground, "width", 0.1, 100);
    d.groundHeight = number(ground, "height", 0.1, 100);
    d.groundFriction = number(ground, "friction", 0, 10);
    const toml::table& dropper = file.Table(root, "dropper");
    d.swingSpeed = number(dropper, "swingSpeed", 0.1, 100);
    d.dropperStartY = number(dropper, "startY", 1, 100);
    // Added to the dropper's height, so it is never positive: 8 and -1.2 put the scanner at 6.8.
    d.scannerOffset = number(dropper, "scannerOffset", -20, 0);
    d.scannerHeight = number(dropper, "scannerHeight", 0.01, 10);
    const toml::table& view = file.Table(root, "view");
    d.scrollSpeed = number(view, "scrollSpeed", 0.1, 100);
    d.cameraStartY = number(view, "cameraStartY", -100, 100);
    const toml::table& zones = file.Table(root, "zones");
    // The zone's top edge, kept below the ground's top at height 0; at -4 the zone, one metre
    // tall, spans -5 to -4.
    d.bottomZoneY = number(zones, "bottomY", -100, -0.5);
    d.sideZoneMargin = number(zones, "sideMargin", 0, 100);
    const toml::table& loading = file.Table(root, "loading");
    d.loadingSeconds = number(loading, "coolTime", 0.05, 0.5);
    // A box must fit between the swing's ends, or the dropper could never hold one on screen.
    if (d.boxWidth >= 2 * d.HalfViewWidth()) file.Fail(box, "\"width\" is wider than the screen");
    return d;
}

}  // namespace

const BoxStackerDef& BoxStackerDef::Get() {
    static const BoxStackerDef def = Read();
    return def;
}

}  // namespace grovanta
