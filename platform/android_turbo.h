#pragma once
// The bridge to the phone's SDK layer (analytics, adverts, consent). On the
// desktop there is no SDK: every call is written to the log as the call the
// phone would make, analytics events are kept for tests, and adverts are never
// available, so their completions run at once.
#include <functional>
#include <string>
#include <vector>

class AndroidTurbo {
 public:
  static void FireBaseRecord(const std::string& name);
  static void InitAdMob();
  static void LoadBannerAd();
  static void LoadFullAd();
  static bool ShowFullAd();
  static bool IsGDPRCountry();
  static void StartGDPR();
  // Stops game time while an interstitial shows; runs the callback when it
  // closes, or at once when none could be shown. Returns whether one showed.
  static bool SwitchFullAd(std::function<void()> callback);

  // Desktop stand-in: what the phone's SDK layer would have received.
  static const std::vector<std::string>& RecordedEvents() { return events_; }
  static void ClearRecordedEvents() { events_.clear(); }

 private:
  static void SdkCall(const std::string& sdkClass, const std::string& method);
  static inline std::vector<std::string> events_;
};
