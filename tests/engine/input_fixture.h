// Shared pieces of the input and widget tests: a plain rectangle graphic, a
// component that records every pointer event it gets, and a scene on a
// double-density screen (2 pixels per layout unit) driven at 60 frames a second.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/event_handlers.h"
#include "engine/input/event_system.h"
#include "engine/ui/graphic.h"

namespace engine::testing {

class Box : public Graphic {
 public:
  void Draw(DrawList&, const DrawContext&) override {}
};

using EventLog = std::vector<std::string>;

// Writes "<node>:<event>" for each event; drop entries name the dragged node too.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public InitializePotentialDragHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public DropHandler,
                 public EndDragHandler {
 public:
  explicit Recorder(EventLog* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Add("init"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnDrop(PointerEventData& e) override {
    Add("drop(" + (e.pointerDrag ? e.pointerDrag->name() : std::string("null")) + ")");
  }
  void OnEndDrag(PointerEventData&) override { Add("end"); }

 private:
  void Add(const std::string& what) { log_->push_back(node()->name() + ":" + what); }
  EventLog* log_;
};

class InputFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  InputFixture() {
    scene.SetScreenSize({1440, 2560});
    events = &EventSystem::Of(scene);
    scene.Frame(kFrame);
  }

  // A box of the given size (layout units) centred at offset from the parent's centre.
  Node* AddBox(const std::string& name, Vec2 offset, Vec2 size, Node* parent = nullptr) {
    Node* n = scene.CreateNode(name, parent);
    n->Place({0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    n->AddComponent<Box>();
    return n;
  }
  static Vec2 At(const Node* n, Vec2 offsetPixels = {}) { return n->position().xy() + offsetPixels; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
  }
  void Tap(Vec2 p) {
    events->PointerDown(p);
    Step();
    events->PointerUp(p);
    Step();
  }
  // Press at from, move in equal steps (one per frame) to to, release there.
  void DragTo(Vec2 from, Vec2 to, int steps = 3) {
    events->PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      events->PointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    events->PointerUp(to);
    Step();
  }

  Scene scene;
  EventSystem* events = nullptr;
  EventLog log;
};

}  // namespace engine::testing
