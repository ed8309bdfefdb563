#pragma once
// Lets game code set a label by message ("SetText") without knowing which
// text element draws it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"

class TextBinding : public engine::Component {
 public:
  TextBinding() {
    OnMessageArg<std::string>("SetText", [this](std::string text) {
      if (auto* label = node()->GetComponent<engine::Text>()) label->text = std::move(text);
    });
  }
};
