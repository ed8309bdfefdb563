// soundgen: synthesises the game's sound effects and writes them as MP3.
//
//   soundgen <output-dir> [--report <file>]
//
// Writes <output-dir>/<name>.mp3 for every sound of the game and, with
// --report, a table of duration, decoded peak and loudness per file.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mp3.h"
#include "recipes.h"

namespace fs = std::filesystem;
using namespace sounds;

namespace {

constexpr int kBitRate = 128;
// MP3 can overshoot the input's peak on sharp transients; keep what the
// player decodes below this.
constexpr double kDecodedCeilingDb = -1.5;

struct Encoded {
  Bytes mp3;
  double seconds;
  double peakDb;
  double rmsDb;
};

Encoded EncodeWithHeadroom(Signal s) {
  for (int attempt = 0;; ++attempt) {
    Bytes mp3 = EncodeMp3(s, kBitRate);
    const Signal decoded = DecodeMp3(mp3);
    const double peakDb = GainToDb(Peak(decoded));
    if (peakDb <= kDecodedCeilingDb || attempt == 8) {
      if (peakDb > kDecodedCeilingDb) throw std::runtime_error("cannot bring the peak under the ceiling");
      return {std::move(mp3), static_cast<double>(s.size()) / kSampleRate, peakDb, GainToDb(Rms(s))};
    }
    Scale(s, DbToGain(kDecodedCeilingDb - peakDb - 0.2));
  }
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  // Written beside the target and renamed, so a reader never sees half a file.
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--report")) {
    std::fprintf(stderr, "usage: soundgen <output-dir> [--report <file>]\n");
    return 2;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    std::ostringstream report;
    report << "file                              seconds  peak dBFS  rms dBFS   bytes\n";
    for (const Recipe& recipe : AllRecipes()) {
      const Encoded e = EncodeWithHeadroom(Render(recipe));
      WriteFile(dir / recipe.file, e.mp3);
      char line[160];
      std::snprintf(line, sizeof line, "%-32s %8.3f %10.2f %9.2f %7zu\n", recipe.file.c_str(), e.seconds,
                    e.peakDb, e.rmsDb, e.mp3.size());
      report << line;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (argc == 4) {
      std::ofstream(argv[3]) << report.str();
    }
    std::printf("soundgen: %zu sounds written to %s in %.2f s\n", AllRecipes().size(), dir.c_str(), seconds);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
}
