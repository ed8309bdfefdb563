#pragma once
// Which daily challenges are completed. Until marks are stored, no day is
// completed, so the next challenge is the day asked for.
class DailyChallengeMark {
 public:
  static int GetNextChallenge(int day) { return day; }
};
