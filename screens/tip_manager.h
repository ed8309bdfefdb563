#pragma once
// The one-line message strip: shows a short text, holds it, and fades it out.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

class TipManager : public engine::Component {
 public:
  static TipManager* instance;

  engine::WeakRef<engine::Text> messageText;
  float displayTime = 1;
  float fadeTime = 1;

  void Awake() override;
  void OnDestroy() override;
  void ShowMessage(const std::string& message);

 private:
  engine::Routine FadeMessage();
  engine::CanvasGroup* Group();
};
