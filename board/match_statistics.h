#pragma once
// The figures of the game in progress: score (points or Vegas money), move
// count and clock, shown in the three labels of the top bar; and the mode.
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "game/enums.h"

class MatchStatistics : public engine::Component {
 public:
  static MatchStatistics* instance;
  static constexpr float kInfiniteTime = 5940;  // 99 minutes

  int mode = -1;
  bool noUndo = true;
  float startTime = 0;
  float totalTime = 0;
  bool timeRun = false;
  bool freezeMoves = false;
  Enums::ScoreType scoreType = Enums::ScoreType::normal;
  // The label nodes; whatever text component they carry shows the texts.
  engine::WeakRef<engine::Node> scoreLabel, timeLabel, movesLabel;
  std::string scoreText, timeText, movesText;

  MatchStatistics();
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  bool isDraw3() const { return mode == -3; }
  int score() const { return score_; }
  void set_score(int v);
  void AddScore(int amount);
  int vegasScore() const { return vegasScore_; }
  void set_vegasScore(int v);
  int moves() const { return moves_; }
  void set_moves(int v);
  void FreezeMoves() { freezeMoves = true; }
  // Adds one move and refreshes the label, unless moves are frozen.
  void CountMove();

  float time() const { return totalTime - startTime; }
  float GetGameTime() const { return time(); }
  void SetGameTime(float t);
  void StartTime() { timeRun = true; }
  void StopTime() { timeRun = false; }
  // Advances the clock by the frame's duration (when running or forced).
  void ShowTime(bool force);
  void ShowTime(bool force, float frameSeconds);
  static std::string FormatTime(float seconds);

  void RefreshPointsText();
  void RefreshMovesText();
  bool IsVegasGame() const { return scoreType == Enums::ScoreType::vegas; }
  std::string GetStringScoreType() const;
  void ChangeScoringType(Enums::ScoreType type);
  void OnNormalScoreToggleSetting(bool state);
  void OnVegasScoreToggleSetting(bool state);
  void ResetState();

 private:
  void Show(const engine::WeakRef<engine::Node>& label, const std::string& text);
  int score_ = 0;
  int vegasScore_ = -52;
  int moves_ = 0;
  int shownSecond_ = -2;
};
