/*
 * Solves one deal and prints the verdict as JSON or as text. The deal comes from a seed or from
 * the words on the command line, and both routes end in a card list that Position::fromDeal() must
 * accept before the search starts. Bad input ends with exit code 2 and a message on stderr.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "arguments.h"
#include "klondike_solver/deal_codec.h"
#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"

namespace klondike::solver::cli {

namespace {

// Accepts a file name or the codes themselves. Several words are always read as codes; a single
// word is first tried as a file, and if it can't be opened it is parsed as a code list, which is
// how "code,code,..." in one word gets through. On failure the result is empty and `error` holds
// the reason.
std::optional<std::vector<Card>> readDeal(const std::vector<std::string>& words, std::string& error) {
  if (words.empty()) {
    error = "no deal given";
    return std::nullopt;
  }
  std::string joined;
  // The space keeps codes from separate words apart; without it they would run together.
  for (const auto& w : words) joined += w + " ";
  if (words.size() == 1) {
    std::ifstream file(words[0]);
    if (file) {
      std::stringstream text;
      text << file.rdbuf();
      if (auto cards = decodeDealFile(text.str(), &error)) return cards;
      // Replaces the file name with the file's content, so the parser below sees the codes and not
      // the path.
      joined = text.str();  // maybe a plain code list
    }
  }
  return parseCodeList(joined, &error);
}

const char* kindName(MoveKind k) {
  switch (k) {
    case MoveKind::Draw: return "draw";
    case MoveKind::Recycle: return "recycle";
    case MoveKind::Cards: return "cards";
  }
  // Reached only by a value outside the three kinds; the switch has no default.
  return "?";
}

nlohmann::json toJson(const SolveResult& r, int draw) {
  nlohmann::json moves = nlohmann::json::array();
  for (const Move& m : r.moves) {
    nlohmann::json j = {{"kind", kindName(m.kind)},
                        {"from", pileName(m.from)},
                        {"to", pileName(m.to)},
                        {"count", m.count}};
    // Moves without a known card leave out both keys, so a reader of the JSON must not expect them
    // in every move.
    if (m.card != kNoCard) {
      j["card"] = m.card;
      j["code"] = cardCode(m.card);
    }
    moves.push_back(j);
  }
  const SolveStats& s = r.stats;
  return {{"verdict", verdictName(r.verdict)},
          {"draw", draw},
          {"moves", moves},
          {"stats",
           {{"states", s.states},
            {"expanded", s.expanded},
            {"deadEnds", s.deadEnds},
            {"millis", s.millis},
            {"tableBytes", s.tableBytes},
            {"maxDepth", s.maxDepth},
            {"searchSteps", s.searchSteps},
            {"stockPasses", s.stockPasses},
            {"depthLimited", s.depthLimited}}}};
}

}  // namespace

int solveCommand(Arguments& args) {
  SolveOptions options;
  options.draw = static_cast<int>(args.number("draw").value_or(1));
  options.maxStates = static_cast<std::uint64_t>(args.number("max-states").value_or(20'000'000));
  options.maxMillis = args.number("budget-ms").value_or(0);
  options.threads = static_cast<int>(args.number("threads").value_or(1));
  if (!args.ok() || (options.draw != 1 && options.draw != 3)) {
    std::fprintf(stderr, "solve: %s\n", args.ok() ? "--draw must be 1 or 3" : args.error().c_str());
    return 2;
  }
  std::string error;
  std::optional<std::vector<Card>> cards;
  // A seed takes precedence: with --random the deal words are not looked at.
  if (const auto seed = args.number("random")) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(*seed));
    cards.emplace(deal.begin(), deal.end());
  } else {
    cards = readDeal(args.words(), error);
  }
  if (!cards) {
    std::fprintf(stderr, "solve: %s\n", error.c_str());
    return 2;
  }
  // Card lists from either source pass this check, so a list that parsed but has a card missing or
  // repeated stops here.
  const auto position = Position::fromDeal(*cards);
  if (!position) {
    std::fprintf(stderr, "solve: the deal must list each of the 52 cards once (got %zu codes)\n",
                 cards->size());
    return 2;
  }
  const SolveResult result = solve(*position, options);
  if (args.has("json")) {
    std::puts(toJson(result, options.draw).dump().c_str());
    // Exits 0 whatever the verdict, as the text output does; scripts have to read the verdict
    // itself.
    return 0;
  }
  std::printf("verdict: %s (draw %d)\n", verdictName(result.verdict), options.draw);
  // The move list is printed for a win only, while the statistics below follow for every verdict.
  if (result.verdict == Verdict::Winnable) {
    std::printf("moves: %zu, stock passes: %d\n", result.moves.size(), result.stats.stockPasses);
    for (std::size_t i = 0; i < result.moves.size(); ++i)
      std::printf("%4zu. %s\n", i + 1, describe(result.moves[i]).c_str());
  }
  const SolveStats& s = result.stats;
  std::printf("states: %llu, expanded: %llu, dead ends: %llu, deepest line: %d\n",
              static_cast<unsigned long long>(s.states), static_cast<unsigned long long>(s.expanded),
              static_cast<unsigned long long>(s.deadEnds), s.maxDepth);
  std::printf("time: %.3f ms, table: %.1f KB\n", s.millis, static_cast<double>(s.tableBytes) / 1024.0);
  return 0;
}

}  // namespace klondike::solver::cli
