#include "board/board_templates.h"

#include "board/card.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"

namespace {

engine::Node* MakeRaycastHelper(engine::Node* parent) {
  engine::Node* n = parent ? parent->AddChild(BoardTemplates::kRaycastHelper)
                           : engine::Scene::Current()->CreateNode(BoardTemplates::kRaycastHelper);
  n->set_tag(BoardTemplates::kRaycastHelper);
  n->set_sizeDelta({100, 147});
  // Invisible, but it takes pointer hits.
  auto* image = n->AddComponent<engine::Image>();
  image->color = engine::Color::Clear();
  // It lies over the pile's cards; the column's layout leaves it where it is.
  n->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  return n;
}

const bool kRegistered = (BoardTemplates::Register(), true);

}  // namespace

void BoardTemplates::Register() {
  (void)kRegistered;
  engine::Resources::RegisterTemplate(kCard, [](engine::Node* parent) {
    return Card::CreateCardNode(parent)->node();
  });
  engine::Resources::RegisterTemplate(kRaycastHelper, MakeRaycastHelper);
}
