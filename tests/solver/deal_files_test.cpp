// Every deal file the build produced: its name, its format, a full deck,
// and for the folders promised winnable, a winning line that replays.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "klondike_solver/move_text.h"
#include "replayer.h"
#include "strict_deal_reader.h"

namespace klondike::solver::testing {
namespace {

// What one deal folder must hold. The files are named without ".txt", and draw matters only where
// winnable asks for a replay.
struct Folder {
  const char* name;
  std::vector<std::string> files;
  int draw;
  bool winnable;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const Folder& folder, std::ostream* out) { *out << folder.name; }

// Both ends are included and numbers are not padded: 1 to 3 gives three names.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

std::vector<Folder> folders() {
  // The numbers 58 to 100 are left out on purpose of the list, so such a file in deal_simple fails
  // HoldsNoOtherFile.
  std::vector<std::string> simple = numbered("game_1_", 1, 57);
  const auto extra = numbered("game_1_", 101, 116);
  simple.insert(simple.end(), extra.begin(), extra.end());
  return {
      {"deal_simple", simple, 1, true},
      {"deal_three", numbered("game_3_", 1, 750), 3, true},
      {"deal_one", numbered("game_1_", 1, 1427), 1, false},
      {"daily_difficult", numbered("daily_difficult_", 1, 199), 3, false},
      {"daily_simple", numbered("daily_simple_", 1, 200), 1, true},
  };
}

// Gives empty text both for a file that cannot be opened and for an empty one, so one check by the
// caller covers both.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string{};
}

// "folder/file" -> its winning line, as the generator wrote them.
const std::map<std::string, std::vector<Move>>& proofs() {
  // Built on the first call and shared by the tests after that, so the proofs are read and parsed
  // once.
  static const auto table = [] {
    std::map<std::string, std::vector<Move>> out;
    std::istringstream lines(readText(KLONDIKE_DEAL_PROOFS));
    for (std::string line; std::getline(lines, line);) {
      const auto a = line.find(' ');
      // The field between the two spaces is skipped. Without a first space, a + 1 wraps to 0 and
      // this search fails too. A line dropped here or by parseMoves shows up later as a deal with
      // no winning line.
      const auto b = line.find(' ', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      if (auto moves = parseMoves(std::string_view(line).substr(b + 1))) out[line.substr(0, a)] = *moves;
    }
    return out;
  }();
  return table;
}

class DealFolder : public ::testing::TestWithParam<Folder> {};

TEST_P(DealFolder, EveryFileIsAFullDeckAndWinnableOnesReplay) {
  const Folder& folder = GetParam();
  for (const std::string& file : folder.files) {
    const std::string id = std::string(folder.name) + "/" + file;
    const std::string text = readText(std::string(KLONDIKE_LEVEL_DIR) + "/" + id + ".txt");
    // An unreadable file ends the test for its folder, while a line that does not replay is noted
    // and the loop goes on.
    ASSERT_FALSE(text.empty()) << id << " is missing";
    std::string why;
    const auto cards = readDealFileStrictly(text, &why);
    ASSERT_TRUE(cards) << id << ": " << why;
    if (!folder.winnable) continue;
    const auto proof = proofs().find(id);
    ASSERT_NE(proof, proofs().end()) << id << " has no winning line";
    EXPECT_EQ(replayWins(*cards, folder.draw, proof->second), "") << id;
  }
}

// Files left by an older generator would still ship with the game.
TEST_P(DealFolder, HoldsNoOtherFile) {
  const Folder& folder = GetParam();
  std::set<std::string> expected;
  for (const std::string& file : folder.files) expected.insert(file + ".txt");
  // This catches extra entries only; a listed file that is missing fails in the test above.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KLONDIKE_LEVEL_DIR) + "/" + folder.name))
    EXPECT_TRUE(expected.contains(entry.path().filename().string())) << entry.path() << " should not be there";
}

INSTANTIATE_TEST_SUITE_P(Deals, DealFolder, ::testing::ValuesIn(folders()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Deals, GuidedDealsAreAmongTheShortestWins) {
  std::vector<std::size_t> others;
  // Needs deal_simple to stay first in folders(). It is a copy because the returned vector is gone
  // after this statement.
  const Folder simple = folders()[0];
  // Names compare as text, which still leaves out just 53 to 57: "game_1_6" sorts after
  // "game_1_57" and "game_1_101" before "game_1_53".
  for (const std::string& file : simple.files)
    if (file < "game_1_53" || file > "game_1_57") others.push_back(proofs().at("deal_simple/" + file).size());
  std::sort(others.begin(), others.end());
  // Of the 68 other deals this takes index 34, the upper of the two middle lengths.
  const std::size_t median = others[others.size() / 2];
  for (int n = 53; n <= 57; ++n) {
    const auto& line = proofs().at("deal_simple/game_1_" + std::to_string(n));
    EXPECT_LE(line.size(), median) << n;
    const auto passes = std::count_if(line.begin(), line.end(), [](const Move& m) { return m.kind == MoveKind::Recycle; });
    EXPECT_LE(passes, 4) << n;
  }
}

TEST(Deals, NoDealAppearsTwice) {
  std::map<std::string, std::string> seen;
  for (const Folder& folder : folders()) {
    for (const std::string& file : folder.files) {
      const std::string id = std::string(folder.name) + "/" + file;
      const std::string text = readText(std::string(KLONDIKE_LEVEL_DIR) + "/" + id + ".txt");
      // When the text is already there, emplace keeps the old entry and returns it, so the message
      // names the earlier file.
      const auto [it, fresh] = seen.emplace(text, id);
      EXPECT_TRUE(fresh) << id << " repeats " << it->second;
    }
  }
}

}  // namespace
}  // namespace klondike::solver::testing
