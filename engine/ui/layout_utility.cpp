/*
 * Works out the size a node wants on an axis by asking its enabled components that act as size
 * providers. One shared template picks the answer by priority, and the three size queries differ
 * only in the getter they hand it. The preferred size is then raised to the minimum.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_size_provider.h"

namespace engine {

namespace {
template <class Getter>
float LayoutProperty(const Node& node, Getter get) {
  float value = 0;
  int bestPriority = INT_MIN;
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    auto* provider = dynamic_cast<const LayoutSizeProvider*>(c.get());
    if (!provider) continue;
    int priority = provider->LayoutPriority();
    if (priority < bestPriority) continue;
    float v = get(*provider);
    // A negative size is no answer. It is skipped before bestPriority moves, so a lower priority
    // can still decide.
    if (v < 0) continue;
    if (priority > bestPriority) {
      value = v;
      bestPriority = priority;
    } else {
      // At equal priority the larger size wins: 20 and 30 give 30 in either component order.
      value = std::max(value, v);
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const Node& node, int axis) {
  return LayoutProperty(node, [axis](const LayoutSizeProvider& p) { return p.LayoutMinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const Node& node, int axis) {
  float preferred = LayoutProperty(node, [axis](const LayoutSizeProvider& p) { return p.LayoutPreferredSize(axis); });
  return std::max(GetMinSize(node, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const Node& node, int axis) {
  return LayoutProperty(node, [axis](const LayoutSizeProvider& p) { return p.LayoutFlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const Node& node) {
  for (const auto& c : node.components())
    if (auto* e = dynamic_cast<const LayoutElement*>(c.get()); e && e->enabled() && e->ignoreLayout) return true;
  return false;
}

}  // namespace engine
