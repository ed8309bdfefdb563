// Paper sounds: cards flicked, turned, slid, dropped and riffled. Each
// recipe has its own fixed seed so its noise never changes between builds.
#include <cmath>

#include "recipes.h"
#include "voices.h"

namespace sounds {

namespace {

// A card leaving the hand and turning: a short rising swish ending in the
// crisp snap of the card face meeting the air.
Signal Flick(Rng& rng, double snapHz, double swishLength) {
  Signal s;
  MixInto(s, Swish(rng, {.duration = swishLength, .fromHz = 1200, .toHz = snapHz * 1.1,
                         .q = 0.9, .peakAt = 0.75, .grain = 0.35}),
          0.0, 0.35);
  MixInto(s, PaperSnap(rng, {.centreHz = snapHz, .q = 1.1, .decay = 0.006, .bodyHz = 900,
                             .bodyGain = 0.45, .bodyDecay = 0.012}),
          swishLength * 0.85, 1.0);
  return s;
}

// A card landing flat on the felt.
Signal Landing(Rng& rng, double centreHz, double weight) {
  Signal s;
  MixInto(s, PaperSnap(rng, {.centreHz = centreHz, .q = 0.9, .decay = 0.008, .bodyHz = 650,
                             .bodyGain = 0.5 + 0.5 * weight, .bodyDecay = 0.02 + 0.01 * weight}),
          0.0, 1.0);
  MixInto(s, Thump(170 + 60 * (1 - weight), 0.018), 0.0, 0.25 + 0.2 * weight);
  return s;
}

}  // namespace

Signal MakeCardFlipOver() {
  Rng rng(0xF11F0003);
  Signal s = Flick(rng, 3300, 0.07);
  MixInto(s, Thump(240, 0.012), 0.065, 0.15);
  return s;
}

Signal MakeCardFlip() {
  // The whole waste turned back onto the stock: a heavier, falling swish
  // and a thicker landing.
  Rng rng(0xF11F0002);
  Signal s;
  MixInto(s, Swish(rng, {.duration = 0.17, .fromHz = 3600, .toHz = 1300, .q = 0.8,
                         .peakAt = 0.45, .grain = 0.5}),
          0.0, 0.55);
  MixInto(s, Landing(rng, 2300, 1.0), 0.15, 1.0);
  MixInto(s, PaperSnap(rng, {.centreHz = 2800, .decay = 0.005, .bodyGain = 0.3}), 0.168, 0.4);
  return s;
}

Signal MakeDeal() {
  // Twenty-eight cards leave the stock about one per frame: a quick, even
  // patter of flicks over a thin bed of air.
  Rng rng(0xDEA10001);
  Signal s;
  MixInto(s, Swish(rng, {.duration = 0.55, .fromHz = 1500, .toHz = 2600, .q = 0.7,
                         .peakAt = 0.3, .grain = 0.6}),
          0.0, 0.18);
  double t = 0.005;
  for (int card = 0; card < 18; ++card) {
    const double level = 0.65 + 0.35 * rng.Uniform();
    const double fade = card < 14 ? 1.0 : 1.0 - 0.15 * (card - 13);
    MixInto(s, Flick(rng, rng.Range(2600, 4200), rng.Range(0.022, 0.032)), t, level * fade);
    t += rng.Range(0.026, 0.034);
  }
  return s;
}

Signal MakeDealOpen() {
  // The seven column tops turn over one after another, 1/15 s apart,
  // each a shade brighter than the last.
  Rng rng(0xDEA10023);
  Signal s;
  for (int column = 0; column < 7; ++column) {
    const double hz = 2600 * std::pow(1.07, column);
    MixInto(s, Flick(rng, hz, 0.04), 0.0666 * column, 1.0 - 0.05 * column);
  }
  return s;
}

Signal MakeAutoCollect() {
  // A broad swish that sweeps up and away, with a thinner layer of air
  // above it.
  Rng rng(0xC011EC70);
  Signal s;
  MixInto(s, Swish(rng, {.duration = 0.5, .fromHz = 450, .toHz = 4200, .q = 1.3,
                         .peakAt = 0.55, .grain = 0.1}),
          0.0, 1.0);
  MixInto(s, Swish(rng, {.duration = 0.42, .fromHz = 1800, .toHz = 9000, .q = 1.6,
                         .peakAt = 0.6, .grain = 0.0}),
          0.05, 0.35);
  LowPass(s, 9000);
  Reverb(s, 0.12, 0.5, 0.4);
  return s;
}

Signal MakeCardMoveBack() {
  // Undo: the card slides back to where it came from and settles.
  Rng rng(0x0DD00015);
  Signal s;
  MixInto(s, Swish(rng, {.duration = 0.14, .fromHz = 3200, .toHz = 1500, .q = 0.9,
                         .peakAt = 0.4, .grain = 0.45}),
          0.0, 0.6);
  MixInto(s, Landing(rng, 2600, 0.3), 0.12, 0.8);
  return s;
}

Signal MakeRunDrop() {
  // A run lands on a column: the cards of the run touch down a few
  // milliseconds apart, the first one heaviest.
  Rng rng(0x0DD00016);
  Signal s;
  MixInto(s, Swish(rng, {.duration = 0.05, .fromHz = 1500, .toHz = 2800, .q = 0.9,
                         .peakAt = 0.8, .grain = 0.3}),
          0.0, 0.3);
  const double gains[] = {1.0, 0.65, 0.45};
  for (int i = 0; i < 3; ++i) {
    MixInto(s, Landing(rng, 2200 + 400 * i, 1.0 - 0.3 * i), 0.045 + 0.021 * i, gains[i]);
  }
  return s;
}

Signal MakeCardDrop() {
  // One card placed on a column: a soft tap.
  Rng rng(0x0DD00017);
  Signal s = Landing(rng, 2400, 0.6);
  MixInto(s, PaperSnap(rng, {.centreHz = 4200, .decay = 0.002, .bodyGain = 0.0}), 0.0, 0.2);
  return s;
}

Signal MakeShuffle() {
  // A riffle shuffle: two halves flap together in a fast, swelling burr,
  // then the deck is pushed square with a soft knock.
  Rng rng(0x5F1FF1E0);
  Signal s;
  const double riffleEnd = 0.62;
  MixInto(s, Swish(rng, {.duration = riffleEnd, .fromHz = 2200, .toHz = 3400, .q = 0.7,
                         .peakAt = 0.35, .grain = 0.8}),
          0.01, 0.3);
  for (double t = 0.01; t < riffleEnd; t += rng.Range(0.010, 0.015)) {
    const double u = t / riffleEnd;
    const double swell = std::sin(kPi * std::pow(u, 0.7));
    MixInto(s, PaperSnap(rng, {.centreHz = rng.Range(3000, 5200), .q = 1.3, .decay = 0.004,
                               .bodyHz = 1100, .bodyGain = 0.3, .bodyDecay = 0.006}),
            t, (0.35 + 0.65 * swell) * rng.Range(0.6, 1.0));
  }
  MixInto(s, Swish(rng, {.duration = 0.16, .fromHz = 3000, .toHz = 900, .q = 0.8,
                         .peakAt = 0.3, .grain = 0.4}),
          riffleEnd + 0.05, 0.4);
  MixInto(s, Landing(rng, 1900, 1.0), riffleEnd + 0.2, 0.9);
  MixInto(s, Landing(rng, 2300, 0.5), riffleEnd + 0.27, 0.45);
  return s;
}

}  // namespace sounds
