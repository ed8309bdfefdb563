#pragma once
// Lifetime statistics per draw mode. Games won are counted once victories are
// recorded; until then no game has been won.
class StatsManager {
 public:
  static int GameWon(int /*drawCount*/) { return 0; }
};
