// Writes every deal file of the game into the resource folder, and the
// winning line of each deal that is promised winnable into a proofs file
// that the tests replay.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "deal_sets.h"
#include "klondike_solver/deal_codec.h"
#include "klondike_solver/move_text.h"

namespace {

namespace fs = std::filesystem;

// Half-written files carry this ending, so they never pass for a deal file.
constexpr const char* kPartial = ".part";

// Writes next to the target and renames over it, so a build stopped halfway
// leaves either the old file or the new one, never a piece of it.
bool writeFile(const fs::path& path, const std::string& text) {
  fs::path partial = path;
  partial += kPartial;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(partial, path, ec);
  if (!ec) return true;
  fs::remove(partial, ec);
  return false;
}

// Deal files of the folder that this run did not write, left by an older
// generator, and the remains of interrupted runs.
bool removeOthers(const fs::path& folder, const std::set<std::string>& written) {
  try {
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || written.contains(p.filename().string())) continue;
      const fs::path ext = p.extension();
      if (ext == ".txt" || (ext == kPartial && p.stem().extension() == ".txt")) stale.push_back(p);
    }
    for (const fs::path& p : stale) {
      fs::remove(p);
      std::printf("dealgen: removed stale %s\n", p.string().c_str());
    }
    return true;
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "dealgen: %s\n", e.what());
    return false;
  }
}

int usage() {
  std::fputs("usage: klondike-dealgen --out LEVEL_DIR --proofs FILE [--threads N] [--max-states N]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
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
  if (out.empty() || proofs.empty() || settings.threads < 1) return usage();

  const auto began = std::chrono::steady_clock::now();
  const std::vector<dealgen::DealFile> files = dealgen::buildDealFiles(settings);
  std::map<std::string, std::set<std::string>> written;  // folder -> file names
  std::string proofText;
  for (const auto& f : files) {
    std::error_code ec;
    fs::create_directories(out / f.folder, ec);
    const std::string fileName = f.name + ".txt";
    if (!writeFile(out / f.folder / fileName, solver::encodeDealFile(f.deal.cards))) {
      std::fprintf(stderr, "dealgen: cannot write %s\n", (out / f.folder / fileName).string().c_str());
      return 1;
    }
    written[f.folder].insert(fileName);
    if (f.proven) {
      proofText += f.folder + "/" + f.name + " " + std::to_string(f.draw) + " " +
                   solver::formatMoves(f.deal.moves) + "\n";
    }
  }
  for (const auto& [folder, names] : written) {
    if (!removeOthers(out / folder, names)) {
      std::fprintf(stderr, "dealgen: cannot clear stale files from %s\n", (out / folder).string().c_str());
      return 1;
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
