#pragma once
// The application: starts SDL, opens the window (or the headless offscreen
// target), owns the scene and runs the loop. One iteration (Step):
//   1. read SDL's events: quit, resize (the scene gets the new drawable size
//      and safe area), pause and focus, pointer and keys for the input sink
//   2. Scene::Frame with the measured frame time (headless: a fixed 1/60 s)
//   3. draw the tree and the overlay, write the screenshot when due, present
//   4. wait for the next frame: vsync when on, and the target frame rate cap
// Headless runs go as fast as they can and stop after --frames frames.
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/input_sink.h"
#include "engine/app/sdl_event_pump.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_drawer.h"

namespace engine {

class Scene;
class SdlPlatform;
class SdlRenderer;

class Application : private SdlEventPump::Handler {
 public:
  static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

  explicit Application(AppOptions options);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The running application, if any.
  static Application* Current();

  // SDL, the window or offscreen target, the renderer. False (logged) on failure.
  bool Init();
  // Runs until quit or the frame count is reached; returns the exit code.
  int Run();
  // One frame; false when the loop should end.
  bool Step();
  void Quit() { quitRequested_ = true; }

  Scene& scene() { return *scene_; }
  const AppOptions& options() const { return options_; }
  SdlRenderer* renderer() { return renderer_.get(); }
  void SetInputSink(InputSink* sink) { input_ = sink; }
  void SetClearColor(Color c) { clear_ = c; }
  std::int64_t framesRun() const { return frames_; }
  // Frames per second, averaged over the last second or so.
  float measuredFps() const { return fps_; }

 private:
  void OnQuitRequested() override { quitRequested_ = true; }
  void OnResized() override;
  void OnPause(bool paused) override;
  void OnFocus(bool focused) override;
  void OnRenderReset() override;
  void UpdateScreenSize();
  void Pace();
  void RememberWindowSize();

  using Clock = std::chrono::steady_clock;

  AppOptions options_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<Scene> scene_;
  SceneDrawer drawer_;
  DrawList list_;
  InputSink* input_ = nullptr;
  Color clear_ = Color::Black();
  bool initialized_ = false;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool vsync_ = true;
  bool screenshotFailed_ = false;
  std::int64_t frames_ = 0;
  float fps_ = 0;
  Clock::time_point lastFrame_{};
  Clock::time_point nextFrame_{};
};

}  // namespace engine
