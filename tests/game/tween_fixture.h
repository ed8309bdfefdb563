#pragma once
// A scene with the tween engine and one card-sized target, stepped at 60 fps.
// Tweens are started between frames, so their first step (taken at once) uses
// the duration of the frame before: after Run and Frames(n) a tween has taken
// n + 1 steps of kStep seconds.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "game/tween/tween_animator.h"

constexpr float kStep = 1.0f / 60;

struct TweenFixture : ::testing::Test {
  engine::Scene scene;
  TweenAnimator* tweens = scene.CreateNode("TweenAnimator")->AddComponent<TweenAnimator>();
  engine::Node* card = scene.CreateNode("Card");
  int completed = 0;
  int updated = 0;

  TweenFixture() {
    card->set_sizeDelta({100, 147});
    card->set_position({0, 0, 0});
    scene.Frame(kStep);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kStep);
  }
  TweenAnimator::Action Complete() {
    return [this] { ++completed; };
  }
  TweenAnimator::Action Update() {
    return [this] { ++updated; };
  }
};
