/*
 * Chooses the command from the first word and hands it the rest of the line; the command's return
 * value becomes the exit code.
 */
#include <cstdio>
#include <string>

#include "arguments.h"

namespace {

void usage() {
  std::puts(
      "usage:\n"
      "  klondike-solver solve [--draw 1|3] [--json] [--max-states N] [--budget-ms B]\n"
      "                        [--threads T] DEAL\n"
      "      DEAL is a deal file (Base64 of the code list) or the 52 card codes in\n"
      "      dealing order, separated by commas or spaces; --random S solves the\n"
      "      seeded random deal S instead (the deals bench uses).\n"
      "  klondike-solver bench [--draw 1|3] [--deals N] [--seed S] [--budget-ms B]\n"
      "                        [--max-states N] [--threads T] [--verbose]\n"
      "      solves N seeded random deals (seeds S to S+N-1) and prints the shares\n"
      "      of each verdict, the time per deal, states per second and peak memory.\n"
      "      --threads T lets the searches of a hard deal run side by side.");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace klondike::solver::cli;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "solve") {
    // Parsing starts at 2, past the program name and the command. "json" has to be listed as a
    // switch, or it would swallow the word after it, which may be the deal.
    Arguments args(argc, argv, 2, {"json"});
    return solveCommand(args);
  }
  if (command == "bench") {
    Arguments args(argc, argv, 2, {"verbose"});
    return benchCommand(args);
  }
  usage();
  // Help that was asked for exits 0; a missing or unknown command prints the same text but exits
  // 2.
  return command == "--help" || command == "help" ? 0 : 2;
}
