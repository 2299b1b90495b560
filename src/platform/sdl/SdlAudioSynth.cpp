#include "platform/sdl/SdlAudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace grovanta::platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A deterministic noise source, so every start sounds the same.
class Noise {
  public:
    float Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state_ >> 40) & 0xFFFFFF) / 8388607.5f - 1.f;
    }

  private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Adds into a looping buffer: a note's tail that runs past the end comes in
// again at the beginning, so the loop has no seam.
struct LoopBuffer {
    std::vector<float> s;
    void Add(size_t i, float v) { s[i < s.size() ? i : i % s.size()] += v; }
};

// A sine by rotation and a decay by repeated multiplication: a few
// multiplications a sample instead of a sin() and an exp(), so the whole
// tune is made in a few milliseconds at start.
class Sine {
  public:
    Sine(double hz, int sr) : stepC_(std::cos(kTwoPi * hz / sr)), stepS_(std::sin(kTwoPi * hz / sr)) {}
    double Next() {
        double v = s_;
        double c = c_ * stepC_ - s_ * stepS_;
        s_ = s_ * stepC_ + c_ * stepS_;
        c_ = c;
        return v;
    }

  private:
    double c_ = 1, s_ = 0;
    double stepC_, stepS_;
};

class Decay {
  public:
    Decay(double seconds, int sr) : step_(std::exp(-1.0 / (seconds * sr))) {}
    double Next() {
        double v = level_;
        level_ *= step_;
        return v;
    }

  private:
    double level_ = 1, step_;
};

// A plucked, bell-like note: a few harmonics under a quick attack and a long decay.
void Pluck(LoopBuffer& b, int sr, double start, int note, float amp) {
    const double f = MidiHz(note);
    const size_t n = static_cast<size_t>(1.4 * sr);
    const size_t at = static_cast<size_t>(start * sr);
    Sine h1(f, sr), h2(2 * f, sr), h3(3 * f, sr);
    Decay body(0.32, sr), bright(0.12, sr), sparkle(0.06, sr);
    const double attack = 0.006 * sr;
    for (size_t i = 0; i < n; ++i) {
        double env = std::min(1.0, i / attack) * body.Next();
        double v = h1.Next() + 0.35 * h2.Next() * bright.Next() + 0.12 * h3.Next() * sparkle.Next();
        b.Add(at + i, static_cast<float>(amp * env * v));
    }
}

// A round bass note.
void Bass(LoopBuffer& b, int sr, double start, int note, float amp) {
    const double f = MidiHz(note);
    const size_t n = static_cast<size_t>(1.3 * sr);
    const size_t at = static_cast<size_t>(start * sr);
    Sine h1(f, sr), h2(2 * f, sr);
    Decay decay(0.45, sr);
    const double attack = 0.012 * sr;
    for (size_t i = 0; i < n; ++i) {
        double env = std::min(1.0, i / attack) * decay.Next();
        b.Add(at + i, static_cast<float>(amp * env * (h1.Next() + 0.3 * h2.Next())));
    }
}

// A soft held chord tone: two slightly detuned sines that swell in and fade out.
void Pad(LoopBuffer& b, int sr, double start, double length, int note, float amp) {
    const double f = MidiHz(note);
    const double release = 0.7;
    const size_t n = static_cast<size_t>((length + release) * sr);
    const size_t at = static_cast<size_t>(start * sr);
    Sine low(f - 0.7, sr), high(f + 0.7, sr);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / sr;
        double env = std::min(1.0, t / 0.45);
        if (t > length) env *= std::max(0.0, 1 - (t - length) / release);
        b.Add(at + i, static_cast<float>(amp * env * (low.Next() + high.Next())));
    }
}

// A faint shaker on the off-beats: a short burst of brightened noise.
void Shaker(LoopBuffer& b, int sr, double start, float amp, Noise& noise) {
    const size_t n = static_cast<size_t>(0.05 * sr);
    const size_t at = static_cast<size_t>(start * sr);
    Decay decay(0.012, sr);
    float last = 0;
    for (size_t i = 0; i < n; ++i) {
        float x = noise.Next();
        float hp = x - last;  // differencing takes the rumble out
        last = x;
        b.Add(at + i, static_cast<float>(amp * decay.Next() * hp));
    }
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

// The last few milliseconds of a one-shot fade to nothing, so it never ends in a click.
void FadeTail(std::vector<float>& s, int sr) {
    const size_t n = std::min(s.size(), static_cast<size_t>(0.005 * sr));
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / n;
}

std::vector<float> Music(int sr) {
    constexpr double kBeat = 60.0 / 96;  // 96 beats a minute: unhurried, for an idle game
    constexpr int kBars = 8;
    LoopBuffer b{std::vector<float>(static_cast<size_t>(kBars * 4 * kBeat * sr), 0.f)};
    // I - vi - IV - V twice: roots, then the chord tones of the pad.
    const int roots[kBars] = {48, 45, 41, 43, 48, 45, 41, 43};
    const int chords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62},
                                  {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}};
    // The tune in eighths, -1 a rest; mostly the pentatonic scale, so it stays sunny.
    const int melody[kBars][8] = {
        {67, -1, 64, 67, 72, -1, 69, 67}, {69, -1, 64, -1, 60, 62, 64, -1}, {69, 72, 69, 67, 65, -1, 64, -1},
        {67, -1, 62, 64, 67, -1, -1, -1}, {72, -1, 76, 74, 72, -1, 67, -1}, {69, 72, 76, -1, 74, 72, 69, -1},
        {65, 69, 72, -1, 69, -1, 67, -1}, {71, -1, 74, -1, 67, -1, -1, -1},
    };
    Noise noise;
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * 4 * kBeat;
        Bass(b, sr, t0, roots[bar], 0.24f);
        Bass(b, sr, t0 + 2 * kBeat, roots[bar], 0.18f);
        for (int note : chords[bar]) Pad(b, sr, t0, 4 * kBeat - 0.3, note, 0.035f);
        for (int e = 0; e < 8; ++e) {
            if (melody[bar][e] >= 0) Pluck(b, sr, t0 + e * kBeat / 2, melody[bar][e], 0.2f);
            if (e % 2 == 1) Shaker(b, sr, t0 + e * kBeat / 2, 0.05f, noise);
        }
    }
    Normalize(b.s, 0.55f);
    return std::move(b.s);
}

std::vector<float> Pop(int sr) {
    std::vector<float> s(static_cast<size_t>(0.16 * sr));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / sr;
        // A quick downward sweep is what makes it a "pop" and not a beep.
        double f = 170 + 380 * std::exp(-t / 0.022);
        phase += kTwoPi * f / sr;
        double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.038);
        s[i] = static_cast<float>(env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
    Normalize(s, 0.8f);
    FadeTail(s, sr);
    return s;
}

std::vector<float> Chime(int sr) {
    std::vector<float> s(static_cast<size_t>(1.4 * sr), 0.f);
    // Two bell strokes a fifth apart, the second just after the first.
    const struct { double start, hz; } strokes[] = {{0.0, 880.0}, {0.09, 1318.5}};
    const struct {
        double ratio, amp, decay;
    } partials[] = {{1.0, 1.0, 0.5}, {2.0, 0.4, 0.3}, {3.0, 0.18, 0.18}, {4.16, 0.1, 0.1}};
    for (auto stroke : strokes) {
        const size_t at = static_cast<size_t>(stroke.start * sr);
        const double attack = 0.003 * sr;
        for (auto p : partials) {
            Sine tone(stroke.hz * p.ratio, sr);
            Decay decay(p.decay, sr);
            for (size_t i = at; i < s.size(); ++i)
                s[i] +=
                    static_cast<float>(std::min(1.0, (i - at) / attack) * p.amp * decay.Next() * tone.Next());
        }
    }
    Normalize(s, 0.6f);
    FadeTail(s, sr);
    return s;
}

std::vector<float> Click(int sr) {
    std::vector<float> s(static_cast<size_t>(0.035 * sr));
    Noise noise;
    float last = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / sr;
        float x = noise.Next();
        float hp = x - last;
        last = x;
        double tone = std::sin(kTwoPi * 1900 * t) * std::exp(-t / 0.005);
        s[i] = static_cast<float>(0.7 * tone + 0.35 * hp * std::exp(-t / 0.002));
    }
    Normalize(s, 0.5f);
    FadeTail(s, sr);
    return s;
}

// Notes one after another, each a sine with a quick decay: the box stacker's jingles.
std::vector<float> Notes(int sr, std::initializer_list<int> notes, double step, double ring) {
    std::vector<float> s(static_cast<size_t>((step * notes.size() + ring * 3) * sr));
    size_t k = 0;
    for (int note : notes) {
        const size_t start = static_cast<size_t>(k++ * step * sr);
        Sine tone(MidiHz(note), sr), over(MidiHz(note + 12), sr);
        Decay decay(ring, sr);
        for (size_t i = start; i < s.size(); ++i)
            s[i] += static_cast<float>((tone.Next() + 0.3 * over.Next()) * decay.Next());
    }
    Normalize(s, 0.55f);
    FadeTail(s, sr);
    return s;
}

// A box landing: a low knock with a puff of noise, the thud of cardboard.
std::vector<float> Thud(int sr) {
    std::vector<float> s(static_cast<size_t>(0.18 * sr));
    Noise noise;
    double low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const double hz = 120 - 50 * t / 0.18;
        low += (noise.Next() - low) * 0.08;
        s[i] = static_cast<float>(std::sin(kTwoPi * hz * t) * std::exp(-t / 0.045) +
                                  1.5 * low * std::exp(-t / 0.02));
    }
    Normalize(s, 0.7f);
    FadeTail(s, sr);
    return s;
}

// A box let go: a short falling whistle.
std::vector<float> Whoosh(int sr) {
    std::vector<float> s(static_cast<size_t>(0.14 * sr));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        phase += kTwoPi * (900 - 2500 * t) / sr;
        s[i] = static_cast<float>(std::sin(phase) * std::sin(3.14159265 * t / 0.14));
    }
    Normalize(s, 0.35f);
    FadeTail(s, sr);
    return s;
}

}  // namespace

const std::vector<std::string>& SynthClipNames() {
    static const std::vector<std::string> names = {"Music",   "Pop",     "Chime",   "Click",  "BoxStart",
                                                   "BoxDrop", "BoxThud", "BoxOver", "BoxLife"};
    return names;
}

std::vector<float> SynthesizeClip(const std::string& name, int sampleRate) {
    if (name == "Music") return Music(sampleRate);
    if (name == "Pop") return Pop(sampleRate);
    if (name == "Chime") return Chime(sampleRate);
    if (name == "Click") return Click(sampleRate);
    if (name == "BoxStart") return Notes(sampleRate, {72, 76, 79}, 0.09, 0.12);
    if (name == "BoxDrop") return Whoosh(sampleRate);
    if (name == "BoxThud") return Thud(sampleRate);
    if (name == "BoxOver") return Notes(sampleRate, {67, 63, 60}, 0.16, 0.2);
    if (name == "BoxLife") return Notes(sampleRate, {72, 79, 84}, 0.07, 0.1);
    return {};
}

std::vector<SynthClip> SynthesizeClips(int sampleRate) {
    std::vector<SynthClip> clips;
    for (const std::string& name : SynthClipNames())
        clips.push_back({name, SynthesizeClip(name, sampleRate)});
    return clips;
}

std::vector<float> Repitch(const std::vector<float>& samples, float pitch) {
    if (samples.empty() || !(pitch > 0)) return samples;
    const size_t n = static_cast<size_t>(std::floor((samples.size() - 1) / static_cast<double>(pitch))) + 1;
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double x = i * static_cast<double>(pitch);
        size_t k = static_cast<size_t>(x);
        double frac = x - k;
        float a = samples[std::min(k, samples.size() - 1)];
        float b = samples[std::min(k + 1, samples.size() - 1)];
        out[i] = static_cast<float>(a + (b - a) * frac);
    }
    return out;
}

}  // namespace grovanta::platform
