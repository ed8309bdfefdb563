/*
 * Keeps score, moves and clock, and writes each change to its label. Update feeds the frame time
 * to ShowTime, which redraws the clock and charges the time penalty through AddScore. Point and
 * Vegas scores are both kept whatever the scoring type, which only selects the one shown.
 * ResetState starts a new game with the clock stopped until StartTime.
 */
#include "board/match_statistics.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"

MatchStatistics* MatchStatistics::instance = nullptr;

MatchStatistics::MatchStatistics() {
  OnMessage("ResetState", [this] { ResetState(); });
}

void MatchStatistics::Awake() {
  instance = this;
  ResetState();
}

void MatchStatistics::OnDestroy() {
  // Clears the pointer only if it is still this object, so a newer instance stays registered.
  if (instance == this) instance = nullptr;
}

void MatchStatistics::Update() { ShowTime(false); }

void MatchStatistics::set_score(int v) {
  score_ = v;
  RefreshPointsText();
}

// Penalties cannot push the score below zero: 1 minus 2 ends at 0. set_score has no such floor.
void MatchStatistics::AddScore(int amount) {
  score_ += amount;
  RefreshPointsText();
  if (score_ < 0) {
    score_ = 0;
    RefreshPointsText();
  }
}

void MatchStatistics::set_vegasScore(int v) {
  vegasScore_ = v;
  RefreshPointsText();
}

void MatchStatistics::set_moves(int v) {
  // While frozen, direct assignments are ignored too, not only CountMove.
  if (freezeMoves) return;
  moves_ = v;
  RefreshMovesText();
}

void MatchStatistics::CountMove() { set_moves(moves_ + 1); }

void MatchStatistics::SetGameTime(float t) {
  // With a zero start, time() returns exactly t, and later frames add to it.
  startTime = 0;
  totalTime = t;
  // A restored time shows as it was saved, without this frame added.
  ShowTime(true, 0);
}

// Example: 125.7 seconds gives "02:05". Exactly 5940 still prints "99:00"; only longer times show
// the infinity sign, and negative ones show "00:00".
std::string MatchStatistics::FormatTime(float seconds) {
  if (seconds > kInfiniteTime) return "∞";
  int whole = static_cast<int>(std::floor(seconds));
  if (whole < 0) whole = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
  return buf;
}

void MatchStatistics::ShowTime(bool force) {
  engine::Scene* s = scene();
  ShowTime(force, s ? s->time().deltaTime() : 0.f);
}

void MatchStatistics::ShowTime(bool force, float frameSeconds) {
  if (!force && !timeRun) return;
  totalTime += frameSeconds;
  // The text changes once a second; the frames in between cost nothing.
  float t = time();
  // All times past the limit share the value -1, so the infinity sign is drawn once.
  int second = t > kInfiniteTime ? -1 : static_cast<int>(std::floor(t));
  if (second == shownSecond_ && !timeText.empty()) return;
  shownSecond_ = second;
  std::string text = FormatTime(t);
  // Every ten seconds of play costs two points.
  bool newZero = text.back() == '0' && (timeText.empty() || timeText.back() != '0');
  if (newZero) AddScore(-2);
  timeText = text;
  Show(timeLabel, timeText);
}

// Points are padded to six digits, 45 becoming "000045"; Vegas money prints as it is, such as
// "-52$".
void MatchStatistics::RefreshPointsText() {
  char buf[32];
  switch (scoreType) {
    case Enums::ScoreType::normal:
      std::snprintf(buf, sizeof buf, "%06d", score_);
      scoreText = buf;
      break;
    case Enums::ScoreType::vegas:
      scoreText = std::to_string(vegasScore_) + "$";
      break;
    case Enums::ScoreType::none:
      scoreText.clear();
      break;
    default:
      return;
  }
  Show(scoreLabel, scoreText);
}

void MatchStatistics::RefreshMovesText() {
  movesText = std::to_string(moves_);
  Show(movesLabel, movesText);
}

std::string MatchStatistics::GetStringScoreType() const {
  switch (scoreType) {
    case Enums::ScoreType::none: return "none";
    case Enums::ScoreType::normal: return "normal";
    case Enums::ScoreType::vegas: return "vegas";
  }
  return "";
}

void MatchStatistics::ChangeScoringType(Enums::ScoreType type) {
  scoreType = type;
  RefreshPointsText();
}

void MatchStatistics::OnNormalScoreToggleSetting(bool state) {
  // Only switching on acts, so the toggle being switched off cannot override the other one.
  if (state) ChangeScoringType(Enums::ScoreType::normal);
}

void MatchStatistics::OnVegasScoreToggleSetting(bool state) {
  if (state) ChangeScoringType(Enums::ScoreType::vegas);
}

void MatchStatistics::ResetState() {
  engine::Log::Info("ResetState~~~~~~~~~~~");
  engine::Scene* s = scene();
  // Equal start and total make the elapsed time zero, whatever the scene clock says.
  startTime = totalTime = s ? static_cast<float>(s->time().time()) : 0.f;
  set_vegasScore(-52);
  set_score(0);
  // Must come before set_moves, which would otherwise ignore the zero.
  freezeMoves = false;
  set_moves(0);
  noUndo = true;
  // The clock runs just long enough for the unforced ShowTime to pass its check. Any penalty for
  // reaching "00:00" is absorbed, as the score is already zero.
  timeRun = true;
  ShowTime(false, 0);
  timeRun = false;
}

void MatchStatistics::Show(const engine::WeakRef<engine::Node>& label, const std::string& text) {
  engine::Node* n = label.get();
  if (!n) return;
  if (auto* t = n->GetComponent<engine::Text>()) t->text = text;
}
