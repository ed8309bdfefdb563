// Writes every deal file of the game into the resource folder, and the
// winning line of each deal that is promised winnable into a proofs file
// that the tests replay.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "deal_sets.h"
#include "klondike_solver/deal_codec.h"
#include "klondike_solver/move_text.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

int usage() {
  std::fputs("usage: klondike-dealgen --out LEVEL_DIR --proofs FILE [--threads N] [--max-states N]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace klondike;
  fs::path out;
  fs::path proofs;
  dealgen::GenerationSettings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--out") {
      out = argv[i + 1];
    } else if (key == "--proofs") {
      proofs = argv[i + 1];
    } else if (key == "--threads") {
      settings.threads = std::atoi(argv[i + 1]);
    } else if (key == "--max-states") {
      settings.maxStates = std::strtoull(argv[i + 1], nullptr, 10);
    } else {
      return usage();
    }
  }
  if (out.empty() || proofs.empty()) return usage();

  const auto began = std::chrono::steady_clock::now();
  const std::vector<dealgen::DealFile> files = dealgen::buildDealFiles(settings);
  std::string proofText;
  for (const auto& f : files) {
    std::error_code ec;
    fs::create_directories(out / f.folder, ec);
    if (!writeFile(out / f.folder / (f.name + ".txt"), solver::encodeDealFile(f.deal.cards))) {
      std::fprintf(stderr, "dealgen: cannot write %s\n", (out / f.folder / f.name).string().c_str());
      return 1;
    }
    if (f.proven) {
      proofText += f.folder + "/" + f.name + " " + std::to_string(f.draw) + " " +
                   solver::formatMoves(f.deal.moves) + "\n";
    }
  }
  if (!proofs.parent_path().empty()) fs::create_directories(proofs.parent_path());
  if (!writeFile(proofs, proofText)) {
    std::fprintf(stderr, "dealgen: cannot write %s\n", proofs.string().c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("dealgen: %zu deal files in %.1f s\n", files.size(), seconds);
  return 0;
}
