#include "klondike_solver/solver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "deadlock.h"
#include "line_builder.h"
#include "move_gen.h"
#include "search_state.h"
#include "state_table.h"

namespace klondike::solver {
using namespace detail;

const char* verdictName(Verdict v) {
  switch (v) {
    case Verdict::Winnable: return "winnable";
    case Verdict::NotWinnable: return "not winnable";
    case Verdict::Undecided: return "undecided";
    case Verdict::Invalid: return "invalid";
  }
  return "?";
}

namespace {

// A step taken on the search line, with the safe foundation moves that
// followed it on their own.
struct Frame {
  Step step;
  StepUndo undo;
  std::uint32_t safeEnd;     // end of this frame's safe moves in the safe log
  std::uint32_t movesBegin;  // this frame's candidate steps in the move stack
  std::uint32_t next;
  std::uint32_t movesEnd;
};

struct SafeMove {
  Step step;
  StepUndo undo;
};

// Lines are cut here; a search that needed to go deeper is undecided.
constexpr std::size_t kMaxDepth = 200'000;
constexpr std::uint64_t kClockEvery = 1024;

}  // namespace

struct Solver::Impl {
  SearchState state;
  StateTable table;
  std::vector<Frame> frames;
  std::vector<Step> moveStack;
  std::vector<SafeMove> safeLog;
  std::map<int, unsigned long long> levels, fl;
  int bestDown = 99;
  bool profileLevels = std::getenv("PROFILE_LEVELS") != nullptr;

  void playSafeMoves() {
    Step step{};
    while (findSafeStep(state, step)) safeLog.push_back({step, state.apply(step)});
  }

  void undoSafeMoves(std::size_t downTo) {
    while (safeLog.size() > downTo) {
      state.undo(safeLog.back().step, safeLog.back().undo);
      safeLog.pop_back();
    }
  }

  // A board from which the rest plays itself home.
  bool finished() const {
    return state.won() || (state.allFaceUp() && (state.draw() == 1 || state.stockSize() == 0));
  }

  void buildLine(const Position& start, int draw, SolveResult& result) {
    LineBuilder line(start, draw);
    std::size_t safe = 0;
    auto addSafeUpTo = [&](std::size_t end) {
      for (; safe < end; ++safe) line.add(safeLog[safe].step);
    };
    addSafeUpTo(frames.empty() ? safeLog.size() : frames.front().safeEnd);
    for (std::size_t i = 1; i < frames.size(); ++i) {
      line.add(frames[i].step);
      addSafeUpTo(frames[i].safeEnd);
    }
    addSafeUpTo(safeLog.size());
    if (!line.finish()) {
      result.verdict = Verdict::Undecided;  // cannot happen with a sound finish rule
      return;
    }
    result.verdict = Verdict::Winnable;
    result.moves = std::move(line.moves());
    result.stats.searchSteps = static_cast<int>(frames.size());
    result.stats.stockPasses = line.stockPasses();
  }

  SolveResult solve(const Position& start, const SolveOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    auto elapsedMs = [&] {
      return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    };
    SolveResult result;
    if (!state.load(start, options.draw)) {
      result.verdict = Verdict::Invalid;
      return result;
    }
    table.reset();
    frames.clear();
    moveStack.clear();
    safeLog.clear();
    SolveStats& stats = result.stats;

    playSafeMoves();
    if (provablyStuck(state)) {
      result.verdict = Verdict::NotWinnable;
      result.stats.millis = elapsedMs();
      return result;
    }
    table.insert(state.hash());
    stats.states = 1;
    auto pushFrame = [&](const Step& step, const StepUndo& undo) {
      const auto begin = static_cast<std::uint32_t>(moveStack.size());
      generateSteps(state, moveStack);
      frames.push_back({step, undo, static_cast<std::uint32_t>(safeLog.size()), begin, begin,
                        static_cast<std::uint32_t>(moveStack.size())});
      ++stats.expanded;
      stats.maxDepth = std::max(stats.maxDepth, static_cast<int>(frames.size()) - 1);
    };

    bool outOfBudget = false;
    if (finished()) {
      frames.push_back({});
      frames.back().safeEnd = static_cast<std::uint32_t>(safeLog.size());
    } else {
      pushFrame({}, {});
    }
    bool won = finished();

    while (!won && !frames.empty()) {
      Frame& frame = frames.back();
      if (frame.next == frame.movesEnd) {
        ++stats.deadEnds;
        const std::size_t safeBegin = frames.size() > 1 ? frames[frames.size() - 2].safeEnd : 0;
        undoSafeMoves(safeBegin);
        if (frames.size() > 1) state.undo(frame.step, frame.undo);
        moveStack.resize(frame.movesBegin);
        frames.pop_back();
        continue;
      }
      const Step step = moveStack[frame.next++];
      const StepUndo undo = state.apply(step);
      const std::size_t safeBegin = safeLog.size();
      playSafeMoves();
      if (!table.insert(state.hash())) {
        undoSafeMoves(safeBegin);
        state.undo(step, undo);
        continue;
      }
      ++stats.states;
      if (profileLevels) {
        int down = 0;
        for (int c = 0; c < kColumns; ++c) down += state.column(c).down;
        levels[down * 64 + state.stockSize()]++;
        if (down < bestDown) {
          bestDown = down;
          std::fprintf(stderr, "-- down %d, found %d %d %d %d\n", down, state.foundation(0), state.foundation(1), state.foundation(2), state.foundation(3));
          for (int c = 0; c < kColumns; ++c) {
            std::fprintf(stderr, "T%d:", c);
            for (int i = 0; i < state.column(c).size; ++i) std::fprintf(stderr, i < state.column(c).down ? " [%s]" : " %s", cardName(state.column(c).cards[i]).c_str());
            std::fprintf(stderr, "\n");
          }
          std::fprintf(stderr, "stock:");
          for (int i = 0; i < state.stockSize(); ++i) std::fprintf(stderr, " %s", cardName(state.stockCard(i)).c_str());
          std::fprintf(stderr, "\n");
        }
        fl[state.foundationTotal()]++;
      }
      if (finished()) {
        frames.push_back({step, undo, static_cast<std::uint32_t>(safeLog.size()), 0, 0, 0});
        won = true;
        break;
      }
      if ((options.maxStates > 0 && stats.states >= options.maxStates) ||
          (options.maxMillis > 0 && stats.states % kClockEvery == 0 && elapsedMs() > options.maxMillis)) {
        outOfBudget = true;
        break;
      }
      if (provablyStuck(state)) {
        ++stats.deadEnds;
        undoSafeMoves(safeBegin);
        state.undo(step, undo);
        continue;
      }
      if (frames.size() >= kMaxDepth) {
        stats.depthLimited = true;
        undoSafeMoves(safeBegin);
        state.undo(step, undo);
        continue;
      }
      pushFrame(step, undo);
    }

    if (std::getenv("PROFILE_LEVELS")) {
      for (auto& [k, v] : levels) std::fprintf(stderr, "down %d stock %d : %llu\n", k / 64, k % 64, (unsigned long long)v);
      for (auto& [k, v] : fl) std::fprintf(stderr, "found %d : %llu\n", k, (unsigned long long)v);
    }
    stats.tableBytes = table.bytes();
    if (won) {
      buildLine(start, options.draw, result);
    } else if (outOfBudget || stats.depthLimited) {
      result.verdict = Verdict::Undecided;
    } else {
      result.verdict = Verdict::NotWinnable;
    }
    stats.millis = elapsedMs();
    return result;
  }
};

Solver::Solver() : impl_(std::make_unique<Impl>()) {}
Solver::~Solver() = default;

SolveResult Solver::solve(const Position& start, const SolveOptions& options) {
  return impl_->solve(start, options);
}

SolveResult solve(const Position& start, const SolveOptions& options) {
  Solver solver;
  return solver.solve(start, options);
}

}  // namespace klondike::solver
