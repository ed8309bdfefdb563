// Small signal-processing kit for the sound generator: mono buffers at
// 44.1 kHz, a seeded noise source, filters, envelopes and mixing helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

std::size_t SamplesFor(double seconds);
Signal Silence(double seconds);

// SplitMix64: tiny, fast and the same on every platform, so noise is
// identical from build to build.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();                  // [0, 1)
  double Range(double lo, double hi);
  double Bipolar() { return Range(-1.0, 1.0); }

 private:
  std::uint64_t state_;
};

// RBJ biquad; coefficients may be changed between samples for sweeps.
class Biquad {
 public:
  void SetLowPass(double hz, double q);
  void SetHighPass(double hz, double q);
  void SetBandPass(double hz, double q);  // unity gain at the centre
  double Process(double x);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void LowPass(Signal& s, double hz, double q = 0.707);
void HighPass(Signal& s, double hz, double q = 0.707);
void BandPass(Signal& s, double hz, double q);

// Attack-decay shape: a raised-cosine rise over `attack` seconds, then an
// exponential fall with time constant `decay`.
double AttackDecay(double t, double attack, double decay);

// Adds `src` × gain into `dst` starting at `at` seconds, growing `dst`.
void MixInto(Signal& dst, const Signal& src, double at, double gain = 1.0);

// Raised-cosine fades so the file neither starts nor ends with a step.
void FadeEdges(Signal& s, double fadeIn, double fadeOut);

// Drops trailing samples below `floor` (linear), keeping `keep` seconds of tail.
void TrimTail(Signal& s, double floor, double keep);

double Peak(const Signal& s);
double Rms(const Signal& s);
void Scale(Signal& s, double gain);
void NormalisePeak(Signal& s, double dbfs);

// A small Schroeder room: four combs into two all-passes. `wet` is the
// level of the tail mixed with the dry signal; the tail is appended.
void Reverb(Signal& s, double wet, double roomSeconds, double damping);

double DbToGain(double db);
double GainToDb(double gain);

}  // namespace sounds
