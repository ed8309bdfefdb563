#pragma once
// A node of the scene tree: name, tag, activation, ordered children (the last
// child draws on top), components, and a rectangle transform as UI layout
// systems have it (anchors, pivot, anchored position, size, scale, rotation).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class Scene;

class Node : public Object {
 public:
  ~Node() override;

  // Identity.
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  Scene* scene() const { return scene_; }

  // Activation. activeInHierarchy is true when this node and all its parents are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool isDestroyed() const { return pendingDestroy_; }

  // Tree.
  Node* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int index) const;
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Creates a child node at the end of the child list (on top).
  Node* AddChild(std::string name);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Moves this node under newParent as its last child. With worldPositionStays the
  // node keeps its place on screen (its local position, rotation and scale are
  // recomputed); without, it keeps its local values.
  void SetParent(Node* newParent, bool worldPositionStays = true);
  bool IsChildOf(const Node* ancestor) const;

  // Lookups. Find takes a name or a path "A/B/C" below this node; FindDescendant
  // searches the whole subtree depth first.
  Node* Find(const std::string& nameOrPath) const;
  Node* FindDescendant(const std::string& name) const;
  void FindAllByTag(const std::string& tag, std::vector<Node*>& out) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Messages by operation name. Only nodes active in the hierarchy receive them;
  // a node without a handler for the name ignores it. Returns how many handlers ran.
  int SendMessage(const std::string& op, const std::any& arg = {});
  int BroadcastMessage(const std::string& op, const std::any& arg = {});

  // Destroys the node and its subtree at the end of the current frame.
  void Destroy();

  // ---- Rectangle transform -------------------------------------------------
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void set_anchorMin(Vec2 v) { anchorMin_ = v; MarkLayoutDirty(); }
  void set_anchorMax(Vec2 v) { anchorMax_ = v; MarkLayoutDirty(); }
  void set_anchors(Vec2 mn, Vec2 mx) { anchorMin_ = mn; anchorMax_ = mx; MarkLayoutDirty(); }
  void set_pivot(Vec2 v) { pivot_ = v; MarkLayoutDirty(); }
  void set_anchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    TouchTransforms();
  }
  void set_sizeDelta(Vec2 v) { sizeDelta_ = v; MarkLayoutDirty(); }
  // Stretch to fill the parent, with insets (left, bottom, right, top).
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Fixed size, anchored at one point of the parent (anchor min = max = anchor).
  void Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size);

  // The node's rectangle in its own space (pivot at the origin).
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
  void SetSize(Vec2 size);  // keeps anchors, changes sizeDelta so the rect has this size

  // Local position: the pivot's place in the parent's space (parent pivot at the origin).
  Vec3 localPosition() const;
  void set_localPosition(Vec3 p);
  Vec3 localScale() const { return localScale_; }
  void set_localScale(Vec3 s) {
    localScale_ = s;
    TouchTransforms();
  }
  // Euler angles in degrees. Z turns in the screen plane; X and Y turn out of it
  // and are drawn as a foreshortening (cosine) of the picture.
  Vec3 localEulerAngles() const { return localEuler_; }
  void set_localEulerAngles(Vec3 e) {
    localEuler_ = e;
    TouchTransforms();
  }

  // Screen space: pixels of the window, y up from the bottom edge.
  Affine localToParent() const;
  Affine localToWorld() const;
  Vec3 position() const;  // the pivot in screen space
  void set_position(Vec3 p);
  Vec2 WorldToLocal(Vec2 screenPoint) const;
  // The four corners of the rectangle in screen space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  Vec3 lossyScale() const;

  // Layout groups listen for this to rebuild.
  void MarkLayoutDirty();

  // Every change to any node's placement bumps one counter; rectangles and
  // screen matrices are cached while it stands still, which makes the many
  // lookups of a hit test or a draw cheap.
  static void TouchTransforms() { ++transformEpoch_; }

 private:
  friend class Scene;
  friend class Component;
  Node(Scene* scene, std::string name);

  void AttachComponent(std::unique_ptr<Component> component);
  void CollectReceivers(const std::string& op, std::vector<WeakRef<Component>>& out, bool deep) const;
  void PropagateActivation(bool nowActive);
  Vec2 ParentSize() const;

  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool pendingDestroy_ = false;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  float localZ_ = 0;
  Vec3 localScale_{1, 1, 1};
  Vec3 localEuler_{};
  // The root canvas maps layout units to screen pixels through this.
  Affine rootTransform_{};
  bool isRoot_ = false;

  static inline std::uint64_t transformEpoch_ = 1;
  mutable std::uint64_t rectEpoch_ = 0;
  mutable std::uint64_t worldEpoch_ = 0;
  mutable Rect rectCache_{};
  mutable Affine worldCache_{};
};

}  // namespace engine
