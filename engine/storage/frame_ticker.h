#pragma once
// Runs a step on the main thread at the start of every frame of the current
// scene, for as long as the step answers true. It rides on the scene's
// main-thread task queue, so it needs no wiring into the app loop, and a
// scene that is destroyed simply drops it (Schedule then starts it again in
// the next scene). Main thread only.
#include <functional>
#include <memory>

namespace engine {

class Scene;

class FrameTicker {
 public:
  // The step gets the scene it runs in; it answers whether to run again next frame.
  explicit FrameTicker(std::function<bool(Scene&)> step);
  ~FrameTicker();
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  // Starts the step in the current scene unless it is already running there
  // or elsewhere; false when there is no scene.
  bool Schedule();
  bool scheduled() const;

 private:
  struct Token;
  struct Task;
  std::shared_ptr<const std::function<bool(Scene&)>> step_;
  std::weak_ptr<Token> token_;
};

}  // namespace engine
