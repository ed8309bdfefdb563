#include "engine/storage/frame_ticker.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

struct FrameTicker::Token {
  bool active = true;
};

// The queued task holds the token; when the scene drops its queue, the token
// goes with it and the ticker sees that it is no longer scheduled.
struct FrameTicker::Task {
  Scene* scene;
  std::shared_ptr<Token> token;
  std::shared_ptr<const std::function<bool(Scene&)>> step;

  void operator()() const {
    if (!token->active) return;
    bool again = false;
    try {
      again = (*step)(*scene);
    } catch (const std::exception& e) {
      Log::Error(std::string("FrameTicker: step failed: ") + e.what());
    } catch (...) {
      Log::Error("FrameTicker: step failed");
    }
    if (again)
      scene->PostToMainThread(*this);
    else
      token->active = false;
  }
};

FrameTicker::FrameTicker(std::function<bool(Scene&)> step)
    : step_(std::make_shared<const std::function<bool(Scene&)>>(std::move(step))) {}

FrameTicker::~FrameTicker() {
  // A task still queued must not run a step whose owner is gone.
  if (auto token = token_.lock()) token->active = false;
}

bool FrameTicker::scheduled() const {
  auto token = token_.lock();
  return token && token->active;
}

bool FrameTicker::Schedule() {
  if (scheduled()) return true;
  Scene* scene = Scene::Current();
  if (!scene) return false;
  auto token = std::make_shared<Token>();
  token_ = token;
  scene->PostToMainThread(Task{scene, std::move(token), step_});
  return true;
}

}  // namespace engine
