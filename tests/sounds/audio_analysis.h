// Measurements on decoded sound: levels and the dominant pitch.
#pragma once

#include <cstddef>
#include <vector>

namespace sound_test {

struct Pcm {
  std::vector<float> samples;  // one channel, ±1 full scale
  int rate = 0;

  double Seconds() const { return static_cast<double>(samples.size()) / rate; }
  // Sample range [from, to) in seconds, clamped to the sound.
  std::vector<float> Window(double from, double to) const;
};

double PeakDb(const std::vector<float>& s);
double RmsDb(const std::vector<float>& s);

// Strongest frequency between loHz and hiHz in a Hann-windowed stretch,
// refined to a fraction of a hertz.
double DominantHz(const std::vector<float>& s, int rate, double loHz, double hiHz);

}  // namespace sound_test
