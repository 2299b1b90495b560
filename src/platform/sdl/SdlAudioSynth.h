#pragma once

#include <string>
#include <vector>

namespace grovanta::platform {

// The game's sounds, made in code at start rather than shipped as files:
// mono samples in -1..1 at `sampleRate`.
//   "Music"  a gentle 20-second tune that loops without a seam
//   "Pop"    a soft, round pop (a merge)
//   "Chime"  a bright two-note bell (a draw result)
//   "Click"  a short, dry tick (a button)
//   "BoxStart", "BoxOver", "BoxLife"  the box stacker's rising, falling and bright jingles
//   "BoxDrop"  a short falling whistle (a box let go); "BoxThud" a box landing
struct SynthClip {
    std::string name;
    std::vector<float> samples;
};

std::vector<SynthClip> SynthesizeClips(int sampleRate);
// One clip by name; empty if there is no such clip.
std::vector<float> SynthesizeClip(const std::string& name, int sampleRate);
const std::vector<std::string>& SynthClipNames();

// The clip played `pitch` times faster (and higher), by linear interpolation.
std::vector<float> Repitch(const std::vector<float>& samples, float pitch);

}  // namespace grovanta::platform
