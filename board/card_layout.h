#pragma once
// The vertical list of a tableau column: face-down cards show as thin strips,
// face-up cards as wider ones; a column that would run into the bottom bar
// compresses its spacing so it ends exactly at the bar.
#include <string>

#include "engine/core/component.h"

class Card;

class CardLayout : public engine::Component {
 public:
  static inline float faceSpacing = -100;
  static inline float backCardSpacing = -123.5f;
  static inline float faceSpacingToLong = -95;
  static inline float backCardSpacingToLong = -128.5f;
  static constexpr float kCardHeight = 147;

  bool freeze = false;
  int count = -1;
  bool toLong = false;
  float dynamicsFaceSpacing = faceSpacingToLong;
  float dynamicsBackSpacing = backCardSpacingToLong;
  float paddingTop = 0;
  // The list spacing of the column (what the extra drop target reads).
  float spacing = -100;

  static void SetSpacingMode(bool big);
  static void SetSpacing(float up, float down);
  static float GetSpacing(bool isFace, const Card* card);
  float CurrentSpacing(bool isFace) const;
  static float NormalSpacing(bool isFace);
  float NextVertical() const;

  // Compressed spacings for a column of n cards of which faceDown lie face
  // down, to fit length; false when the natural length already fits.
  struct Compression {
    bool toLong = false;
    float face = 0;
    float back = 0;
  };
  static Compression Compress(float naturalLength, int n, int faceDown, float length);

  void Relayout();
  // Places the children down the column (the vertical layout pass).
  void SetLayoutVertical();
  void Update() override;
  int LaidOutCount() const;
};
