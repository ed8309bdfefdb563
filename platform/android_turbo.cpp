/*
 * Stands in for the phone's SDK by writing each bridge call to the log. FireBaseRecord also keeps
 * the event name in a static list shared by the whole program, until ClearRecordedEvents empties
 * it. SwitchFullAd pauses game time around ShowFullAd, which returns false here, so the callback
 * runs before SwitchFullAd returns.
 */
#include "platform/android_turbo.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

void AndroidTurbo::SdkCall(const std::string& sdkClass, const std::string& method) {
  engine::Log::Info("[sdk] com.vond.gamesdk." + sdkClass + "." + method);
}

void AndroidTurbo::FireBaseRecord(const std::string& name) {
  events_.push_back(name);
  SdkCall("Firebase.FirebaseSdk", "logEvent(" + name + ")");
}

void AndroidTurbo::InitAdMob() { SdkCall("Admob.AdmobSdk", "initNew"); }
void AndroidTurbo::LoadBannerAd() { SdkCall("Admob.AdmobSdk", "loadBannerAd"); }
void AndroidTurbo::LoadFullAd() { SdkCall("Admob.AdmobSdk", "loadFullAd"); }

bool AndroidTurbo::ShowFullAd() {
  SdkCall("Admob.AdmobSdk", "isFullAdLoaded");
  return false;
}

bool AndroidTurbo::IsGDPRCountry() { return false; }
void AndroidTurbo::StartGDPR() { SdkCall("GDPR.GdprSdk", "startGDPR"); }

bool AndroidTurbo::SwitchFullAd(std::function<void()> callback) {
  engine::Scene* scene = engine::Scene::Current();
  if (scene) scene->time().set_timeScale(0);
  if (ShowFullAd()) return true;  // never on the desktop
  // Time runs again before the callback, so whatever the callback starts is not frozen at scale 0.
  if (scene) scene->time().set_timeScale(1);
  if (callback) callback();
  return false;
}
