// The game controller on the real game scene: settings on a first run, which
// deal file each kind of new game takes, the dealt layout and replays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "board/card.h"
#include "board/match_statistics.h"
#include "engine/core/log.h"
#include "engine/input/event_system.h"
#include "engine/resources/resources.h"
#include "engine/storage/settings.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "game/board_manager.h"
#include "game/local_settings.h"
#include "game/level_manager.h"
#include "game_driver.h"
#include "klondike_solver/deal_codec.h"
#include "platform/android_turbo.h"

namespace {

// Runs the game through GameDriver and checks which deal file is chosen, how its 52 cards are laid
// out, and what happens when a file is unusable. The choice depends on shared state: the mode in
// MatchStatistics, the board's isWinnable flag, the stored count of new games and the global
// random generator. Tests therefore set these just before calling LoadLevel, which also raises the
// count. Other tests cover first-run settings, replay, the daily badge and the back key.
bool Recorded(const std::string& event) {
  const auto& events = AndroidTurbo::RecordedEvents();
  return std::find(events.begin(), events.end(), event) != events.end();
}

TEST(LocalSettingsTest, FirstRunWritesTheDefaultsOnce) {
  GameDriver game(GameSetup{});  // opens a fresh data folder
  // Empties the store first, so that InitFirst finds no earlier values and must write its
  // defaults.
  engine::Settings::DeleteAll();
  LocalSettings::InitFirst();
  EXPECT_TRUE(LocalSettings::PlaySound());
  EXPECT_FALSE(LocalSettings::IsDraw3());
  EXPECT_FALSE(LocalSettings::IsLeftHand());
  EXPECT_TRUE(LocalSettings::QuickPlay());
  EXPECT_TRUE(LocalSettings::IsShow3());
  EXPECT_TRUE(LocalSettings::IsNewPlayer());
  EXPECT_EQ(LocalSettings::FrontIndex(), 1);
  EXPECT_EQ(engine::Settings::GetInt("Initialization"), 1);
  EXPECT_EQ(LocalSettings::NewGameCount(), 0);

  LocalSettings::SetIsDraw3(true);
  LocalSettings::InitFirst();
  EXPECT_TRUE(LocalSettings::IsDraw3()) << "a second run keeps the player's choices";
  // Written past the LocalSettings setter, to store a value other than 0 or 1.
  engine::Settings::SetInt("IsLeftHand", 2);
  EXPECT_FALSE(LocalSettings::IsLeftHand()) << "only 1 reads as on";
}

TEST(BoardManagerTest, FreshInstallationGetsTheFirstGuidedDealAndTheHelp) {
  GameSetup setup;
  setup.newPlayer = true;
  setup.newGameCount = 0;
  GameDriver game(setup);
  engine::LogCapture log;
  AndroidTurbo::ClearRecordedEvents();
  ASSERT_TRUE(game.StartGame());
  BoardManager& board = game.board();
  EXPECT_EQ(board.lastDealFolder, "deal_simple");
  // Guided deals are numbered from 53 by the count before the game: 0 gives 53, and in the table
  // of a later test 2 gives 55 and 4 gives 57.
  EXPECT_EQ(board.lastDealFile, "game_1_53");
  EXPECT_EQ(LocalSettings::NewGameCount(), 1);
  EXPECT_TRUE(Recorded("e_guide_game_1"));
  EXPECT_TRUE(Recorded("e_new_game_winnable"));
  game.Frames(90);
  EXPECT_TRUE(log.Contains("Tutorial")) << "the help screen follows 1.2 s after the first game starts";
}

TEST(BoardManagerTest, DealLaysOutTheColumnsAndTheStockInPoolOrder) {
  GameDriver game(GameSetup{});
  ASSERT_TRUE(game.StartGame());
  game.Frames(30);  // the last tops finish turning
  BoardManager& board = game.board();
  auto columns = board.GetTableaus();
  ASSERT_EQ(columns.size(), 7u);
  // Runs on across the columns: they take 1 + 2 + ... + 7 = 28 cards, pool places 0 to 27, which
  // leaves 24 for the stock.
  std::size_t position = 0;
  for (std::size_t k = 0; k < 7; ++k) {
    ASSERT_EQ(columns[k].size(), k + 1) << "column " << k;
    for (std::size_t j = 0; j <= k; ++j) {
      EXPECT_EQ(columns[k][j], board.cardsPool[position++]);
      EXPECT_EQ(columns[k][j]->isReversed(), j != k) << "only the top card of a column is face up";
    }
  }
  auto stock = board.GetStocks();
  ASSERT_EQ(stock.size(), 24u);
  EXPECT_EQ(stock.back(), board.cardsPool[51]) << "the last pool card is drawn first";
  for (Card* c : stock) EXPECT_TRUE(c->isReversed());
  EXPECT_EQ(board.gameState, Enums::GameState::Playing);
  EXPECT_FALSE(board.IsLockBoard());
}

TEST(BoardManagerTest, DealFileChoiceByModeAndKind) {
  GameDriver game(GameSetup{});
  ASSERT_TRUE(game.StartGame());
  BoardManager& board = game.board();
  struct Case {
    int mode;
    bool winnable;
    int countBefore;
    const char* folder;
    const char* prefix;
    int low, high;  // file number range, both ends included
  };
  // A positive mode is a day of the year, and the three rows fit mode % 200 + 1: 45 gives 46, 200
  // gives 1 and 366 gives 167. Mode -3 is draw three and -1 draw one. The last row shows that a
  // guided deal is taken even when no winnable one was asked for.
  const Case cases[] = {
      {45, false, 10, "daily_simple", "daily_simple_", 46, 46},
      {200, false, 10, "daily_simple", "daily_simple_", 1, 1},
      {366, false, 10, "daily_simple", "daily_simple_", 167, 167},
      {-3, true, 10, "deal_three", "game_3_", 1, 750},
      {-3, true, 0, "deal_three", "game_3_", 1, 750},  // draw three is never a guided deal
      {-3, false, 10, "daily_difficult", "daily_difficult_", 1, 199},
      {-1, false, 10, "deal_one", "game_1_", 1, 1427},
      {-1, true, 2, "deal_simple", "game_1_", 55, 55},  // the third guided deal
      {-1, false, 4, "deal_simple", "game_1_", 57, 57},
  };
  for (const Case& c : cases) {
    // Where the range is wide the pick is random, so one try could miss a number outside it.
    for (int attempt = 0; attempt < 20; ++attempt) {
      MatchStatistics::instance->mode = c.mode;
      board.isWinnable = c.winnable;
      // Set again for each attempt, because LoadLevel raises the count; otherwise the third guided
      // deal would be followed by later ones.
      LocalSettings::SetNewGameCount(c.countBefore);
      board.LoadLevel();
      EXPECT_EQ(board.lastDealFolder, c.folder) << c.mode;
      // Must hold before the number is cut out, as the rest of the name is only a number after
      // this prefix.
      ASSERT_EQ(board.lastDealFile.rfind(c.prefix, 0), 0u) << board.lastDealFile;
      int number = std::stoi(board.lastDealFile.substr(std::string(c.prefix).size()));
      EXPECT_GE(number, c.low) << board.lastDealFile;
      EXPECT_LE(number, c.high) << board.lastDealFile;
      EXPECT_EQ(LocalSettings::NewGameCount(), c.countBefore + 1);
    }
  }
  // A winnable draw-one deal after the guided ones comes from 1..56 or 101..116.
  int low = 0, high = 0;
  // The last case above leaves the count at 5, just past the guided deals, so each load here picks
  // from the two winnable ranges. Moving that row would change what this loop tests.
  for (int i = 0; i < 200; ++i) {
    MatchStatistics::instance->mode = -1;
    board.isWinnable = true;
    board.LoadLevel();
    int number = std::stoi(board.lastDealFile.substr(7));
    ASSERT_TRUE((number >= 1 && number <= 56) || (number >= 101 && number <= 116)) << number;
    (number <= 56 ? low : high)++;
  }
  // The ranges hold 56 and 16 numbers. An even pick over all 72 would give the upper one about 44
  // of 200, so more than 60 on both sides means that the range is chosen first, with similar odds.
  EXPECT_GT(low, 60);
  EXPECT_GT(high, 60);
}

TEST(BoardManagerTest, ReplayDealsTheSameCardsAndCountsTheGame) {
  GameDriver game(GameSetup{});
  ASSERT_TRUE(game.StartGame());
  BoardManager& board = game.board();
  std::vector<int> before;
  // Keeps the ids rather than the Card pointers, so the comparison is about the faces dealt and
  // not about which objects carry them.
  for (Card* c : board.cardsPool) before.push_back(c->cardID);
  int count = LocalSettings::NewGameCount();
  board.Replay();
  // Replay goes on over several frames, so the pool is read only once the game is playing and idle
  // again.
  ASSERT_TRUE(game.RunUntil([&] { return board.gameState == Enums::GameState::Playing; }));
  ASSERT_TRUE(game.WaitIdle());
  std::vector<int> after;
  for (Card* c : board.cardsPool) after.push_back(c->cardID);
  EXPECT_EQ(after, before);
  EXPECT_EQ(LocalSettings::NewGameCount(), count + 1);
  EXPECT_EQ(board.GetStocks().size(), 24u);
}

TEST(BoardManagerTest, GameModeShowsTheDailyBadgeAndForcesTheFanForDrawThree) {
  GameDriver game(GameSetup{});
  BoardManager& board = game.board();
  game.Frames(2);
  // Starts from off, so that the switch to draw three has something to change and draw one can be
  // seen to leave it alone.
  LocalSettings::SetIsShow3(false);
  board.SetGameMode(-1);
  EXPECT_FALSE(board.dailyMark->activeSelf());
  EXPECT_FALSE(LocalSettings::IsShow3());
  board.SetGameMode(-3);
  EXPECT_TRUE(LocalSettings::IsShow3());
  board.SetGameMode(32);
  EXPECT_TRUE(board.dailyMark->activeSelf());
  EXPECT_EQ(BoardManager::ChallengeDateText(32, 2026), "2/1/2026 12:00:00 AM");
  // Day 60 is 31 + 29, which is 29 February only in a leap year; day 366 exists only in one too.
  EXPECT_EQ(BoardManager::ChallengeDateText(60, 2024), "2/29/2024 12:00:00 AM");
  EXPECT_EQ(BoardManager::ChallengeDateText(366, 2024), "12/31/2024 12:00:00 AM");
}

// A deal file that is missing, undecodable, or does not list the 52 cards once
// each falls back to the first winnable deal, with an error line.
TEST(BoardManagerTest, BrokenDealFilesFallBackAndStillDealFiftyTwoCards) {
  namespace fs = std::filesystem;
  // The process id keeps test programs that run at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("klondike-deals-" + std::to_string(::getpid()));
  fs::create_directories(root / "Level/deal_one");
  fs::create_directories(root / "Level/deal_simple");
  fs::path real = fs::path(engine::Resources::root());
  // The fallback deal has to be a good file under the new root, since the broken ones all lead to
  // it.
  fs::copy_file(real / "Level/deal_simple/game_1_1.txt", root / "Level/deal_simple/game_1_1.txt");
  std::ofstream(root / "Level/deal_one/game_1_1.txt") << "not base64!";
  // The Ace of clubs twice and no King of spades.
  std::string twice = "[\"00\",\"00\"";
  // Each entry is id / 13 followed by id % 13, so id 50 becomes "311". Ids 1 to 50 after the two
  // "00" make 52 entries: the number is right, and only the repeated card makes the list wrong.
  for (int id = 1; id < 51; ++id) twice += ",\"" + std::to_string(id / 13) + std::to_string(id % 13) + "\"";
  twice += "]";
  std::string enc = klondike::solver::base64Encode(twice);
  std::ofstream(root / "Level/deal_one/game_1_2.txt") << enc;

  GameDriver game(GameSetup{});
  // Started while the root is still the real one; only the loads below read the broken files.
  ASSERT_TRUE(game.StartGame());
  BoardManager& board = game.board();
  std::string saved = engine::Resources::root();
  engine::Resources::SetRoot(root.string());
  engine::LogCapture log;
  MatchStatistics::instance->mode = -1;
  board.isWinnable = false;
  // Drive the board's own loading through each broken file.
  for (int n : {3, 1, 2}) {
    log.Clear();
    // Find a seed whose first draw from 1..1427 names the broken file.
    int seed = 0;
    for (;; ++seed) {
      engine::Random::InitState(seed);
      if (engine::Random::Range(1, 1428) == n) break;
    }
    // The search has already used up the draw it was looking for. Seeding again makes it the next
    // one, so LoadLevel has to draw its file number before any other random value.
    engine::Random::InitState(seed);
    board.LoadLevel();
    // For n = 1 the broken file and the fallback share this name in different folders, so there
    // the log line and the card ids below tell them apart.
    EXPECT_EQ(board.lastDealFile, "game_1_1") << n;
    // LoadLevel only fills the stock; no card has gone to the columns yet, so all 52 are there.
    EXPECT_EQ(board.GetStocks().size(), 52u) << n;
    std::vector<int> ids;
    for (Card* c : board.cardsPool) ids.push_back(c->cardID);
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(ids[static_cast<std::size_t>(i)], i);
    const std::string expectedError = n == 3   ? "Failed to load level data: game_1_3"
                                      : n == 1 ? "Failed to decode level data: game_1_1"
                                               : "Deal file game_1_2 does not list the 52 cards once each; using "
                                                 "the fallback deal";
    EXPECT_TRUE(log.Contains(expectedError, engine::LogLevel::Error)) << n;
  }
  // The root is shared by the whole process, so later tests would otherwise look in the deleted
  // folder.
  engine::Resources::SetRoot(saved);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace

namespace {

TEST(BoardManagerTest, BackKeyClosesTheTopmostPopUpThenAsksToQuit) {
  GameDriver game(GameSetup{});
  ASSERT_TRUE(game.StartGame());
  engine::Node* popLayer = game.Pile("PopLayer");
  engine::Node* shadowLayer = game.Pile("ShadowLayer");
  engine::Node* settings = popLayer->AddChild("GameSetting");
  // Added after the settings view, which makes it the last child and so the one the first press
  // closes.
  engine::Node* themes = popLayer->AddChild("ThemeLayer");
  engine::Node* quit = shadowLayer->AddChild("Quit");
  quit->SetActive(false);
  auto& events = engine::EventSystem::Of(game.scene());
  // A frame runs after the press so that the game can see it, and another after the release so
  // that the next call counts as a new press.
  auto pressBack = [&] {
    events.KeyDown(engine::Key::Escape);
    game.Frames(1);
    events.KeyUp(engine::Key::Escape);
    game.Frames(1);
  };
  pressBack();
  EXPECT_FALSE(themes->activeSelf()) << "the last open view closes first";
  EXPECT_TRUE(settings->activeSelf());
  pressBack();
  EXPECT_FALSE(settings->activeSelf());
  // Closing the last view uses up the press; the quit view has to wait for the next one.
  EXPECT_FALSE(quit->activeSelf());
  pressBack();
  EXPECT_TRUE(quit->activeSelf()) << "with nothing open the quit view shows";
}

}  // namespace
