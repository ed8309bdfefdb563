#pragma once
// The vertical list of a tableau column: face-down cards show as thin strips,
// face-up cards as wider ones; a column that would run into the bottom bar
// compresses its spacing so it ends exactly at the bar.
#include <string>

#include "engine/ui/vertical_layout_group.h"

class Card;

class CardLayout : public engine::VerticalLayoutGroup {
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
  CardLayout();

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
  // Lays the column out now (the vertical and horizontal passes).
  void Rebuild();
  void Update() override;
  int LaidOutCount() const { return LayoutChildCount(); }

  // A frozen column keeps its cards where they are.
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  // The gap after a card depends on its face and on the compression.
  float SpacingAfter(const engine::Node& child, int index) const override;
};
