// Pitched sounds: the button click, collect notes, shake buzz, win fanfare,
// reward ticks and hint chime.
#include <array>
#include <cmath>

#include "recipes.h"
#include "voices.h"

namespace sounds {

namespace {

double Semitones(double fromA4) { return 440.0 * std::pow(2.0, fromA4 / 12.0); }

// Bright and round, like a small glass marimba bar.
Note Pling(double hz) {
  return {.hz = hz,
          .attack = 0.003,
          .decay = 0.2,
          .duration = 0.62,
          .partials = {{1.0, 1.0}, {2.0, 0.3, 1.7}, {3.0, 0.1, 2.6}, {4.2, 0.05, 3.5}}};
}

}  // namespace

double CollectNoteHz(int step) {
  // G major pentatonic from G4 to E6: each card on a foundation climbs
  // one step, never a dissonant interval between neighbours.
  static constexpr std::array<double, 10> kScale = {-2, 0, 2, 5, 7, 10, 12, 14, 17, 19};
  return Semitones(kScale.at(static_cast<std::size_t>(step)));
}

Signal MakeCollectNote(int step) {
  Rng rng(0xC0C0 + static_cast<std::uint64_t>(step));
  Signal s = AdditiveNote(Pling(CollectNoteHz(step)));
  // The card touching down under the note.
  MixInto(s, PaperSnap(rng, {.centreHz = 3000, .decay = 0.004, .bodyGain = 0.5}), 0.0, 0.18);
  Reverb(s, 0.18, 0.6, 0.35);
  return s;
}

Signal MakeButtonClick() {
  // A soft, short wooden "tock" with just a breath of noise on top.
  Rng rng(0xB7C11C00);
  Signal s = Thump(1250, 0.009, 0.35);
  MixInto(s, Thump(620, 0.012, 0.2), 0.0, 0.35);
  MixInto(s, PaperSnap(rng, {.centreHz = 4500, .decay = 0.0025, .bodyGain = 0.0}), 0.0, 0.12);
  LowPass(s, 6000);
  return s;
}

Signal MakeShake() {
  // A gentle buzz that wobbles with the card, falling slightly. Pitched
  // high enough for a phone speaker to carry it.
  const double length = 0.26;
  Signal s(SamplesFor(length), 0.0);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = 180.0 - 18.0 * t / length;
    phase += 2.0 * kPi * hz / kSampleRate;
    double wave = 0;
    for (int h = 1; h <= 12; ++h) wave += std::sin(h * phase) / std::pow(h, 1.4);
    const double tremolo = 0.6 + 0.4 * std::cos(2.0 * kPi * 17.0 * t);
    const double env = std::sin(kPi * std::min(1.0, t / length));
    s[i] = wave * tremolo * std::pow(env, 0.6);
  }
  LowPass(s, 1500, 0.6);
  LowPass(s, 3000, 0.6);
  return s;
}

Signal MakeWin() {
  // A quick rising brass arpeggio into a held major chord, with bells
  // running up the pentatonic scale over it.
  const double c5 = Semitones(3), e5 = Semitones(7), g5 = Semitones(10), c6 = Semitones(15);
  Signal s;
  const std::array<double, 3> run = {c5, e5, g5};
  for (std::size_t i = 0; i < run.size(); ++i) {
    MixInto(s, FmBrass({.hz = run[i], .duration = 0.2, .attack = 0.02, .release = 0.08, .index = 2.2}),
            0.11 * static_cast<double>(i), 0.5);
  }
  const double chordAt = 0.33;
  const std::array<double, 4> chord = {c5, e5, g5, c6};
  for (std::size_t i = 0; i < chord.size(); ++i) {
    MixInto(s, FmBrass({.hz = chord[i], .duration = 1.55, .attack = 0.035, .release = 0.7,
                        .index = 2.6, .vibratoHz = 5.2 + 0.3 * static_cast<double>(i)}),
            chordAt, i == 3 ? 0.45 : 0.35);
  }
  const std::array<double, 7> bells = {15, 17, 19, 22, 24, 27, 31};
  for (std::size_t i = 0; i < bells.size(); ++i) {
    MixInto(s, FmBell(Semitones(bells[i]), 0.7, 0.25, 3.5, 1.2), chordAt + 0.07 * static_cast<double>(i),
            0.22);
  }
  LowPass(s, 8000);
  Reverb(s, 0.25, 1.1, 0.45);
  return s;
}

Signal MakeRewardScroll() {
  // The reel's ratchet: quick ticks that spread out as it slows down.
  Rng rng(0x5C2011);
  Signal s;
  double t = 0.0, gap = 0.042;
  for (int tick = 0; t < 1.15; ++tick) {
    const double hz = tick % 2 == 0 ? 1900 : 1700;
    Signal click = Thump(hz, 0.004, 0.25);
    MixInto(click, PaperSnap(rng, {.centreHz = 3600, .decay = 0.002, .bodyGain = 0.2}), 0.0, 0.5);
    MixInto(s, click, t, t < 0.8 ? 1.0 : 1.0 - (t - 0.8));
    t += gap;
    gap *= 1.075;
  }
  LowPass(s, 7000);
  return s;
}

Signal MakeHintChime() {
  // Two soft bell notes a fifth apart, the second answering the first.
  const double a5 = Semitones(12), e6 = Semitones(19);
  Signal s;
  MixInto(s, FmBell(a5, 0.6, 0.22, 3.5, 1.1), 0.0, 0.7);
  MixInto(s, AdditiveNote({.hz = a5, .attack = 0.004, .decay = 0.25, .duration = 0.6}), 0.0, 0.3);
  MixInto(s, FmBell(e6, 0.6, 0.25, 3.5, 1.0), 0.11, 0.65);
  MixInto(s, AdditiveNote({.hz = e6, .attack = 0.004, .decay = 0.28, .duration = 0.6}), 0.11, 0.25);
  Reverb(s, 0.2, 0.6, 0.4);
  return s;
}

}  // namespace sounds
