/*
 * Turns injected pointer and key events into handler calls and per-frame polled flags. Injection
 * only appends to queue_; BeforeUpdate clears the last frame's flags and drains the queue through
 * Handle, which passes pointer events to Press, Move and Release. These three share data_, which
 * remembers the press and drag targets from press to release and is handed to handlers by
 * reference, so a handler can change how the gesture goes on. The system must be registered with
 * the scene, by Awake or by Of, or the queue is not drained.
 */
#include "engine/input/event_system.h"

#include "engine/input/execute_events.h"
#include "engine/input/raycaster.h"

namespace engine {

EventSystem& EventSystem::Of(Scene& scene) {
  if (EventSystem* existing = Find(scene)) return *existing;
  // On an active root, attaching runs Awake at once, and that does the registration.
  EventSystem* created = scene.root()->AddComponent<EventSystem>();
  if (!created->registered_) {  // Awake did not run: the root is switched off
    created->scene_ = &scene;
    scene.AddSystem(created);
    // Keeps a later Awake from adding the system a second time.
    created->registered_ = true;
  }
  return *created;
}

EventSystem* EventSystem::Find(const Scene& scene) { return scene.root()->GetComponent<EventSystem>(); }

EventSystem* EventSystem::current() {
  Scene* scene = Scene::Current();
  return scene ? Find(*scene) : nullptr;
}

EventSystem::~EventSystem() {
  // The scene keeps a plain pointer, which must not outlive this object.
  if (registered_ && scene_) scene_->RemoveSystem(this);
}

void EventSystem::Awake() {
  if (registered_) return;
  scene_ = scene();
  if (!scene_) return;
  scene_->AddSystem(this);
  registered_ = true;
}

// For example, 10 layout units at a scale factor of 1.5 make 15 pixels.
float EventSystem::DragThresholdPixels() const { return dragThreshold * (scene_ ? scene_->scaleFactor() : 1.f); }

void EventSystem::PointerDown(Vec2 p) { queue_.push_back({EventType::Down, p}); }
void EventSystem::PointerMove(Vec2 p) { queue_.push_back({EventType::Move, p}); }
void EventSystem::PointerUp(Vec2 p) { queue_.push_back({EventType::Up, p}); }
void EventSystem::KeyDown(Key key) { queue_.push_back({EventType::KeyDown, {}, key}); }
void EventSystem::KeyUp(Key key) { queue_.push_back({EventType::KeyUp, {}, key}); }

// Upper and lower case give the same key: 'c' and 'C' are both two steps after Key::A. The offsets
// need the letters, digits and function keys of Key to be declared in unbroken runs.
Key EventSystem::KeyFromCode(KeyCode code) {
  auto offset = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
  if (code >= 'a' && code <= 'z') return offset(Key::A, code - 'a');
  if (code >= 'A' && code <= 'Z') return offset(Key::A, code - 'A');
  if (code >= '0' && code <= '9') return offset(Key::Alpha0, code - '0');
  if (code >= keys::kF1 && code < keys::kF1 + 12) return offset(Key::F1, code - keys::kF1);
  switch (code) {
    case keys::kEscape: return Key::Escape;
    case keys::kReturn: return Key::Return;
    case keys::kSpace: return Key::Space;
    case keys::kBackspace: return Key::Backspace;
    case keys::kTab: return Key::Tab;
    case keys::kDelete: return Key::Delete;
    case keys::kLeft: return Key::LeftArrow;
    case keys::kRight: return Key::RightArrow;
    case keys::kUp: return Key::UpArrow;
    case keys::kDown: return Key::DownArrow;
    default: return Key::None;
  }
}

void EventSystem::BeforeUpdate(Scene&) {
  // These flags describe a single frame, while held_ and keyHeld_ carry over until a release.
  pressedThisFrame_ = releasedThisFrame_ = cancelledThisFrame_ = movedThisFrame_ = false;
  keyDown_.fill(false);
  keyUp_.fill(false);
  frameStartPosition_ = mousePosition_;

  // Handlers may inject more events; those wait for the next frame.
  const std::size_t count = queue_.size();
  std::size_t handled = 0;
  bool buttonChanged = false;
  // With Down, Move, Move, Up, Down queued, the first frame handles Down and the second Move, the
  // next frame Up, and the third the last Down.
  for (; handled < count; ++handled) {
    // Copied, because a handler that injects an event may move the queue's storage.
    QueuedEvent e = queue_[handled];
    if (e.type == EventType::Down || e.type == EventType::Up) {
      if (buttonChanged) break;
      buttonChanged = true;
    }
    // Moves in a row count as one, to the last point: one drag step per frame.
    if (e.type == EventType::Move && handled + 1 < count && queue_[handled + 1].type == EventType::Move) continue;
    Handle(e);
  }
  // Skipped moves count as handled and go too. What remains stays ahead of events injected
  // meanwhile.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(handled));
}

void EventSystem::Handle(const QueuedEvent& e) {
  switch (e.type) {
    case EventType::Down: Press(e.point); break;
    case EventType::Move: Move(e.point); break;
    case EventType::Up: Release(e.point); break;
    case EventType::KeyDown:
      if (e.key == Key::None || keyHeld_[Index(e.key)]) break;  // key repeat is not a new press
      keyHeld_[Index(e.key)] = true;
      keyDown_[Index(e.key)] = true;
      break;
    case EventType::KeyUp:
      // A release without a known press is dropped. Keys have no limit per frame, so a quick tap
      // can set both keyDown_ and keyUp_ in one frame.
      if (e.key == Key::None || !keyHeld_[Index(e.key)]) break;
      keyHeld_[Index(e.key)] = false;
      keyUp_[Index(e.key)] = true;
      break;
  }
}

RaycastResult EventSystem::HitAt(Vec2 point) const {
  return scene_ ? Raycaster::Raycast(*scene_, point) : RaycastResult{};
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
  if (scene_) Raycaster::RaycastAll(*scene_, screenPoint, out);
}

void EventSystem::Press(Vec2 point) {
  if (held_) Release(mousePosition_);
  held_ = true;
  pressedThisFrame_ = true;
  mousePosition_ = point;

  data_.position = point;
  data_.delta = {};
  data_.pressPosition = point;
  data_.eligibleForClick = true;
  data_.dragging = false;
  // Restored at each press, because a handler may clear it, for instance in
  // OnInitializePotentialDrag, to let the first move start the drag.
  data_.useDragThreshold = true;
  data_.pointerCurrentRaycast = HitAt(point);
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  Node* hit = data_.pointerCurrentRaycast.node.get();

  Node* press = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(hit, data_);
  if (!press) press = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
  const double now = scene_ ? scene_->time().unscaledTime() : 0;
  // Counted from press to press: presses on one target at 1.0, 1.2 and 1.45 seconds count 1, 2, 3,
  // and another at 1.8 starts again at 1. Unscaled time keeps this working while the game is
  // paused.
  if (press && lastPress_ == press && now - data_.clickTime < multiClickSeconds) ++data_.clickCount;
  else data_.clickCount = 1;
  data_.clickTime = now;
  data_.pointerPress = press;
  data_.rawPointerPress = hit;
  lastPress_ = press;

  // Looked up separately from the press target, so a button inside a scrolling list can take the
  // press while the list takes the drag.
  data_.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(hit);
  if (Node* drag = data_.pointerDrag.get()) ExecuteEvents::Execute<InitializePotentialDragHandler>(drag, data_);
}

void EventSystem::Move(Vec2 point) {
  if (point == mousePosition_) return;
  mousePosition_ = point;
  movedThisFrame_ = true;
  if (!held_) return;
  // Must come before position is overwritten, since it measures from the last handled point.
  data_.delta = point - data_.position;
  data_.position = point;
  data_.pointerCurrentRaycast = HitAt(point);
  if (!data_.pointerDrag) return;
  // Measured from the press point, not the last move: with a 15 pixel threshold, a press at (100,
  // 100) and a move to (109, 112) is exactly 15 away and starts the drag.
  if (!data_.dragging &&
      (!data_.useDragThreshold || (point - data_.pressPosition).Length() >= DragThresholdPixels())) {
    data_.dragging = true;
    data_.eligibleForClick = false;
    ExecuteEvents::Execute<BeginDragHandler>(data_.pointerDrag.get(), data_);
  }
  // Tested again because OnBeginDrag may have cancelled the pointer. Otherwise the move that
  // starts a drag also delivers its first step.
  if (data_.dragging) ExecuteEvents::Execute<DragHandler>(data_.pointerDrag.get(), data_);
}

void EventSystem::Release(Vec2 point) {
  mousePosition_ = point;
  if (!held_) return;
  held_ = false;
  releasedThisFrame_ = true;
  data_.delta = point - data_.position;
  data_.position = point;
  data_.pointerCurrentRaycast = HitAt(point);
  Node* hit = data_.pointerCurrentRaycast.node.get();

  ExecuteEvents::Execute<PointerUpHandler>(data_.pointerPress.get(), data_);
  // Worked out after OnPointerUp, which may cancel the gesture, and kept because the drop and the
  // end of the drag both depend on it. It is false if the drag target has been destroyed.
  const bool dropping = data_.dragging && data_.pointerDrag;
  if (!data_.dragging && data_.eligibleForClick) {
    Node* press = data_.pointerPress.get();
    // Sliding off the pressed node before release gives no click.
    if (press && press == ExecuteEvents::GetEventHandler<PointerClickHandler>(hit))
      ExecuteEvents::Execute<PointerClickHandler>(press, data_);
  } else if (dropping) {
    ExecuteEvents::ExecuteHierarchy<DropHandler>(hit, data_);
  }
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  // The press fields are already cleared here, but dragging and pointerDrag still hold their
  // values while OnEndDrag runs.
  if (dropping) ExecuteEvents::Execute<EndDragHandler>(data_.pointerDrag.get(), data_);
  data_.dragging = false;
  data_.pointerDrag = nullptr;
}

// A release still queued after this finds held_ false and only updates the pointer position.
void EventSystem::CancelPointer() {
  if (held_) cancelledThisFrame_ = true;
  held_ = false;
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.pointerDrag = nullptr;
}

void EventSystem::OnApplicationPause(bool paused) {
  if (paused) CancelPointer();
}

Touch EventSystem::GetTouch(int index) const {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  t.position = mousePosition_;
  t.deltaPosition = mousePosition_ - frameStartPosition_;
  t.tapCount = data_.clickCount;
  // Several flags can be set in one frame, so the order decides: a press followed by a move
  // reports Began, a move followed by a release reports Ended.
  if (cancelledThisFrame_) t.phase = TouchPhase::Canceled;
  else if (releasedThisFrame_) t.phase = TouchPhase::Ended;
  else if (pressedThisFrame_) t.phase = TouchPhase::Began;
  else if (movedThisFrame_) t.phase = TouchPhase::Moved;
  else t.phase = TouchPhase::Stationary;
  return t;
}

}  // namespace engine
