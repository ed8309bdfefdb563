/*
 * Measures sound levels in decibels and finds the strongest pitch in a stretch of samples.
 * Pcm::Window cuts a stretch out by time, and the result can go to PeakDb, RmsDb or DominantHz,
 * none of which keeps any state. Silence and empty input give -200 dB instead of minus infinity.
 */
#include "audio_analysis.h"

#include <algorithm>
#include <cmath>

namespace sound_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

double ToDb(double gain) { return gain > 0 ? 20.0 * std::log10(gain) : -200.0; }

// Power of one frequency in the windowed signal (Goertzel).
double PowerAt(const std::vector<double>& x, int rate, double hz) {
  const double coeff = 2.0 * std::cos(2.0 * kPi * hz / rate);
  double s1 = 0, s2 = 0;
  for (double v : x) {
    const double s0 = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The power is not divided by the length of x, so compare it only between frequencies measured
  // on the same samples.
  return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

}  // namespace

std::vector<float> Pcm::Window(double from, double to) const {
  const auto clampIndex = [&](double t) {
    // A negative time becomes 0 before the cast and one past the end becomes size(). The caller
    // must keep from at or below to, or the two iterators would be reversed.
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, t) * rate), 0, samples.size());
  };
  return {samples.begin() + static_cast<std::ptrdiff_t>(clampIndex(from)),
          samples.begin() + static_cast<std::ptrdiff_t>(clampIndex(to))};
}

double PeakDb(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return ToDb(p);
}

double RmsDb(const std::vector<float>& s) {
  if (s.empty()) return -200.0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return ToDb(std::sqrt(sum / static_cast<double>(s.size())));
}

double DominantHz(const std::vector<float>& s, int rate, double loHz, double hiHz) {
  std::vector<double> x(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(s.size()));
    x[i] = w * s[i];
  }
  // A coarse scan in 2 Hz steps, then a finer one around the best.
  double best = loHz, bestPower = -1;
  for (double hz = loHz; hz <= hiHz; hz += 2.0) {
    const double p = PowerAt(x, rate, hz);
    // Starting from -1 lets even silence, with power 0, settle on loHz; on a tie the lower
    // frequency stays.
    if (p > bestPower) bestPower = p, best = hz;
  }
  const double centre = best;
  for (double hz = centre - 2.0; hz <= centre + 2.0; hz += 0.1) {
    const double p = PowerAt(x, rate, hz);
    if (p > bestPower) bestPower = p, best = hz;
  }
  return best;
}

}  // namespace sound_test
