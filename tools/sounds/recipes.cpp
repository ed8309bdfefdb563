/*
 * Pairs each output file with a maker function and a peak level, and finishes a maker's raw signal
 * into the final sound. The table is built once, on first use, and handed out by reference. Render
 * sets the level last, so trimming and fading cannot shift the final peak.
 */
#include "recipes.h"

#include <algorithm>
#include <cmath>

namespace sounds {

const std::vector<Recipe>& AllRecipes() {
  static const std::vector<Recipe> table = [] {
    std::vector<Recipe> t = {
        {"audio_btn_click.mp3", MakeButtonClick, -8},
        {"audio_deal.mp3", MakeDeal, -5},
        {"audio_card_flip.mp3", MakeCardFlip, -5},
        {"audio_card_flip_over.mp3", MakeCardFlipOver, -5},
        {"audio_auto_collect.mp3", MakeAutoCollect, -7},
    };
    for (int step = 0; step < 10; ++step) {
      // File numbers run one ahead of the step: step 0 gives audio_card_collect_1.mp3. The lambda
      // copies step because it is called after the loop has ended.
      t.push_back({"audio_card_collect_" + std::to_string(step + 1) + ".mp3",
                   [step] { return MakeCollectNote(step); }, -10});
    }
    t.push_back({"audio_card_move_1.mp3", MakeCardMoveBack, -6});
    t.push_back({"audio_card_move_2.mp3", MakeRunDrop, -5});
    t.push_back({"audio_undo.mp3", MakeCardDrop, -6});
    t.push_back({"audio_card_shake.mp3", MakeShake, -12});
    t.push_back({"audio_game_win.mp3", MakeWin, -3});
    t.push_back({"audio_reward_scroll.mp3", MakeRewardScroll, -8});
    t.push_back({"audio_button_hint.mp3", MakeHintChime, -9});
    t.push_back({"audio_shuffle.mp3", MakeShuffle, -4});
    t.push_back({"audio_deal_open.mp3", MakeDealOpen, -5});
    return t;
  }();
  return table;
}

Signal Render(const Recipe& r) {
  Signal s = r.make();
  // Reverb and decays leave long near-silent tails; cut them at -70 dB.
  TrimTail(s, Peak(s) * DbToGain(-70), 0.005);
  const double length = static_cast<double>(s.size()) / kSampleRate;
  // The fade-out takes a quarter of the sound, up to 40 ms: 0.1 s gets 25 ms, 0.16 s or more gets
  // 40.
  FadeEdges(s, 0.001, std::min(0.04, 0.25 * length));
  // A few milliseconds of lead-in keep the encoder's pre-echo off the
  // first sample; nobody hears 6 ms of latency.
  Signal out = Silence(0.006);
  out.insert(out.end(), s.begin(), s.end());
  NormalisePeak(out, r.peakDb);
  return out;
}

}  // namespace sounds
