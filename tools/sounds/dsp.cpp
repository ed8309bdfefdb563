/*
 * Implements the sample-level tools that sounds are built from: noise, filters, envelopes, mixing,
 * level measurement and reverb. Most work in place on a Signal, with times in seconds turned into
 * sample counts by SamplesFor. The whole-signal filters each start a fresh Biquad, so no state
 * passes from one call to the next. Reverb runs every sample through parallel combs, then two
 * all-passes in series, and lengthens the signal to hold the tail.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sounds {

std::size_t SamplesFor(double seconds) {
  // Negative times count as zero, and the rest round to the nearest sample: 0.018 s is 793.8, so
  // 794.
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

Signal Silence(double seconds) { return Signal(SamplesFor(seconds), 0.0); }

std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// never rounds up to 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Dividing by a0 here spares Process that term. The sample history is left alone, so a sweep can
  // change coefficients without restarting the filter.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::SetLowPass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kSampleRate;
  const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kSampleRate;
  const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double hz, double q) {
  const double w = 2.0 * kPi * hz / kSampleRate;
  const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older sample must move first, or both history slots would hold the newest one.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void LowPass(Signal& s, double hz, double q) {
  Biquad f;
  f.SetLowPass(hz, q);
  for (double& x : s) x = f.Process(x);
}

void HighPass(Signal& s, double hz, double q) {
  Biquad f;
  f.SetHighPass(hz, q);
  for (double& x : s) x = f.Process(x);
}

void BandPass(Signal& s, double hz, double q) {
  Biquad f;
  f.SetBandPass(hz, q);
  for (double& x : s) x = f.Process(x);
}

double AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  // Rises from 0 towards 1, where the exponential takes over without a step. With a zero attack
  // this line is skipped, so it never divides by zero.
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  return std::exp(-(t - attack) / decay);
}

void MixInto(Signal& dst, const Signal& src, double at, double gain) {
  const std::size_t start = SamplesFor(at);
  // Only ever grows `dst`: 1000 samples mixed in at 0.1 s start at 4410 and need a length of 5410.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void FadeEdges(Signal& s, double fadeIn, double fadeOut) {
  const std::size_t n = s.size();
  const std::size_t in = std::min(n, SamplesFor(fadeIn));
  const std::size_t out = std::min(n, SamplesFor(fadeOut));
  for (std::size_t i = 0; i < in; ++i) {
    s[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in));
  }
  for (std::size_t i = 0; i < out; ++i) {
    // Counts back from the end, so the very last sample is scaled to zero. Where the two fades
    // overlap in a short signal, both gains apply.
    s[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out));
  }
}

void TrimTail(Signal& s, double floor, double keep) {
  std::size_t last = s.size();
  while (last > 0 && std::abs(s[last - 1]) < floor) --last;
  // The minimum stops a long `keep` from lengthening the signal. If every sample is below the
  // floor, `last` is 0 and at most `keep` seconds remain.
  s.resize(std::min(s.size(), last + SamplesFor(keep)));
}

double Peak(const Signal& s) {
  double p = 0;
  for (double x : s) p = std::max(p, std::abs(x));
  return p;
}

double Rms(const Signal& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (double x : s) sum += x * x;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

void Scale(Signal& s, double gain) {
  for (double& x : s) x *= gain;
}

void NormalisePeak(Signal& s, double dbfs) {
  const double p = Peak(s);
  // A silent signal has no peak to divide by and stays as it is.
  if (p > 0) Scale(s, DbToGain(dbfs) / p);
}

namespace {

class Comb {
 public:
  Comb(std::size_t length, double feedback, double damping)
      : buf_(length, 0.0), feedback_(feedback), damping_(damping) {}
  double Process(double x) {
    const double y = buf_[pos_];
    // Smooths the delayed sample before feeding it back, so higher `damping` makes the high
    // frequencies die away sooner.
    store_ = y * (1 - damping_) + store_ * damping_;
    buf_[pos_] = x + store_ * feedback_;
    pos_ = (pos_ + 1) % buf_.size();
    return y;
  }

 private:
  std::vector<double> buf_;
  double feedback_, damping_, store_ = 0;
  std::size_t pos_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t length) : buf_(length, 0.0) {}
  double Process(double x) {
    const double b = buf_[pos_];
    buf_[pos_] = x + b * 0.5;
    pos_ = (pos_ + 1) % buf_.size();
    return b - x;
  }

 private:
  std::vector<double> buf_;
  std::size_t pos_ = 0;
};

}  // namespace

void Reverb(Signal& s, double wet, double roomSeconds, double damping) {
  // Mutually prime delays (in samples at 44.1 kHz) keep the tail smooth.
  constexpr std::array<std::size_t, 4> kCombs = {1116, 1188, 1277, 1356};
  // Feedback chosen so the tail falls by 60 dB in about roomSeconds.
  std::vector<Comb> combs;
  for (std::size_t len : kCombs) {
    // A longer comb repeats less often, so it loses more on each pass and all four fade together.
    // For 1116 samples and 0.5 s the exponent is -3348 / 22050, giving a feedback of about 0.705.
    const double fb = std::pow(10.0, -3.0 * static_cast<double>(len) / (roomSeconds * kSampleRate));
    combs.emplace_back(len, fb, damping);
  }
  AllPass ap1(556), ap2(441);
  const std::size_t dry = s.size();
  s.resize(dry + SamplesFor(roomSeconds), 0.0);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Past the original end the combs are fed silence, and what they still hold rings out as the
    // tail.
    const double in = i < dry ? s[i] : 0.0;
    double acc = 0;
    for (Comb& c : combs) acc += c.Process(in);
    const double tail = ap2.Process(ap1.Process(acc * 0.25));
    s[i] = in + wet * tail;
  }
}

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Silence has no logarithm, so zero gain reports a fixed -200 dB.
double GainToDb(double gain) { return gain > 0 ? 20.0 * std::log10(gain) : -200.0; }

}  // namespace sounds
