// Lifecycle order, messages, delayed calls and destroy timing of the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// Steps a Scene frame by frame and checks which component hooks run, when, and in what order.
// Recorder components append "id.Hook" strings to g_events as they are called, so comparing the
// whole list checks order and absence at once. Messages and delayed calls go through handlers that
// a Recorder registers by name. The list outlives each test's scene, so the fixture empties it
// before every test.
std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  // The handlers capture this, so a Recorder has to stay at the address where it was built. They
  // are registered in the constructor, which makes them available before Awake has run.
  explicit Recorder(std::string id) : id_(std::move(id)) {
    OnMessage("Ping", [this] { g_events.push_back(id_ + ".Ping"); });
    OnMessageArg<int>("Add", [this](int v) { total += v; });
    OnMessage("Tick", [this] { g_events.push_back(id_ + ".Tick"); });
  }
  void Awake() override { g_events.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_events.push_back(id_ + ".OnEnable"); }
  void Start() override { g_events.push_back(id_ + ".Start"); }
  void Update() override { g_events.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_events.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(id_ + ".OnDestroy"); }
  int total = 0;

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture, and so a new Scene, for each test, but g_events is global and
  // would still hold the previous test's entries.
  void SetUp() override { g_events.clear(); }
  Scene scene;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
  Node* a = scene.CreateNode("A");
  a->AddComponent<Recorder>("a");
  Node* b = a->AddChild("B");
  b->AddComponent<Recorder>("b");
  scene.Frame(0.016f);
  // Deactivating A also disables the component on its child B. The frame that follows adds nothing
  // to the list, which is why the expected entries go from frame 1 straight to frame 3.
  a->SetActive(false);
  scene.Frame(0.016f);
  a->SetActive(true);
  scene.Frame(0.016f);
  // Destroy only takes effect at the end of the next Frame, so both nodes still get a full Update
  // and LateUpdate. In the flush every OnDisable comes before the first OnDestroy.
  a->Destroy();
  EXPECT_EQ(scene.Find("A"), a) << "destroy is deferred to the end of the frame";
  scene.Frame(0.016f);

  const std::vector<std::string> expected = {
      "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",             // on creation
      "a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",  // frame 1
      "a.OnDisable", "b.OnDisable",                                  // deactivation
      "a.OnEnable", "b.OnEnable",                                    // reactivation, no second Awake
      "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",        // frame 3
      "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",        // frame 4, then the flush
      "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy",
  };
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST_F(LifecycleTest, ComponentOnInactiveNodeWakesOnFirstActivation) {
  Node* n = scene.CreateNode("N");
  // The node must be inactive before AddComponent; on an active node Awake and OnEnable would run
  // as the component is added.
  n->SetActive(false);
  n->AddComponent<Recorder>("n");
  scene.Frame(0.016f);
  EXPECT_TRUE(g_events.empty());
  n->SetActive(true);
  scene.Frame(0.016f);
  const std::vector<std::string> expected = {"n.Awake", "n.OnEnable", "n.Start", "n.Update", "n.LateUpdate"};
  EXPECT_EQ(g_events, expected);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsNode) {
  Node* n = scene.CreateNode("N");
  auto* r = n->AddComponent<Recorder>("n");
  scene.Frame(0.016f);
  // Drops the creation and first-frame entries, so the comparison below sees only what disabling
  // causes.
  g_events.clear();
  r->set_enabled(false);
  scene.Frame(0.016f);
  EXPECT_EQ(g_events, std::vector<std::string>{"n.OnDisable"});
}

TEST_F(LifecycleTest, MessagesReachOnlyActiveReceivers) {
  Node* top = scene.CreateNode("Top");
  auto* rt = top->AddComponent<Recorder>("top");
  Node* child = top->AddChild("Child");
  auto* rc = child->AddComponent<Recorder>("child");
  Node* off = top->AddChild("Off");
  auto* ro = off->AddComponent<Recorder>("off");
  off->SetActive(false);
  Node* silent = top->AddChild("Silent");  // no component: ignores every message
  (void)silent;

  EXPECT_EQ(top->SendMessage("Add", 5), 1);
  // Top and Child take the message. Off is inactive and Silent has no handler, so neither is
  // counted.
  EXPECT_EQ(top->BroadcastMessage("Add", 2), 2);
  EXPECT_EQ(scene.SendToAll("Add", 1), 2);
  // Active recorders exist, but none registered this name, so the count of receivers is 0.
  EXPECT_EQ(scene.SendToAll("Unknown"), 0);
  // Top gets 5 + 2 + 1 = 8, while Child misses the direct send and gets 2 + 1 = 3.
  EXPECT_EQ(rt->total, 8);
  EXPECT_EQ(rc->total, 3);
  EXPECT_EQ(ro->total, 0);
}

TEST_F(LifecycleTest, DelayedCallsRunOnceWhenDueAndCanBeCancelled) {
  Node* n = scene.CreateNode("N");
  auto* r = n->AddComponent<Recorder>("n");
  // Both calls are due at the same moment, so cancelling by name has to remove Tick and leave Ping
  // pending.
  r->Invoke("Ping", 0.5f);
  r->Invoke("Tick", 0.5f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  r->CancelInvoke("Tick");
  EXPECT_FALSE(r->IsInvoking("Tick"));
  g_events.clear();
  for (int i = 0; i < 20; ++i) scene.Frame(0.02f);  // 0.4 s
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "n.Ping"), 0);
  // Ping falls due at 0.5 s and several frames follow it, so a call that was not removed after
  // running would count more than once.
  for (int i = 0; i < 10; ++i) scene.Frame(0.02f);  // 0.6 s
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "n.Ping"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "n.Tick"), 0);
  EXPECT_FALSE(r->IsInvoking());
}

TEST_F(LifecycleTest, DelayedCallsFollowScaledTimeAndDieWithTheirNode) {
  Node* n = scene.CreateNode("N");
  auto* r = n->AddComponent<Recorder>("n");
  r->Invoke("Ping", 0.1f);
  scene.time().set_timeScale(0);
  // Thirty frames of 0.02 s make 0.6 s, six times the delay, yet none of it counts at scale 0.
  for (int i = 0; i < 30; ++i) scene.Frame(0.02f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "n.Ping"), 0) << "time scale 0 stops delayed calls";
  scene.time().set_timeScale(1);
  // Ping is still pending here, and one frame of 0.02 s is too short to reach its 0.1 s delay
  // before the flush removes the node. From then on r and n dangle, so only g_events is read.
  n->Destroy();
  scene.Frame(0.02f);
  for (int i = 0; i < 30; ++i) scene.Frame(0.02f);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "n.Ping"), 0);
}

TEST_F(LifecycleTest, UnknownDelayedCallIsReportedNotScheduled) {
  LogCapture log;
  Node* n = scene.CreateNode("N");
  auto* r = n->AddComponent<Recorder>("n");
  r->Invoke("NoSuchOperation", 0.1f);
  EXPECT_FALSE(r->IsInvoking());
  EXPECT_TRUE(log.ContainsPrefix("Trying to Invoke method: NoSuchOperation"));
}

TEST_F(LifecycleTest, WeakReferencesReadNullAfterTheFlush) {
  Node* n = scene.CreateNode("N");
  Node* child = n->AddChild("C");
  auto* r = child->AddComponent<Recorder>("c");
  // The references point at the child and its component while the parent is destroyed, so they
  // also show that the flush takes the whole subtree. Raw pointers must not be used after that
  // frame.
  WeakRef<Node> nodeRef(child);
  WeakRef<Recorder> compRef(r);
  n->Destroy();
  EXPECT_TRUE(nodeRef) << "still there until the end of the frame";
  scene.Frame(0.016f);
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(compRef);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  LogCapture log;
  // T is created before R so that its Update throws first; r.Update in the list then proves that
  // the loop carried on.
  scene.CreateNode("T")->AddComponent<Thrower>();
  scene.CreateNode("R")->AddComponent<Recorder>("r");
  scene.Frame(0.016f);
  EXPECT_TRUE(log.Contains("Exception in Update of T: boom", LogLevel::Error));
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "r.Update"), g_events.end());
}

}  // namespace
