// Routines: waits in scaled time, nesting, stopping, and ending with their node.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// Drives coroutines step by step and checks when each one resumes. Its routines append a number to
// steps as they pass each point, so the vector is the full trace of what ran and in which order.
// The fixture owns a scene with one node carrying the component; a test starts a routine, advances
// the scene by fixed 0.02 s frames, and compares the trace with the expected one.
class Runner : public Component {
 public:
  std::vector<int> steps;
  bool flag = false;

  Routine Counting(float wait) {
    steps.push_back(1);
    co_await WaitSeconds(wait);
    steps.push_back(2);
    co_await NextFrame();
    steps.push_back(3);
    co_await WaitUntil([this] { return flag; });
    steps.push_back(4);
  }
  Routine Child() {
    steps.push_back(10);
    co_await WaitSeconds(0.1f);
    steps.push_back(11);
  }
  Routine Parent() {
    steps.push_back(0);
    co_await Child();
    steps.push_back(12);
    co_await Child();
    steps.push_back(13);
  }
  Routine Forever() {
    while (true) {
      steps.push_back(7);
      co_await NextFrame();
    }
  }
};

struct RoutineTest : ::testing::Test {
  Scene scene;
  // Initialisers run in declaration order, so scene must stay declared above r.
  Runner* r = scene.CreateNode("R")->AddComponent<Runner>();
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.Frame(dt);
  }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesWhenEachWaitIsOver) {
  RoutineHandle h = r->StartRoutine(r->Counting(0.1f));
  EXPECT_EQ(r->steps, (std::vector<int>{1}));
  Frames(4);  // 0.08 s
  EXPECT_EQ(r->steps, (std::vector<int>{1}));
  Frames(1);  // 0.10 s
  EXPECT_EQ(r->steps, (std::vector<int>{1, 2}));
  Frames(1);
  EXPECT_EQ(r->steps, (std::vector<int>{1, 2, 3}));
  Frames(5);
  EXPECT_TRUE(h.IsRunning());
  r->flag = true;
  Frames(1);
  EXPECT_EQ(r->steps, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitsStandStillWhileTimeScaleIsZero) {
  r->StartRoutine(r->Counting(0.1f));
  scene.time().set_timeScale(0);
  Frames(50);
  EXPECT_EQ(r->steps, (std::vector<int>{1}));
  scene.time().set_timeScale(1);
  Frames(5);  // 0.1 s of scaled time: the wait is over
  // Only 1 and 2 are recorded; the NextFrame wait after them needs one more frame.
  EXPECT_EQ(r->steps.size(), 2u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
  r->StartRoutine(r->Parent());
  Frames(20);
  EXPECT_EQ(r->steps, (std::vector<int>{0, 10, 11, 12, 10, 11, 13}));
  EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndByDisablingTheNode) {
  RoutineHandle h = r->StartRoutine(r->Forever());
  Frames(2);
  r->StopRoutine(h);
  Frames(3);
  // One entry from the start and one for each of the two frames; the three frames after the stop
  // add none.
  EXPECT_EQ(r->steps.size(), 3u);

  r->steps.clear();
  RoutineHandle nested = r->StartRoutine(r->Parent());
  // Parent is suspended inside Child's 0.1 s wait here, so disabling the node has to end both
  // levels.
  r->node()->SetActive(false);
  EXPECT_FALSE(nested.IsRunning());
  r->node()->SetActive(true);
  Frames(20);
  EXPECT_EQ(r->steps, (std::vector<int>{0, 10})) << "a disabled node ends its routines for good";
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsRoutinesRunning) {
  r->StartRoutine(r->Forever());
  r->set_enabled(false);
  Frames(2);
  EXPECT_EQ(r->steps.size(), 3u);
}

TEST_F(RoutineTest, DestroyFreesRoutinesAndCannotStartOnInactiveNode) {
  r->StartRoutine(r->Parent());
  r->node()->Destroy();
  Frames(1);
  EXPECT_EQ(scene.routines().runningCount(), 0u);

  Node* off = scene.CreateNode("Off");
  off->SetActive(false);
  auto* idle = off->AddComponent<Runner>();
  EXPECT_FALSE(idle->StartRoutine(idle->Forever()).IsRunning());
  // Empty steps show that calling Forever() runs none of its body, and that the refused start did
  // not enter it either.
  EXPECT_TRUE(idle->steps.empty());
}

}  // namespace
