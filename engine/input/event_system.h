#pragma once
// The scene's pointer and key input. The platform (or a test) injects events
// in screen pixels, y up; they are queued and handled at the start of the next
// frame, before any Update, so Update code sees this frame's input through
// Input and handlers have already run. One pointer at a time: mouse and touch
// are the same pointer.
//
// The pointer sequence, one row per injected event:
//
//   event  state before              sent, in this order                          state after
//   -----  ------------------------  -------------------------------------------  -----------
//   down   idle                      PointerDown to the nearest down handler at    pressed
//                                    the hit (the press target; with none, the
//                                    nearest click handler is the press target);
//                                    InitializePotentialDrag to the nearest drag
//                                    handler, which is remembered
//   move   pressed, moved less than  nothing                                       pressed
//          the threshold
//   move   pressed, moved at least   BeginDrag, then Drag, to the drag handler     dragging
//          the threshold, has a drag
//          handler
//   move   dragging                  Drag to the drag handler                      dragging
//   up     pressed                   PointerUp to the press target; PointerClick   idle
//                                    to it when the nearest click handler under
//                                    the pointer now is the press target
//   up     dragging                  PointerUp to the press target; Drop to the    idle
//                                    nearest drop handler under the pointer now;
//                                    then EndDrag to the drag handler
//   down   pressed or dragging       (a release was lost) the up row at the last   pressed
//                                    point, then the down row
//   move   idle                      nothing (the pointer position is updated)     idle
//
// The threshold is dragThreshold layout units, turned into screen pixels with
// the canvas scale factor, measured from the press point; a move of exactly
// that distance starts the drag. Hit tests run at the press, at each move
// while pressed and at the release, so a dragged node that switches off its
// own hits lets the drop find what lies below it. A handler destroyed
// mid-gesture simply gets no more events.
//
// At most one press or release is handled per frame: a release queued in the
// same frame as its press waits for the next frame, so code polling Input
// always sees both. Moves queued one after another within a frame are taken
// as one move to the last point, so a drag gets at most one step per frame.
// An application pause drops the gesture without further events (the game
// ends its own drags on pause).
//
// The application loop feeds it as its input sink:
//   app.SetInputSink(&EventSystem::Of(app.scene()));
#include <array>
#include <vector>

#include "engine/app/input_sink.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/input/key.h"
#include "engine/input/pointer_event_data.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Stationary;
  int tapCount = 0;
};

class EventSystem : public Component, public FrameSystem, public InputSink {
 public:
  // The scene's event system, created on first use on the root node.
  static EventSystem& Of(Scene& scene);
  static EventSystem* Find(const Scene& scene);
  // The event system of the current scene, or null.
  static EventSystem* current();

  ~EventSystem() override;

  // Distance in layout units a pressed pointer must move to start a drag.
  float dragThreshold = 10;
  float DragThresholdPixels() const;
  // Presses on the same target within this many seconds count up clickCount.
  float multiClickSeconds = 0.3f;

  // Injection, screen pixels with y up.
  void PointerDown(Vec2 screenPoint) override;
  void PointerMove(Vec2 screenPoint) override;
  void PointerUp(Vec2 screenPoint) override;
  void KeyDown(Key key);
  void KeyUp(Key key);
  // The platform's key codes; codes without an engine key are ignored.
  void KeyDown(KeyCode code) override { KeyDown(KeyFromCode(code)); }
  void KeyUp(KeyCode code) override { KeyUp(KeyFromCode(code)); }
  static Key KeyFromCode(KeyCode code);
  // Forgets the current gesture without sending any more events to it.
  void CancelPointer();

  // Polled state for this frame (read through Input).
  bool GetKeyDown(Key key) const { return keyDown_[Index(key)]; }
  bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
  bool GetKeyUp(Key key) const { return keyUp_[Index(key)]; }
  bool GetMouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
  bool GetMouseButton(int button) const { return button == 0 && held_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }
  Vec2 mousePosition() const { return mousePosition_; }
  int touchCount() const { return held_ || releasedThisFrame_ || cancelledThisFrame_ ? 1 : 0; }
  Touch GetTouch(int index) const;

  // Every graphic under a screen point, topmost first.
  void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;

  // The gesture in progress.
  bool isPointerDown() const { return held_; }
  bool isDragging() const { return data_.dragging; }
  const PointerEventData& pointerEventData() const { return data_; }

  void BeforeUpdate(Scene& scene) override;
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class EventType { Down, Move, Up, KeyDown, KeyUp };
  struct QueuedEvent {
    EventType type;
    Vec2 point;
    Key key = Key::None;
  };

  static std::size_t Index(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? i : 0;
  }
  void Handle(const QueuedEvent& e);
  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release(Vec2 point);
  RaycastResult HitAt(Vec2 point) const;

  Scene* scene_ = nullptr;
  bool registered_ = false;
  std::vector<QueuedEvent> queue_;
  PointerEventData data_;
  WeakRef<Node> lastPress_;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool cancelledThisFrame_ = false;
  bool movedThisFrame_ = false;
  Vec2 mousePosition_;
  Vec2 frameStartPosition_;
  std::array<bool, kKeyCount> keyHeld_{};
  std::array<bool, kKeyCount> keyDown_{};
  std::array<bool, kKeyCount> keyUp_{};
};

}  // namespace engine
