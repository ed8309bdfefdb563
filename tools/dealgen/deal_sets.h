#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "deal_pool.h"

namespace klondike::dealgen {

// One deal file to write, with its proof when the folder promises a win.
struct DealFile {
  std::string folder;
  std::string name;  // without ".txt"
  int draw = 1;
  Candidate deal;
  bool proven = false;
};

struct GenerationSettings {
  std::uint64_t maxStates = 100'000;
  int threads = 4;
};

// Every deal file the game asks for, chosen deterministically from fixed seeds.
std::vector<DealFile> buildDealFiles(const GenerationSettings& settings);

}  // namespace klondike::dealgen
