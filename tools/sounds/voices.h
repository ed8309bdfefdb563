// The instruments the game's sounds are built from: paper noises for the
// cards and pitched voices for the chimes, notes and fanfare. Every voice
// comes out with a peak of 1, so recipes mix them by relative level.
#pragma once

#include <vector>

#include "dsp.h"

namespace sounds {

// A card edge snapping or landing: a burst of band-passed noise with a
// softer, darker body under it.
struct Snap {
  double centreHz = 3000;   // where the crisp part of the noise sits
  double q = 1.2;
  double attack = 0.0008;
  double decay = 0.012;     // time constant of the crisp part
  double bodyHz = 700;      // low-passed "thickness" of the card
  double bodyGain = 0.4;
  double bodyDecay = 0.02;
};
Signal PaperSnap(Rng& rng, const Snap& p);

// Air moving past a card: noise through a band-pass swept from `fromHz` to
// `toHz`, with a smooth rise and fall whose top is at `peakAt` (0..1).
struct Sweep {
  double duration = 0.2;
  double fromHz = 1000;
  double toHz = 3000;
  double q = 1.0;
  double peakAt = 0.5;
  double grain = 0.0;        // 0 smooth air, 1 papery flutter
};
Signal Swish(Rng& rng, const Sweep& p);

// A soft low knock: a sine whose pitch drops a little as it dies away.
Signal Thump(double hz, double decay, double drop = 0.3);

// One partial of an additive voice: frequency ratio, level, and how much
// faster than the fundamental it dies away.
struct Partial {
  double ratio;
  double gain;
  double decayScale = 1.0;
};

struct Note {
  double hz = 440;
  double attack = 0.004;
  double decay = 0.3;        // time constant of the fundamental
  double duration = 0.6;
  std::vector<Partial> partials{{1.0, 1.0}};
  double vibratoHz = 0;
  double vibratoDepth = 0;   // fraction of the frequency
};
Signal AdditiveNote(const Note& p);

// A warm brass-like note: FM with carrier and modulator in unison and a
// brightness that follows the loudness.
struct Brass {
  double hz = 440;
  double duration = 0.5;
  double attack = 0.03;
  double release = 0.15;
  double index = 2.5;
  double vibratoHz = 5.5;
  double vibratoDepth = 0.004;
};
Signal FmBrass(const Brass& p);

// A small bell: FM with an inharmonic modulator and a fading index.
Signal FmBell(double hz, double duration, double decay, double ratio = 3.5, double index = 1.6);

}  // namespace sounds
