/*
 * Builds the flat list of resource paths for the art, each a folder prefix joined to a number or a
 * name. Numbered pictures come from the ranges in the header, named ones from the tables here or
 * from short lists inside ArtPaths. The tables are exported too, so a name added to one of them
 * joins the list without touching the loops.
 */
#include "platform/ArtPaths.h"

namespace grovanta::platform {

namespace art {

const char* const kIconNames[] = {"Leaf",   "Diamond",  "PotionBlue", "PotionRed", "PotionPurple", "Key",
                                  "Ticket", "GiftBox",  "Star",       "Lock",      "Roulette",     "Box",
                                  "Sound",  "SoundOff", "Settings",   "Close",     "Back",         "Framing",
                                  "Tree",   "Repeat",   "Alert",      "Video",     "Eraser",       "Trophy"};
// The header declares the arrays without a size, so sizeof works only here, where the initialiser
// completes the type. Other files must take the length from this count.
const int kIconCount = sizeof kIconNames / sizeof kIconNames[0];

const char* const kUiNames[] = {"ButtonGreen", "ButtonAmber", "ButtonGrey", "Panel",     "PanelDark",
                                "Bar",         "BarFill",     "Circle",     "Dim",       "Tab",
                                "TabOn",       "Shadow",      "Sky",        "Chip",      "Inset",
                                "Pill",        "Badge",       "Wheel",      "WheelArrow"};
const int kUiCount = sizeof kUiNames / sizeof kUiNames[0];

const char* const kEffectNames[] = {"LevelUp", "MergeBurst", "Leaf", "Rays"};
const int kEffectCount = sizeof kEffectNames / sizeof kEffectNames[0];

const char* const kBoxStackerNames[] = {"Box_0", "Box_1",  "Box_2", "Box_3", "Box_4", "Box_5", "Box_6",
                                        "Box_7", "Ground", "Sky",   "Cloud", "Hook",  "Scan",  "Hill"};
const int kBoxStackerCount = sizeof kBoxStackerNames / sizeof kBoxStackerNames[0];

}  // namespace art

std::vector<std::string> ArtPaths() {
    using namespace art;
    std::vector<std::string> paths;
    for (int level = 1; level <= kTreeLevels; ++level) paths.push_back("Tree/Tree_" + std::to_string(level));
    // Both ends belong to the range: 100 to 111 gives twelve paths, Special_100 to Special_111.
    // Trees likewise run from 1 to 60, while tiles and backgrounds count from 0 and stop before
    // their limit, so 13 tiles end at Tile_12.
    for (int n = kFirstSpecial; n <= kLastSpecial; ++n)
        paths.push_back("Special/Special_" + std::to_string(n));
    for (int k = 0; k < kSlidingTiles; ++k) paths.push_back("Image_A/Tile_" + std::to_string(k));
    for (const char* name : {"Cell", "Finger", "Choice"}) paths.push_back(std::string("Image_A/") + name);
    for (int n = 0; n < kStageBackgrounds; ++n) paths.push_back("Stage/BG_" + std::to_string(n));
    for (const char* name : {"Tile", "TileAlt", "TileGreen", "TileRed"})
        paths.push_back(std::string("Board/") + name);
    for (int i = 0; i < kIconCount; ++i) paths.push_back(std::string("Icon/") + kIconNames[i]);
    for (int i = 0; i < kUiCount; ++i) paths.push_back(std::string("UI/") + kUiNames[i]);
    for (int i = 0; i < kEffectCount; ++i) paths.push_back(std::string("FX/") + kEffectNames[i]);
    for (int i = 0; i < kBoxStackerCount; ++i)
        paths.push_back(std::string("BoxStacker/") + kBoxStackerNames[i]);
    return paths;
}

}  // namespace grovanta::platform
