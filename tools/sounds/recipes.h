// The game's 24 sound effects: what each file is called and how it is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace sounds {

struct Recipe {
  std::string file;            // name under "Sounds/"
  std::function<Signal()> make;
  double peakDb;               // peak of the finished sound: how loud it sits among the others
};

// In the order of the sound manager's table.
const std::vector<Recipe>& AllRecipes();

// Renders a recipe and finishes it: trims silence, adds a short lead-in,
// fades both ends and sets the level.
Signal Render(const Recipe& r);

// Frequencies of the ten foundation-collect notes, lowest first.
double CollectNoteHz(int step);

// Card and paper sounds.
Signal MakeDeal();
Signal MakeCardFlip();
Signal MakeCardFlipOver();
Signal MakeAutoCollect();
Signal MakeCardMoveBack();
Signal MakeRunDrop();
Signal MakeCardDrop();
Signal MakeShuffle();
Signal MakeDealOpen();

// Pitched sounds.
Signal MakeButtonClick();
Signal MakeCollectNote(int step);
Signal MakeShake();
Signal MakeWin();
Signal MakeRewardScroll();
Signal MakeHintChime();

}  // namespace sounds
