// The board's buttons, views by name and the pacing of adverts.
#include "assist/save_manager.h"
#include "assist/stats_manager.h"
#include "board/match_statistics.h"
#include "engine/core/log.h"
#include "game/board_manager.h"
#include "platform/android_turbo.h"
#include "screens/ui_manager.h"

engine::Node* BoardManager::ShowShadowView(const std::string& name) {
  engine::Node* layer = UIManager::instance ? UIManager::instance->FindNode("ShadowLayer", true) : nullptr;
  // A missing layer or view gives null and shows nothing, so callers that use the result must test
  // it.
  engine::Node* view = layer ? layer->Find(name) : nullptr;
  if (view) view->SetActive(true);
  return view;
}

engine::Node* BoardManager::ShowModelView(const std::string& name) {
  engine::Node* layer = UIManager::instance ? UIManager::instance->FindNode("PopLayer", false) : nullptr;
  engine::Node* view = layer ? layer->Find(name) : nullptr;
  if (view) view->SetActive(true);
  return view;
}

void BoardManager::OnBack() {
  engine::Node* layer = UIManager::instance ? UIManager::instance->FindNode("PopLayer", false) : nullptr;
  if (layer)
    for (int i = layer->childCount() - 1; i >= 0; --i)
      if (engine::Node* v = layer->GetChild(i); v->activeSelf()) {
        // Closes one pop-up per press, starting from the last child. The quit view comes up when
        // no pop-up is open.
        v->SetActive(false);
        return;
      }
  ShowShadowView("Quit");
}

void BoardManager::OnSetting() {
  // While a node hangs under the undo holder the press is ignored; the theme, hint and pause
  // buttons use the same guard.
  if (!HolderIsBusy(0)) ShowModelView("GameSetting");
}

void BoardManager::OnTheme() {
  if (!HolderIsBusy(0)) ShowModelView("ThemeLayer");
}

void BoardManager::OnHint() {
  if (HolderIsBusy(0)) return;
  AndroidTurbo::FireBaseRecord("e_game_click_tip");
}

void BoardManager::OnPause() {
  if (!HolderIsBusy(0)) ShowShadowView("PauseLayer");
}

void BoardManager::OnUndo() {
  if (SaveManager::instance) SaveManager::instance->TryUndo();
  if (MatchStatistics::instance) MatchStatistics::instance->noUndo = false;
  AndroidTurbo::FireBaseRecord("e_game_click_undo");
}

bool BoardManager::PlayFullAD(std::function<void()> completion) {
  int won1 = StatsManager::GameWon(1), won3 = StatsManager::GameWon(3);
  engine::Log::Info("PlayFullAD" + std::to_string(won1) + "|" + std::to_string(won3));
  // Without a win in either draw mode there is no advert: the completion runs at once and the
  // result is false. After a win the callback goes to SwitchFullAd, and the new game depends on it
  // being run, since PrepareGame passes the board reset in it.
  if (won1 > 0 || won3 > 0) return AndroidTurbo::SwitchFullAd(std::move(completion));
  if (completion) completion();
  return false;
}

void BoardManager::LoadBannerAd() { AndroidTurbo::LoadBannerAd(); }
void BoardManager::LoadFullAd() { AndroidTurbo::LoadFullAd(); }

void BoardManager::CheckAdPermission() {
  if (cmpProcessed) return;
  // In a GDPR country just the consent flow is started here. Elsewhere the advert library is
  // initialised straight away and the first loads are scheduled.
  if (AndroidTurbo::IsGDPRCountry()) {
    AndroidTurbo::StartGDPR();
  } else {
    AndroidTurbo::InitAdMob();
    LoadBannerAdDelay(3);
    LoadFullAdDelay(5);
  }
  // Marks the check as started, so the later calls from PrepareGame return at once.
  cmpProcessed = true;
}
