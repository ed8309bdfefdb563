/*
 * Implements the scene tree's ownership, activation, lookups and messages, and the path from
 * anchors to screen positions. Placement flows down from the root: rect() takes its size from the
 * parent, localPosition() finds the pivot from the anchors, and localToWorld() multiplies the maps
 * along the parent chain. rect() and localToWorld() cache their results against transformEpoch_,
 * so a write to a placement field has to be followed by TouchTransforms() or MarkLayoutDirty().
 * Component activation and deferred destruction are handed to the scene.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

Node::Node(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Node::~Node() {
  // Children go first so that no child outlives the parent it points to.
  children_.clear();
  components_.clear();
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

// Components are told only when the effective state changes. Under an inactive parent the flag is
// stored and takes effect once the parent is activated.
void Node::SetActive(bool active) {
  if (active_ == active) return;
  bool was = activeInHierarchy();
  active_ = active;
  bool now = activeInHierarchy();
  if (parent_) parent_->MarkLayoutDirty();
  if (was != now) PropagateActivation(now);
}

void Node::PropagateActivation(bool nowActive) {
  // Copy: a hook may add components or children while we walk.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (nowActive) scene_->ActivateComponent(c);
    else {
      scene_->DeactivateComponent(c);
      scene_->routines().StopAllOf(c);
    }
  }
  std::vector<Node*> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.push_back(ch.get());
  // A hook may have moved a child elsewhere, so the parent is checked again. A child that is
  // itself switched off stays inactive either way, and its subtree is skipped.
  for (Node* ch : kids)
    if (ch->parent_ == this && ch->active_) ch->PropagateActivation(nowActive);
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

Node* Node::AddChild(std::string name) { return scene_->CreateNode(std::move(name), this); }

int Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int from = GetSiblingIndex();
  int last = static_cast<int>(sib.size()) - 1;
  index = std::clamp(index, 0, last);
  if (from < 0 || from == index) return;
  auto owned = std::move(sib[static_cast<std::size_t>(from)]);
  sib.erase(sib.begin() + from);
  // The index counts positions after the removal: moving A to 2 in [A, B, C] leaves [B, C], and
  // the insert gives [B, C, A].
  sib.insert(sib.begin() + index, std::move(owned));
  parent_->MarkLayoutDirty();
}

// SetSiblingIndex clamps the oversized index to the last position.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (!newParent) newParent = scene_->root();
  // Moving a node under itself or its own descendant would cut a loop off from the tree, so it is
  // refused. Naming the current parent just brings the node to the top.
  if (newParent == parent_ || isRoot_ || newParent->IsChildOf(this)) {
    if (newParent == parent_) SetAsLastSibling();
    return;
  }
  // The world values are read before relinking, because they are computed through parent_.
  Vec3 worldPos = position();
  // The node's own out-of-plane turn stays in its Euler angles, so only the
  // parent chain's scale is folded into the new local scale.
  Vec3 oldParentScale = parent_->lossyScale();
  Vec3 worldScale{oldParentScale.x * localScale_.x, oldParentScale.y * localScale_.y, 1};
  Affine w = localToWorld();
  float worldRot = std::atan2(w.b, w.a) * 180.f / 3.14159265358979f;
  bool was = activeInHierarchy();
  TouchTransforms();

  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<Node> owned = std::move(*it);
  sib.erase(it);
  parent_->MarkLayoutDirty();
  parent_ = newParent;
  newParent->children_.push_back(std::move(owned));
  // Marked after parent_ has changed, so that matrices cached under the old parent are no longer
  // used.
  newParent->MarkLayoutDirty();

  if (worldPositionStays) {
    Affine pw = newParent->localToWorld();
    float parentRot = std::atan2(pw.b, pw.a) * 180.f / 3.14159265358979f;
    Vec3 ps = newParent->lossyScale();
    // A node at 90 degrees on screen under a parent at 30 gets a local turn of 60.
    localEuler_.z = worldRot - parentRot;
    // World scale 2 under a parent of scale 4 becomes 0.5 locally; a parent scale of zero gives
    // zero rather than a division by it.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale_.z};
    TouchTransforms();
    set_position(worldPos);
  }
  bool now = activeInHierarchy();
  // Hooks run last, so they see the node in its new place.
  if (was != now) PropagateActivation(now);
}

// Each path segment is matched against direct children only. If the rest of the path fails below
// one match, later siblings of the same name are tried too. Inactive nodes are found as well.
Node* Node::Find(const std::string& nameOrPath) const {
  std::size_t slash = nameOrPath.find('/');
  std::string head = slash == std::string::npos ? nameOrPath : nameOrPath.substr(0, slash);
  for (auto& ch : children_) {
    if (ch->name_ != head) continue;
    if (slash == std::string::npos) return ch.get();
    if (Node* hit = ch->Find(nameOrPath.substr(slash + 1))) return hit;
  }
  return nullptr;
}

Node* Node::FindDescendant(const std::string& name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name) return ch.get();
    if (Node* hit = ch->FindDescendant(name)) return hit;
  }
  return nullptr;
}

// Appends to out without clearing it, parents before their children; this node itself is not
// tested.
void Node::FindAllByTag(const std::string& tag, std::vector<Node*>& out) const {
  for (auto& ch : children_) {
    if (ch->tag_ == tag) out.push_back(ch.get());
    ch->FindAllByTag(tag, out);
  }
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  // The scene is told last, when the component already knows its node and can be found through
  // GetComponent.
  scene_->OnComponentAttached(raw);
}

void Node::CollectReceivers(const std::string& op, std::vector<WeakRef<Component>>& out, bool deep) const {
  // An inactive node ends the walk here, which leaves out its whole subtree.
  if (!activeInHierarchy()) return;
  for (auto& c : components_)
    if (!c->pendingDestroy_ && c->FindHandler(op)) out.emplace_back(c.get());
  if (deep)
    for (auto& ch : children_) ch->CollectReceivers(op, out, true);
}

namespace {
// Receivers are gathered before any handler runs, so handlers may change the tree freely. One
// destroyed by an earlier handler reads as null and is skipped; one added meanwhile does not get
// this message.
int Deliver(const std::vector<WeakRef<Component>>& receivers, const std::string& op, const std::any& arg) {
  int n = 0;
  for (auto& r : receivers)
    if (Component* c = r.get())
      if (c->Call(op, arg)) ++n;
  return n;
}
}  // namespace

int Node::SendMessage(const std::string& op, const std::any& arg) {
  std::vector<WeakRef<Component>> receivers;
  CollectReceivers(op, receivers, false);
  return Deliver(receivers, op, arg);
}

int Node::BroadcastMessage(const std::string& op, const std::any& arg) {
  std::vector<WeakRef<Component>> receivers;
  CollectReceivers(op, receivers, true);
  return Deliver(receivers, op, arg);
}

// Only queues the node, so pointers to it stay usable until the scene carries out the destruction.
// The flag keeps it from being queued twice.
void Node::Destroy() {
  if (isRoot_ || pendingDestroy_) return;
  pendingDestroy_ = true;
  scene_->QueueDestroy(this);
}

// ---- Rectangle transform ----------------------------------------------------

Vec2 Node::ParentSize() const {
  if (!parent_) return size();
  return parent_->size();
}

// The size is the anchors' share of the parent plus sizeDelta. In a parent 800 wide, anchors 0 to
// 1 and a delta of -20 give 780, and a pivot of 0.5 puts the left edge at -390.
Rect Node::rect() const {
  if (rectEpoch_ == transformEpoch_) return rectCache_;
  Vec2 sz;
  if (isRoot_ || !parent_) {
    sz = sizeDelta_;
  } else {
    Vec2 ps = parent_->size();
    sz = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  rectCache_ = {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
  rectEpoch_ = transformEpoch_;
  return rectCache_;
}

// Solves rect() for sizeDelta: width 300 in a parent 800 wide with anchors 0.25 to 0.75 needs 300
// - 400 = -100.
void Node::SetSize(Vec2 size) {
  if (!parent_) {
    set_sizeDelta(size);
    return;
  }
  Vec2 ps = parent_->size();
  set_sizeDelta({size.x - ps.x * (anchorMax_.x - anchorMin_.x), size.y - ps.y * (anchorMax_.y - anchorMin_.y)});
}

void Node::StretchToParent(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = {-(left + right), -(bottom + top)};
  // Uneven insets shift the centre: left 10 and right 30 shrink the width by 40 and move the pivot
  // by -10.
  anchoredPosition_ = {(left - right) / 2, (bottom - top) / 2};
  MarkLayoutDirty();
}

void Node::Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size) {
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = size;
  MarkLayoutDirty();
}

Vec3 Node::localPosition() const {
  if (isRoot_ || !parent_) return {anchoredPosition_, localZ_};
  Rect pr = parent_->rect();
  Vec2 ps{pr.w, pr.h};
  // With separate anchors the reference point lies between them in proportion to the pivot; with
  // equal anchors it is that one point.
  Vec2 a{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
  Vec2 anchorRef = pr.min() + a * ps;
  return {anchorRef + anchoredPosition_, localZ_};
}

void Node::set_localPosition(Vec3 p) {
  Vec3 now = localPosition();
  // Shifts by the difference from the present position, so the anchors stay as they are.
  anchoredPosition_ += p.xy() - now.xy();
  localZ_ = p.z;
  TouchTransforms();
}

Affine Node::localToParent() const {
  Vec3 lp = localPosition();
  // A turn about Y narrows the width and one about X the height: 60 degrees halves it.
  float sx = localScale_.x * std::cos(localEuler_.y * 3.14159265358979f / 180.f);
  float sy = localScale_.y * std::cos(localEuler_.x * 3.14159265358979f / 180.f);
  return Affine::Translate(lp.xy()) * Affine::RotateDegrees(localEuler_.z) * Affine::Scale({sx, sy});
}

Affine Node::localToWorld() const {
  if (worldEpoch_ == transformEpoch_) return worldCache_;
  // The root takes its place from rootTransform_ instead of anchors, which ends the recursion.
  if (isRoot_ || !parent_)
    worldCache_ = rootTransform_ * Affine::RotateDegrees(localEuler_.z) * Affine::Scale({localScale_.x, localScale_.y});
  else
    worldCache_ = parent_->localToWorld() * localToParent();
  worldEpoch_ = transformEpoch_;
  return worldCache_;
}

Vec3 Node::position() const {
  Affine w = localToWorld();
  return {w.tx, w.ty, localZ_};
}

void Node::set_position(Vec3 p) {
  if (isRoot_ || !parent_) return;
  Vec2 local = parent_->WorldToLocal(p.xy());
  // x and y are converted from screen space, but z is stored unchanged as the local depth.
  set_localPosition({local, p.z});
}

Vec2 Node::WorldToLocal(Vec2 screenPoint) const { return localToWorld().Inverse().Apply(screenPoint); }

void Node::GetWorldCorners(Vec2 out[4]) const {
  Affine w = localToWorld();
  Rect r = rect();
  out[0] = w.Apply({r.x, r.y});
  out[1] = w.Apply({r.x, r.y + r.h});
  out[2] = w.Apply({r.x + r.w, r.y + r.h});
  out[3] = w.Apply({r.x + r.w, r.y});
}

// Scales are the lengths of the matrix columns, which drop the sign. A mirrored map shows as a
// negative determinant and is reported on y, so a scale of (-1, 1) reads as (1, -1).
Vec3 Node::lossyScale() const {
  Affine w = localToWorld();
  float sx = std::sqrt(w.a * w.a + w.b * w.b);
  float sy = std::sqrt(w.c * w.c + w.d * w.d);
  float det = w.a * w.d - w.b * w.c;
  if (det < 0) sy = -sy;
  return {sx, sy, 1};
}

void Node::MarkLayoutDirty() {
  TouchTransforms();
  if (scene_) scene_->MarkLayoutDirty();
}

}  // namespace engine
