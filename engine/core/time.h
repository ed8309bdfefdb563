#pragma once
// Frame clock of the scene. Scaled time stops when timeScale is 0 (while an
// advert covers the game or the app is in the background); unscaled time runs on.
#include <cstdint>

namespace engine {

class Time {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void set_timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void set_fixedDeltaTime(float s) { fixedDeltaTime_ = s; }
  std::int64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool vSync() const { return vSync_; }
  void set_vSync(bool on) { vSync_ = on; }
  // Longest frame step; a stall (debugger, window drag) does not jump the game.
  float maximumDeltaTime() const { return maximumDeltaTime_; }

  // Called by the scene at the start of a frame.
  void Advance(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    if (unscaledSeconds > maximumDeltaTime_) unscaledSeconds = maximumDeltaTime_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  std::int64_t frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool vSync_ = true;
  float maximumDeltaTime_ = 1.0f / 3.0f;
};

}  // namespace engine
