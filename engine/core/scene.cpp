/*
 * Owns a tree of nodes and carries its components from Awake to OnDestroy. Frame advances the
 * clock, then runs tasks, hooks, routines and delayed calls in a fixed order, while
 * ActivateComponent and DeactivateComponent keep OnEnable and OnDisable paired through flags on
 * the component. Activation fills pendingStart_, which Frame drains. Destruction has two stages:
 * QueueDestroy records a weak reference, and FlushDestroyed runs the last hooks and frees the
 * objects after the frame's update passes are done with their raw pointers. Lifecycle hooks go
 * through Guarded, so a standard exception from one is logged and the others still run.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Does not own the scene. The constructor sets it, and the destructor clears it only if no newer
// scene has taken its place.
Scene* g_current = nullptr;

// No exception from game code may cross the frame loop.
template <class F>
void Guarded(const char* what, Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    Log::Error(std::string("Exception in ") + what + " of " + (c->node() ? c->node()->name() : "?") + ": " +
               ex.what());
  }
}
}  // namespace

Scene* Scene::Current() { return g_current; }

Scene::Scene(Vec2 referenceResolution) : referenceResolution_(referenceResolution) {
  root_.reset(new Node(this, "Canvas"));
  root_->isRoot_ = true;
  g_current = this;
  // Writes the root's size and transform, so root_ has to exist by now.
  SetScreenSize(referenceResolution);
}

Scene::~Scene() {
  // Tear the tree down with its hooks so managers can clear their instances.
  if (root_->activeInHierarchy()) root_->PropagateActivation(false);
  std::vector<Component*> all;
  CollectComponents(root_.get(), all);
  // OnDestroy runs across the whole tree before any component is freed, so a hook can still reach
  // the others.
  for (Component* c : all) {
    if (c->awoken_) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
    routines_.ForgetOwner(c);
  }
  invocations_.clear();
  // Freed here rather than with the members: systems_ is declared after root_ and would be gone
  // first, yet a component's destructor may still call RemoveSystem, as EventSystem's does.
  root_.reset();
  if (g_current == this) g_current = nullptr;
}

// A null parent means the root. The new node becomes the last child, owned by its parent; the
// returned pointer does not own it.
Node* Scene::CreateNode(std::string name, Node* parent) {
  if (!parent) parent = root_.get();
  std::unique_ptr<Node> node(new Node(this, std::move(name)));
  Node* raw = node.get();
  raw->parent_ = parent;
  parent->children_.push_back(std::move(node));
  parent->MarkLayoutDirty();
  return raw;
}

namespace {
// Depth first, a node before its children, so with duplicate names the first one in tree order
// wins.
Node* FindIn(Node* n, const std::string& name) {
  if (n->name() == name) return n;
  for (auto& ch : n->children())
    if (Node* hit = FindIn(ch.get(), name)) return hit;
  return nullptr;
}
Node* FindTagIn(Node* n, const std::string& tag) {
  if (n->tag() == tag) return n;
  for (auto& ch : n->children())
    if (Node* hit = FindTagIn(ch.get(), tag)) return hit;
  return nullptr;
}
}  // namespace

Node* Scene::Find(const std::string& name) const { return FindIn(root_.get(), name); }
Node* Scene::FindWithTag(const std::string& tag) const { return FindTagIn(root_.get(), tag); }

std::vector<Node*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<Node*> out;
  if (root_->tag() == tag) out.push_back(root_.get());
  root_->FindAllByTag(tag, out);
  return out;
}

int Scene::SendToAll(const std::string& op, const std::any& arg) { return root_->BroadcastMessage(op, arg); }

void Scene::SetScreenSize(Vec2 pixels, Rect safeArea) {
  screenSize_ = pixels;
  // A safe area without a positive width, such as the default argument, means the whole screen.
  safeArea_ = safeArea.w > 0 ? safeArea : Rect{0, 0, pixels.x, pixels.y};
  // The smaller ratio makes the whole reference area fit. For a 720x1280 reference on a 1080x2400
  // screen the ratios are 1.5 and 1.875, so the factor is 1.5.
  scaleFactor_ = std::min(pixels.x / referenceResolution_.x, pixels.y / referenceResolution_.y);
  if (scaleFactor_ <= 0) scaleFactor_ = 1;
  UpdateRootTransform();
  MarkLayoutDirty();
}

void Scene::UpdateRootTransform() {
  // The root covers the whole screen, not just the reference area: 1080x2400 pixels at factor 1.5
  // give 720x1600 layout units.
  root_->sizeDelta_ = screenSize_ / scaleFactor_;
  root_->rootTransform_ = Affine::Translate(screenSize_ / 2) * Affine::Scale({scaleFactor_, scaleFactor_});
  Node::TouchTransforms();
}

// Appends a node's own components, then each child's subtree in order; this is the tree order the
// hooks run in. The pointers are raw, so the list is good only until something in it is freed.
void Scene::CollectComponents(Node* node, std::vector<Component*>& out) const {
  for (auto& c : node->components_) out.push_back(c.get());
  for (auto& ch : node->children_) CollectComponents(ch.get(), out);
}

void Scene::OnComponentAttached(Component* c) {
  if (c->node_->activeInHierarchy()) ActivateComponent(c);
}

// Awake runs once, even for a disabled component, as long as its node is active. Each flag is set
// before its hook, so a hook that switches the component again cannot make the same hook run
// twice.
void Scene::ActivateComponent(Component* c) {
  if (c->pendingDestroy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    Guarded("Awake", c, [&] { c->Awake(); });
  }
  // Checked after Awake, which may have disabled the component or its node.
  if (c->enabled_ && !c->enabledCalled_ && c->node_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    Guarded("OnEnable", c, [&] { c->OnEnable(); });
    // Switching off and on before the first Start queues the component twice; Frame skips the
    // second entry because started_ is set by then.
    if (!c->started_) pendingStart_.emplace_back(c);
  }
}

void Scene::DeactivateComponent(Component* c) {
  // No OnDisable without an earlier OnEnable.
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  Guarded("OnDisable", c, [&] { c->OnDisable(); });
}

void Scene::SendApplicationPause(bool paused) {
  std::vector<Component*> all;
  CollectComponents(root_.get(), all);
  // Tested at each component's turn, so one that an earlier hook switched off is skipped.
  for (Component* c : all)
    if (c->isActiveAndEnabled()) Guarded("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
  std::vector<Component*> all;
  CollectComponents(root_.get(), all);
  for (Component* c : all)
    if (c->isActiveAndEnabled()) Guarded("OnApplicationFocus", c, [&] { c->OnApplicationFocus(focused); });
}

void Scene::PostToMainThread(std::function<void()> task) {
  std::lock_guard lock(mainThreadMutex_);
  mainThreadTasks_.push_back(std::move(task));
}

void Scene::AddSystem(FrameSystem* system) { systems_.push_back(system); }
void Scene::RemoveSystem(FrameSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Scene::AddInvocation(Invocation inv) { invocations_.push_back(std::move(inv)); }

void Scene::CancelInvocations(const Component* target, const std::string* op) {
  // Only marks the entries. RunInvocations may be walking the list by index when a called method
  // cancels, and it erases the marked ones after its loop.
  for (auto& inv : invocations_)
    if (inv.target.get() == target && (!op || inv.op == *op)) inv.cancelled = true;
}

bool Scene::HasInvocation(const Component* target, const std::string* op) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
    return !inv.cancelled && inv.target.get() == target && (!op || inv.op == *op);
  });
}

void Scene::RunInvocations() {
  // Calls scheduled while running wait for the next frame at the earliest
  // unless already due; walk by index because the list may grow.
  const double now = time_.time() + 1e-5;  // float frame steps need a little slack
  const std::size_t count = invocations_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (invocations_[i].cancelled || invocations_[i].due > now) continue;
    Component* c = invocations_[i].target.get();
    // Copied, because the call may add invocations and move the vector's storage.
    std::string op = invocations_[i].op;
    // Rescheduled before the call, so that the called method can cancel the repeat. The step is
    // added to the due time, not to now: due at 1.0 with repeat 0.5 and run at 1.02, the next is
    // due at 1.5. After a long step, missed repeats catch up one per frame.
    if (invocations_[i].repeat > 0) invocations_[i].due += invocations_[i].repeat;
    else invocations_[i].cancelled = true;
    if (c && !c->pendingDestroy_) c->Call(op);
  }
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [](const Invocation& inv) { return inv.cancelled || !inv.target; }),
                     invocations_.end());
}

// Queuing the same object twice is harmless, since the second weak reference is empty once the
// first has been handled.
void Scene::QueueDestroy(Node* node) { destroyNodes_.emplace_back(node); }
void Scene::QueueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

void Scene::DestroyComponentNow(Component* c) {
  Node* n = c->node_;
  if (c->enabledCalled_) DeactivateComponent(c);
  if (c->awoken_) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
  routines_.ForgetOwner(c);
  CancelInvocations(c, nullptr);
  auto& list = n->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Taken out of the list before it is freed, so the node's list no longer holds the component
    // when its destructor runs.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
}

void Scene::DestroyNodeNow(Node* node) {
  if (node->activeInHierarchy()) node->PropagateActivation(false);
  std::vector<Component*> all;
  CollectComponents(node, all);
  for (Component* c : all) {
    // From here ActivateComponent ignores this component, so a hook cannot bring it back to life.
    c->pendingDestroy_ = true;
    if (c->awoken_) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
    routines_.ForgetOwner(c);
    CancelInvocations(c, nullptr);
  }
  Node* parent = node->parent_;
  // The root has no parent and belongs to root_, so it is not freed here.
  if (!parent) return;
  auto& sib = parent->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [node](auto& p) { return p.get() == node; });
  if (it == sib.end()) return;
  std::unique_ptr<Node> owned = std::move(*it);
  sib.erase(it);
  parent->MarkLayoutDirty();
  owned.reset();
}

void Scene::FlushDestroyed() {
  // OnDestroy hooks may queue more; loop until nothing is left.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    // Moved to a local list because the hooks below may append to the member while this one is
    // walked.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : comps)
      if (Component* c = ref.get()) DestroyComponentNow(c);
    auto nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    for (auto& ref : nodes) {
      Node* n = ref.get();
      if (!n) continue;  // went with an ancestor
      DestroyNodeNow(n);
    }
  }
}

void Scene::Frame(float unscaledSeconds) {
  time_.Advance(unscaledSeconds);

  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(mainThreadMutex_);
    // Swapped out under the lock and run without it, so a task can post another without deadlock;
    // that one runs next frame.
    tasks.swap(mainThreadTasks_);
  }
  for (auto& t : tasks) {
    try {
      t();
    } catch (const std::exception& ex) {
      Log::Error(std::string("Exception in a main-thread task: ") + ex.what());
    }
  }

  for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->BeforeUpdate(*this);

  // Components activated by a Start hook go into the emptied list and start next frame.
  auto starting = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : starting) {
    Component* c = ref.get();
    if (!c || c->started_ || c->pendingDestroy_) continue;
    if (!c->isActiveAndEnabled()) continue;  // starts when it is next enabled
    c->started_ = true;
    Guarded("Start", c, [&] { c->Start(); });
  }

  // Deletion is deferred to the end of the frame, so these pointers stay valid
  // for the whole pass even if a hook destroys or re-parents nodes.
  scratch_.clear();
  // Collected after the Start pass, so nodes created there are included. Those created during
  // Update join the next frame's list.
  CollectComponents(root_.get(), scratch_);
  const std::vector<Component*>& order = scratch_;  // only Frame fills it
  for (Component* c : order)
    if (c->started_ && !c->pendingDestroy_ && c->isActiveAndEnabled()) Guarded("Update", c, [&] { c->Update(); });

  routines_.Step();
  RunInvocations();

  for (Component* c : order)
    if (c->started_ && !c->pendingDestroy_ && c->isActiveAndEnabled())
      Guarded("LateUpdate", c, [&] { c->LateUpdate(); });

  // Frees components that scratch_ may still point to; the list is not read again until the next
  // frame refills it.
  FlushDestroyed();

  for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->AfterFrame(*this);
}

}  // namespace engine
