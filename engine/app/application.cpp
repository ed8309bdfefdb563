/*
 * Owns the scene, the SDL platform and the renderer, and drives the main loop. Run calls Init,
 * then Step until it returns false. Each Step polls input, works out the frame time, advances the
 * scene, draws and presents it, and waits for the next frame slot. Init must succeed first, or
 * Step returns false at once. With a frame limit or a quit request the loop ends after a finished
 * frame.
 */
#include "engine/app/application.h"

#include <fmt/format.h>
#include <thread>

#include "engine/app/sdl_platform.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/resources/resources.h"
#include "engine/storage/file_store.h"
#include "engine/storage/settings.h"
#include "engine/ui/overlay.h"

namespace engine {

namespace {
Application* g_current = nullptr;
}  // namespace

Application* Application::Current() { return g_current; }

Application::Application(AppOptions options) : options_(std::move(options)), scene_(std::make_unique<Scene>()) {
  if (options_.headless && options_.frames == 0) options_.frames = AppOptions::kDefaultHeadlessFrames;
  if (!options_.resources.empty()) Resources::SetRoot(options_.resources);
  scene_->time().set_targetFrameRate(options_.targetFrameRate);
  scene_->time().set_vSync(options_.vsync);
  vsync_ = options_.vsync;
  g_current = this;
}

Application::~Application() {
  // The scene goes first: its components may still talk to the platform.
  scene_.reset();
  // Pending writes land and sounds stop before SDL goes away.
  Settings::Save();
  FileStore::Shutdown();
  Audio::Shutdown();
  // The renderer goes before the platform, whose window it may draw to.
  renderer_.reset();
  platform_.reset();
  if (g_current == this) g_current = nullptr;
}

bool Application::Init() {
  if (initialized_) return true;
  int w = options_.width, h = options_.height;
  if (options_.headless) {
    // One missing dimension is enough to replace both.
    if (w <= 0 || h <= 0) {
      w = AppOptions::kDefaultHeadlessWidth;
      h = AppOptions::kDefaultHeadlessHeight;
    }
  } else if (w <= 0 || h <= 0) {
    WindowSize s = WindowSizeStore().Load().value_or(
        WindowSize{AppOptions::kDefaultWindowWidth, AppOptions::kDefaultWindowHeight});
    w = s.width;
    h = s.height;
  }
  platform_ = SdlPlatform::Start(options_.headless, options_.title, w, h);
  if (!platform_) return false;
  renderer_ = options_.headless ? SdlRenderer::Headless(w, h) : SdlRenderer::ForWindow(platform_->window(), vsync_);
  if (!renderer_) return false;
  UpdateScreenSize();
  Vec2 px = renderer_->outputSize();
  if (options_.headless)
    Log::Info(fmt::format("Headless {}x{}, renderer {}", px.x, px.y, renderer_->name()));
  else
    Log::Info(fmt::format("Window {}x{} ({}x{} pixels), video {}, renderer {}", w, h, px.x, px.y,
                          platform_->videoDriver(), renderer_->name()));
  initialized_ = true;
  // Starts both clocks here so that the time spent starting up is not counted as a frame.
  lastFrame_ = nextFrame_ = Clock::now();
  return true;
}

void Application::UpdateScreenSize() {
  Vec2 px = renderer_->outputSize();
  float l = static_cast<float>(options_.safeLeft), r = static_cast<float>(options_.safeRight);
  float t = static_cast<float>(options_.safeTop), b = static_cast<float>(options_.safeBottom);
  // The rect starts at the left and bottom insets. A 720x1280 screen with insets 0,40,0,20 gives
  // 0, 20, 720, 1220; oversized insets still leave one pixel each way.
  Rect safe{l, b, std::max(px.x - l - r, 1.f), std::max(px.y - t - b, 1.f)};
  scene_->SetScreenSize(px, safe);
}

void Application::OnResized() {
  if (renderer_) UpdateScreenSize();
}

void Application::OnPause(bool paused) {
  // Repeated notices of the same state are dropped, so the scene hears each change once.
  if (paused == paused_) return;
  paused_ = paused;
  scene_->SendApplicationPause(paused);
  // A phone may kill a paused app without warning: keep nothing in memory only.
  if (paused) Settings::Save();
}

void Application::OnFocus(bool focused) { scene_->SendApplicationFocus(focused); }

void Application::OnRenderReset() {
  Log::Warning("The renderer lost its textures; uploading them again");
  if (renderer_) renderer_->textures().Clear();
}

// Returns 1 when start-up or the screenshot failed, otherwise 0.
int Application::Run() {
  if (!Init()) return 1;
  while (Step()) {
  }
  return screenshotFailed_ ? 1 : 0;
}

bool Application::Step() {
  if (!initialized_) return false;
  platform_->Poll(*this, input_);

  Clock::time_point now = Clock::now();
  // A fixed step makes headless game time independent of how fast the machine draws.
  float dt = options_.headless ? kHeadlessFrameSeconds : std::chrono::duration<float>(now - lastFrame_).count();
  if (frames_ == 0 && !options_.headless) dt = kHeadlessFrameSeconds;
  lastFrame_ = now;
  // A running average weighted by frame time: at 60, one frame of 1/30 second gives 60 + (30 - 60)
  // / 30 = 59. The test keeps a zero dt from dividing.
  if (dt > 0) fps_ = fps_ == 0 ? 1 / dt : fps_ + (1 / dt - fps_) * std::min(1.f, dt);

  Time& time = scene_->time();
  if (time.vSync() != vsync_) {
    vsync_ = time.vSync();
    renderer_->SetVSync(vsync_);
  }
  scene_->Frame(dt);

  if (options_.showFps) {
    Vec2 px = renderer_->outputSize();
    Overlay::DrawLabel({8, px.y - 40, 200, 32}, fmt::format("{:.0f} fps", fps_), Color::White(), 20,
                       TextAnchor::UpperLeft, Color{0, 0, 0, 0.5f});
  }
  drawer_.Draw(*scene_, list_);
  renderer_->Render(list_, clear_);
  ++frames_;

  bool last = quitRequested_ || (options_.frames > 0 && frames_ >= options_.frames);
  // Saved before Present, because SDL does not promise what the back buffer holds afterwards.
  if (last && !options_.screenshot.empty() && !renderer_->SaveScreenshot(options_.screenshot))
    screenshotFailed_ = true;
  renderer_->Present();
  if (last) {
    // A run ended by its frame limit alone leaves the stored size as it was.
    if (quitRequested_) RememberWindowSize();
    return false;
  }
  Pace();
  return true;
}

void Application::Pace() {
  if (options_.headless) return;
  int fps = scene_->time().targetFrameRate();
  if (fps <= 0) return;
  auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  // Adds to the planned time, not to now, so a frame 5 ms late shortens the next wait by 5 ms. At
  // 60 fps the period is about 16.7 ms.
  nextFrame_ += period;
  Clock::time_point now = Clock::now();
  // After a stall, start counting again instead of racing to catch up.
  if (nextFrame_ < now - period) nextFrame_ = now;
  if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

void Application::RememberWindowSize() {
  if (options_.headless || !platform_) return;
  WindowSize s = platform_->windowSize();
  if (s.width > 0 && s.height > 0) WindowSizeStore().Save(s);
}

}  // namespace engine
