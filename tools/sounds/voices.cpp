/*
 * Synthesises short mono sounds sample by sample, from filtered noise, decaying sines or frequency
 * modulation. Each voice sizes its buffer from its parameters, then multiplies a source by an
 * envelope computed from the sample's time or relative position. The noise voices draw from the
 * caller's generator and advance it, so the order of calls and draws shapes the result for a given
 * seed.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

double Time(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// Rises as sin² to 1 at `peakAt`, then falls as cos² to 0 at u = 1.
double Bump(double u, double peakAt) {
  // The strict comparisons also keep the divisions valid: a peakAt of 0 skips the rising branch,
  // and a peakAt of 1 never reaches the falling one. With peakAt 0.5, u = 0.25 gives sin²(π/4) =
  // 0.5.
  if (u <= 0 || u >= 1) return 0;
  if (u < peakAt) {
    const double s = std::sin(0.5 * kPi * u / peakAt);
    return s * s;
  }
  const double c = std::cos(0.5 * kPi * (u - peakAt) / (1 - peakAt));
  return c * c;
}

}  // namespace

Signal PaperSnap(Rng& rng, const Snap& p) {
  // After seven time constants an exponential is down to about 0.001, so the cut is hard to hear.
  // The slower of the two layers decides: the defaults give 0.0008 + 7 * 0.02 = 0.1408 s.
  const double length = p.attack + 7.0 * std::max(p.decay, p.bodyDecay);
  Signal out(SamplesFor(length), 0.0);
  Biquad crisp, body;
  crisp.SetBandPass(p.centreHz, p.q);
  body.SetLowPass(p.bodyHz, 0.9);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double c = crisp.Process(rng.Bipolar()) * AttackDecay(t, p.attack, p.decay);
    const double b = body.Process(rng.Bipolar()) * AttackDecay(t, p.attack * 2, p.bodyDecay);
    out[i] = c + p.bodyGain * b;
  }
  NormalisePeak(out, 0);
  return out;
}

Signal Swish(Rng& rng, const Sweep& p) {
  Signal out(SamplesFor(p.duration), 0.0);
  Biquad band, flutterFilter;
  flutterFilter.SetLowPass(90, 0.7);
  double pink = 0;
  const double n = static_cast<double>(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double u = static_cast<double>(i) / n;
    // The sweep is geometric, so equal times cover equal musical intervals: from 1000 to 4000 Hz
    // it passes 2000 halfway. Both frequencies must be above zero.
    band.SetBandPass(p.fromHz * std::pow(p.toHz / p.fromHz, u), p.q);
    // Half white, half gently low-passed: softer than pure white noise.
    const double w = rng.Bipolar();
    pink = 0.9 * pink + 0.1 * w;
    const double x = band.Process(0.5 * w + 1.5 * pink);
    // Slow noise below about 90 Hz, made positive and capped at 1, becomes a random gain. Grain
    // sets how far it applies: flutter 0.2 at grain 0.5 scales the sample by 0.6.
    const double flutter = std::min(1.0, 6.0 * std::abs(flutterFilter.Process(rng.Bipolar())));
    out[i] = x * Bump(u, p.peakAt) * (1.0 - p.grain + p.grain * flutter);
  }
  NormalisePeak(out, 0);
  return out;
}

Signal Thump(double hz, double decay, double drop) {
  Signal out(SamplesFor(7.0 * decay), 0.0);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    // The pitch starts at hz * (1 + drop) and settles towards hz: 1250 with drop 0.35 starts at
    // 1687.5. Because it changes, phase is summed step by step rather than computed from t.
    const double f = hz * (1.0 + drop * std::exp(-t / 0.012));
    phase += 2.0 * kPi * f / kSampleRate;
    out[i] = std::sin(phase) * AttackDecay(t, 0.0015, decay);
  }
  return out;
}

Signal AdditiveNote(const Note& p) {
  Signal out(SamplesFor(p.duration), 0.0);
  for (const Partial& part : p.partials) {
    // Skipping high partials keeps them well below half the sample rate, where they would fold
    // back as false tones. A ratio of 4.2 drops out once hz passes about 3810.
    if (p.hz * part.ratio > 16000) continue;
    const double decay = p.decay / part.decayScale;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = Time(i);
      const double vib = 1.0 + p.vibratoDepth * std::sin(2.0 * kPi * p.vibratoHz * t);
      phase += 2.0 * kPi * p.hz * part.ratio * vib / kSampleRate;
      out[i] += part.gain * std::sin(phase) * AttackDecay(t, p.attack, decay);
    }
  }
  // Let the note die away instead of stopping dead when time runs out.
  FadeEdges(out, 0, 0.35 * p.duration);
  NormalisePeak(out, 0);
  return out;
}

Signal FmBrass(const Brass& p) {
  Signal out(SamplesFor(p.duration), 0.0);
  double carrier = 0, modulator = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    // A quarter sine rises to full level, then the note sags to 0.85 over the next 0.3 s.
    double env = t < p.attack ? std::sin(0.5 * kPi * t / p.attack) : 1.0 - 0.15 * std::min(1.0, (t - p.attack) / 0.3);
    const double left = p.duration - t;
    // The release multiplies the level already reached, so it may overlap the attack in a short
    // note. Halfway through, the factor is sin(π/4), about 0.71.
    if (left < p.release) env *= std::sin(0.5 * kPi * std::max(0.0, left) / p.release);
    // Vibrato fades in so the attack stays clean.
    const double vibAmount = p.vibratoDepth * std::min(1.0, std::max(0.0, (t - 0.12) / 0.25));
    const double f = p.hz * (1.0 + vibAmount * std::sin(2.0 * kPi * p.vibratoHz * t));
    modulator += 2.0 * kPi * f / kSampleRate;
    carrier += 2.0 * kPi * f / kSampleRate;
    out[i] = env * std::sin(carrier + p.index * env * std::sin(modulator));
  }
  return out;
}

Signal FmBell(double hz, double duration, double decay, double ratio, double index) {
  Signal out(SamplesFor(duration), 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    // The modulation fades 2.5 times as fast as the loudness, so the strike is bright and the ring
    // ends nearly pure. With decay 0.25 its time constant is 0.1 s.
    const double mod = index * std::exp(-t / (0.4 * decay)) * std::sin(2.0 * kPi * hz * ratio * t);
    out[i] = AttackDecay(t, 0.002, decay) * std::sin(2.0 * kPi * hz * t + mod);
  }
  FadeEdges(out, 0, 0.35 * duration);
  return out;
}

}  // namespace sounds
