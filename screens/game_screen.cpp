/*
 * Builds the whole game screen in code and wires its nodes to the game's components. Build creates
 * the visible tree first, from background to tip strip, and then attaches the managers, with
 * BoardManager last. The bar and board builders hang their parts on the panel and return only the
 * nodes that Build needs again. Sizes are in units of a canvas 720 wide, and the board's rows are
 * stacked downwards from the top edge by adding up heights and gaps.
 */
#include "screens/game_screen.h"

#include "assist/hint_manager.h"
#include "assist/save_manager.h"
#include "assist/sound_manager.h"
#include "board/autofit_card.h"
#include "board/behaviour_settings.h"
#include "board/card_layout.h"
#include "board/foundation.h"
#include "board/match_statistics.h"
#include "board/resources_manager.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "game/animation_queue_controller.h"
#include "game/board_manager.h"
#include "game/tween/tween_animator.h"
#include "game/undo_holder.h"
#include "screens/back_key_listener.h"
#include "screens/text_binding.h"
#include "screens/tip_manager.h"
#include "screens/ui_factory.h"
#include "screens/ui_manager.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Vec2 kCard{100, 147};
const Color kSlot = Color{1, 1, 1, 0.16f};
const Color kBarText = Color{1, 1, 1, 0.92f};

// An empty place on the table: a faint rounded card outline that takes drops.
void Slot(Node* pile) { ui::Picture(pile, "UI/panel", kSlot, true); }

// Lays a row out as seven fixed columns, which fill the 720 width exactly: 7 cards of 100, 6 gaps
// of 2 and 2 margins of 4. A change to the card width, gap or margin must keep that sum. The top
// row and the tableau both use it, so their columns line up.
engine::GridLayoutGroup* CardRow(Node* row) {
  auto* grid = row->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kCard;
  grid->spacing = {GameScreen::kColumnGap, 0};
  grid->padding = {GameScreen::kSideMargin, GameScreen::kSideMargin, 0, 0};
  grid->startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
  grid->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 7;
  return grid;
}

// One figure of the top bar: a small caption over its value.
Node* Figure(Node* bar, const std::string& name, const std::string& caption, float x, engine::Vec2 anchor,
             engine::TextAnchor align, const std::string& initial) {
  // The anchor also serves as the pivot, so x is an inset from the matching edge: 20 at the left
  // of the bar, -20 at the right. The 20-high caption and the 36-high value fill the 56 units
  // without overlapping.
  Node* group = ui::Box(bar, name + "Group", anchor, anchor, {x, 0}, {200, 56});
  Node* cap = ui::Box(group, "Caption", {0, 1}, {0, 1}, {0, 0}, {200, 20});
  ui::Label(cap, caption, 16, Color{1, 1, 1, 0.65f}, align, true);
  Node* value = ui::Box(group, name, {0, 0}, {0, 0}, {0, 0}, {200, 36});
  ui::Label(value, initial, 28, kBarText, align, true);
  // Lets the value be changed by a "SetText" message sent to this node, which is why the value
  // node, not the group, is returned.
  value->AddComponent<TextBinding>();
  return value;
}

void BuildTopBar(Node* panel) {
  Node* bar = ui::Box(panel, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {720, GameScreen::kTopBarHeight});
  Node* score = Figure(bar, "Score", "SCORE", 20, {0, 0.5f}, engine::TextAnchor::MiddleLeft, "000000");
  Node* moves = Figure(bar, "Moves", "MOVES", 0, {0.5f, 0.5f}, engine::TextAnchor::MiddleCenter, "0");
  Node* time = Figure(bar, "Time", "TIME", -20, {1, 0.5f}, engine::TextAnchor::MiddleRight, "00:00");
  Node* daily = ui::Box(bar, "DailyMark", {0.5f, 0}, {0.5f, 1}, {0, -4}, {300, 28});
  ui::Picture(daily, "UI/button", Color{0.95f, 0.75f, 0.2f, 0.95f});
  Node* dailyText = ui::Fill(daily, "Text");
  ui::Label(dailyText, "", 18, Color::FromRGBA8(60, 40, 10), engine::TextAnchor::MiddleCenter, true);
  // Hidden at first, while the manager gets hold of it through Build.
  daily->SetActive(false);

  // The statistics component receives the three value nodes, not their text elements, so it needs
  // no knowledge of how they are drawn.
  auto* stats = bar->AddComponent<MatchStatistics>();
  stats->scoreLabel = score;
  stats->movesLabel = moves;
  stats->timeLabel = time;
}

Node* BuildBoard(Node* panel) {
  Node* board = ui::Fill(panel, "GameBoard");
  // Placed on the node above all piles, so one group can act on the whole board. The bars are
  // outside it and are not affected.
  board->AddComponent<engine::CanvasGroup>();  // the board lock
  Node* screen = ui::Fill(board, "GameScreen");

  // Measured down from the top of the panel: -64 - 8 = -72, which leaves 8 units under the top
  // bar.
  float top = -GameScreen::kTopBarHeight - 8;
  Node* gridTop = ui::Box(screen, "GridTop", {0.5f, 1}, {0.5f, 1}, {0, top}, {720, kCard.y});
  CardRow(gridTop);
  // The order in which children are added is the column order here: four foundations, an empty
  // spacer, the waste and the stock make up the seven columns. Without the spacer the waste and
  // stock would move one column to the left.
  for (int i = 0; i < 4; ++i) {
    Node* f = gridTop->AddChild("F" + std::to_string(i));
    Slot(f);
    f->AddComponent<Foundation>();
  }
  gridTop->AddChild("Spacer");
  Node* waste = gridTop->AddChild("Waste");
  waste->AddComponent<Waste>();
  // The slot is the grid's cell, and the stock's parts hang inside it. They can overlap and reach
  // below the cell without taking up columns themselves.
  Node* stockSlot = gridTop->AddChild("StockSlot");
  Node* graphics = ui::Fill(stockSlot, "Graphics");
  ui::Picture(graphics, "UI/panel", kSlot);
  Node* refresh = ui::Box(graphics, "Reload", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56});
  ui::Picture(refresh, "UI/icon_reshuffle", Color{1, 1, 1, 0.5f});
  Node* stock = ui::Fill(stockSlot, "Stock");
  // Fully transparent, so the outline and reload icon behind stay visible.
  ui::Picture(stock, "", Color::Clear(), true);  // takes the taps
  auto* stockComp = stock->AddComponent<Stock>();
  Node* count = ui::Box(stockSlot, "Count", {0.5f, 0}, {0.5f, 1}, {0, -4}, {100, 24});
  ui::Label(count, "24", 18, kBarText, engine::TextAnchor::MiddleCenter, true);
  stockComp->countText = count;

  // One card and one row gap below the top row: -72 - 147 - 22 = -241.
  float tableTop = top - kCard.y - GameScreen::kRowGap;
  Node* tableau = ui::Box(screen, "Tableau", {0.5f, 1}, {0.5f, 1}, {0, tableTop}, {720, kCard.y});
  CardRow(tableau);
  for (int i = 0; i < 7; ++i) {
    Node* t = tableau->AddChild("T" + std::to_string(i));
    // The outline is on the pile's own node, so a column still shows its place and takes drops
    // when its last card has left.
    Slot(t);
    t->AddComponent<CardLayout>();
    t->AddComponent<Tableau>();
  }
  return board;
}

// Returns the reshuffle button, which starts hidden.
Node* BuildBottomBar(Node* panel) {
  // The menu starts 8 units up and is 104 high, so it ends at 112, inside the bar's 124.
  Node* bottom = ui::Box(panel, "BottomUI", {0.5f, 0}, {0.5f, 0}, {0, 0}, {720, GameScreen::kBottomBarHeight});
  Node* menu = ui::Box(bottom, "BottomMenu", {0.5f, 0}, {0.5f, 0}, {0, 8}, {700, 104});
  auto* row = menu->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12;
  row->childAlignment = engine::ChildAlignment::MiddleCenter;
  // Wraps a BoardManager method as a button action. The instance is looked up at the tap, not now,
  // because the buttons are built before Build adds the board manager. A tap with no manager does
  // nothing.
  auto call = [](void (BoardManager::*op)()) {
    return [op] {
      if (BoardManager* b = BoardManager::instance) (b->*op)();
    };
  };
  ui::IconButton(menu, "NewGame", "UI/icon_newgame", "New", call(&BoardManager::NewGame));
  ui::IconButton(menu, "Themes", "UI/icon_themes", "Themes", call(&BoardManager::OnTheme));
  ui::IconButton(menu, "Hint", "UI/icon_hint", "Hint", call(&BoardManager::OnHint));
  ui::IconButton(menu, "Undo", "UI/icon_undo", "Undo", call(&BoardManager::OnUndo));
  ui::IconButton(menu, "Settings", "UI/icon_settings", "Settings", call(&BoardManager::OnSetting));

  // Anchored to the bar's top right corner with the pivot at the bottom, so the icons stand above
  // the bar, 8 units clear of it and 12 in from the right.
  Node* icons = ui::Box(bottom, "Icons", {1, 1}, {1, 0}, {-12, 8}, {120, 110});
  Node* shuffle = ui::IconButton(icons, "Shuffle", "UI/icon_reshuffle", "Shuffle", [] {});
  shuffle->SetActive(false);
  Node* debug = ui::Box(icons, "Debug", {0, 1}, {0, 1}, {0, 0}, {60, 60});
  debug->SetActive(false);
  return shuffle;
}

}  // namespace

void GameScreen::Build(engine::Scene& scene) {
  Node* root = scene.root();
  // The background is added first, so the rest of the screen is drawn over it.
  Node* background = ui::Fill(root, "GameBackground");
  ui::Picture(background, "Wall/bg_max_1");
  Node* panel = ui::Fill(root, "SafeArea");
  Node* unsafe = ui::Box(root, "UnsafeArea", {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0});

  BuildTopBar(panel);
  Node* board = BuildBoard(panel);
  Node* shuffle = BuildBottomBar(panel);
  // Cards in flight are children of this node. It follows the bars and the board in the panel, so
  // a moving card passes over them, while FullScreen and PopLayer come later and lie above it.
  Node* holder = ui::Fill(panel, "UndoHolder");
  holder->set_tag("UndoHolder");
  ui::Fill(panel, "FullScreen");
  ui::Fill(panel, "PopLayer");
  ui::Fill(root, "ShadowLayer");
  // Hangs on the root, after the panel and the shadow layer, so a message shows over them.
  // TipManager keeps it invisible through its opacity, not by deactivating it.
  Node* tip = ui::Box(root, "TipStrip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {560, 64});
  ui::Picture(tip, "UI/button", Color{0, 0, 0, 0.7f});
  Node* tipText = ui::Fill(tip, "Text", 16, 0, 16, 0);
  auto* tipLabel = ui::Label(tipText, "", 24, Color::White(), engine::TextAnchor::MiddleCenter, true);

  // Managers that the others reach through their instances come first.
  root->AddComponent<BehaviourSettings>();
  root->AddComponent<TweenAnimator>();
  root->AddComponent<SoundManager>();
  root->AddComponent<SaveManager>();
  root->AddComponent<ResourcesManager>();
  root->AddComponent<HintManager>();
  root->AddComponent<AutofitCard>();
  auto* tips = tip->AddComponent<TipManager>();
  // Set after the component is added, which works because TipManager reads the label only when a
  // message is shown.
  tips->messageText = tipLabel;
  holder->AddComponent<UndoHolder>();

  root->AddComponent<BackKeyListener>();
  auto* uiManager = root->AddComponent<UIManager>();
  uiManager->panel = panel;
  uiManager->unsafeArea = unsafe;
  // Called only once both the panel and the unsafe area have been handed over.
  uiManager->SolvingSafeArea();

  board->AddComponent<AnimationQueueController>();
  auto* boardManager = board->AddComponent<BoardManager>();
  // Found by name, because BuildTopBar returns nothing; the name must match the one given there.
  boardManager->dailyMark = scene.Find("DailyMark");
  boardManager->shuffleButton = shuffle;
}
