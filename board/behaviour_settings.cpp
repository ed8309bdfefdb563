/*
 * Answers sizing questions without needing an instance: the scale comes from the current scene,
 * and the card step is the given height plus CardLayout's spacing.
 */
#include "board/behaviour_settings.h"

#include "board/card_layout.h"
#include "engine/core/scene.h"

BehaviourSettings* BehaviourSettings::instance = nullptr;

void BehaviourSettings::Awake() { instance = this; }

void BehaviourSettings::OnDestroy() {
  if (instance == this) instance = nullptr;
}

float BehaviourSettings::GetScaleFactor() {
  engine::Scene* s = engine::Scene::Current();
  return s ? s->scaleFactor() : 1.f;
}

float BehaviourSettings::CalculateCardsOffset(float cardHeight) {
  return cardHeight + CardLayout::GetSpacing(true, nullptr);
}
