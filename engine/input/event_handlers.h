#pragma once
// Pointer handlers a component can inherit. The event system sends each event
// to the nearest node (the hit node or one of its parents) with an active,
// enabled component that has the handler, and to every such component there.
#include "engine/input/pointer_event_data.h"

namespace engine {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
  static constexpr const char* kName = "OnPointerDown";
  static void Call(PointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); }
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
  static constexpr const char* kName = "OnPointerUp";
  static void Call(PointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); }
};

// A tap: press and release on the same handler without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
  static constexpr const char* kName = "OnPointerClick";
  static void Call(PointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); }
};

// Sent at the press to the drag handler that would take a drag.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
  static constexpr const char* kName = "OnInitializePotentialDrag";
  static void Call(InitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); }
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
  static constexpr const char* kName = "OnBeginDrag";
  static void Call(BeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); }
};

// The drag handler: a node is draggable when it (or a parent) has one.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
  static constexpr const char* kName = "OnDrag";
  static void Call(DragHandler& h, PointerEventData& d) { h.OnDrag(d); }
};

// Sent to what lies under the pointer when a drag is released, before the end of the drag.
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
  static constexpr const char* kName = "OnDrop";
  static void Call(DropHandler& h, PointerEventData& d) { h.OnDrop(d); }
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
  static constexpr const char* kName = "OnEndDrag";
  static void Call(EndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); }
};

}  // namespace engine
