#pragma once
// Layout rebuilds on demand. Most changes need nothing: the layout system
// rebuilds at the end of the frame. Code that must read the laid-out
// positions at once (a column placing a card it has just received) forces an
// immediate rebuild of a subtree.
#include <vector>

namespace engine {

class LayoutGroup;
class Node;

class LayoutRebuilder {
 public:
  // Rebuilds the active layout groups on the node and below it, now.
  static void ForceRebuildLayoutImmediate(Node* root);
  // Asks for a rebuild at the end of this frame (for changes the layout
  // system cannot see, such as a group's own spacing rule).
  static void MarkLayoutForRebuild(Node* node);
  // Runs the four passes over these groups, outer groups before inner ones
  // where sizes flow down and inner before outer where they sum up.
  static void Rebuild(const std::vector<LayoutGroup*>& groups);
};

}  // namespace engine
