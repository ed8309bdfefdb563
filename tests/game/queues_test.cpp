// The animation queue and the undo request queue: what runs at once, what
// waits, and when it is released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/action_queue.h"
#include "game/animation_queue_controller.h"

namespace {

// The scene is declared before q because members are initialised in order and q is created inside
// it. Actions made by Act write their name to ran when they execute, so ran shows both what was
// released and in which order.
struct QueueTest : ::testing::Test {
  engine::Scene scene;
  AnimationQueueController* q = scene.CreateNode("Board")->AddComponent<AnimationQueueController>();
  std::vector<std::string> ran;
  NamedAction Act(const std::string& name) {
    return NamedAction(name, [this, name] { ran.push_back(name); });
  }
};

TEST_F(QueueTest, IdleQueueRunsAtOnceAndRemembersTheName) {
  q->AddActionToQueue(Act("GetCard"));
  EXPECT_EQ(ran, std::vector<std::string>{"GetCard"});
  EXPECT_TRUE(q->IsCurrentActionUndoOrGetCard());
}

// Two starts need two completions: the first leaves one card moving, the second brings the count
// to 0 and releases one action.
TEST_F(QueueTest, ActionsWaitForTheLastMovingCard) {
  q->AddMovingCard();
  q->AddMovingCard();
  q->AddActionToQueue(Act("Undo"));
  q->AddActionToQueue(Act("Hint"));
  q->FinishCardMoving();
  EXPECT_TRUE(ran.empty()) << "one card is still moving";
  q->FinishCardMoving();
  EXPECT_EQ(ran, std::vector<std::string>{"Undo"}) << "only the oldest runs";
  EXPECT_EQ(q->GetFirstActionName(), "Undo");
  // The count is already 0 here and must not drop to -1, or the next real move would look finished
  // before it began.
  q->FinishCardMoving();  // a completion without a start only releases the queue
  EXPECT_EQ(q->cardsInMove, 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"Undo", "Hint"}));
}

// CastNextAnimation both runs the waiting action and leaves the queue idle again.
TEST_F(QueueTest, BusyStatusHoldsActionsUntilCastNext) {
  q->SetAnimationStatus(AnimationStatus::inProgress);
  q->AddActionToQueue(Act("A"));
  EXPECT_TRUE(q->isQueuing());
  q->CastNextAnimation();
  EXPECT_EQ(ran, std::vector<std::string>{"A"});
  EXPECT_FALSE(q->IsBusy());
  scene.SendToAll("ResetState");
  EXPECT_TRUE(q->lastRunAnimation.empty());
}

TEST(ActionQueueTest, RunsOneAtATimeAndStreamlines) {
  ActionQueue queue;
  std::vector<int> ran;
  auto act = [&](int i) { return NamedAction("Undo", [&ran, i] { ran.push_back(i); }); };
  queue.EnqueueAction(act(1));
  EXPECT_TRUE(queue.isActionExecuting);
  // Action 1 still holds the queue, so 2 to 6 pile up behind it.
  for (int i = 2; i <= 6; ++i) queue.EnqueueAction(act(i));
  EXPECT_EQ(ran, std::vector<int>{1}) << "the running action has not finished";
  // Cuts the five waiting requests to the newest two, 5 and 6; action 1 has already run and is not
  // affected.
  queue.Streamlined();
  EXPECT_EQ(queue.actions.size(), 2u);
  queue.NextAction();
  queue.NextAction();
  EXPECT_EQ(ran, (std::vector<int>{1, 5, 6}));
  // Finishing action 6 finds nothing left to start.
  queue.NextAction();
  EXPECT_FALSE(queue.isActionExecuting) << "an empty queue clears the flag";
  queue.EnqueueAction(NamedAction());
  EXPECT_FALSE(queue.isActionExecuting) << "an empty entry is skipped";
}

}  // namespace
