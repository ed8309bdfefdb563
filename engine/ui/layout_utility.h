#pragma once
// The sizes a node asks for, from the layout size providers on it (layout
// elements, layout groups). Without any provider a node asks for nothing:
// minimum, preferred and flexible sizes are all 0.
namespace engine {

class Node;

class LayoutUtility {
 public:
  static float GetMinSize(const Node& node, int axis);
  // At least the minimum size.
  static float GetPreferredSize(const Node& node, int axis);
  static float GetFlexibleSize(const Node& node, int axis);
  // Whether the node is left out of its parent's layout.
  static bool IgnoresLayout(const Node& node);
};

}  // namespace engine
