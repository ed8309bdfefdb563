// The application: its command line, the headless loop (fixed frame step,
// frame count, screenshot, screen and safe area), platform events reaching the
// scene, and the remembered window size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/app/window_size_store.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/resources/sdl_image_file.h"
#include "engine/ui/image.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Only builds a path and creates nothing, so each test removes what it wrote. The process id keeps
// test processes running at the same time out of each other's files.
fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() / ("klondike-app-" + std::to_string(::getpid()) + "-" + name);
}

TEST(AppOptionsTest, ReadsTheCommandLine) {
  // The numbers all differ, so two swapped fields would show. The insets are read in the order
  // left, top, right, bottom.
  ParsedOptions p = ParseAppOptions({"--headless", "--frames", "12", "--screenshot", "out.png", "--size", "360x640",
                                     "--fps", "30", "--no-vsync", "--safe-insets", "1,2,3,4", "--show-fps"});
  ASSERT_EQ(p.error, "");
  const AppOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.width, 360);
  EXPECT_EQ(o.height, 640);
  EXPECT_EQ(o.targetFrameRate, 30);
  EXPECT_FALSE(o.vsync);
  EXPECT_EQ(o.safeLeft, 1);
  EXPECT_EQ(o.safeTop, 2);
  EXPECT_EQ(o.safeRight, 3);
  EXPECT_EQ(o.safeBottom, 4);
  EXPECT_TRUE(o.showFps);
  EXPECT_TRUE(ParseAppOptions({"--help"}).help);
}

TEST(AppOptionsTest, RejectsWhatItCannotRead) {
  // The rows cover a missing value, a number out of range, text that is no number, trailing
  // characters, a list one short and an unknown flag. "0x100" is a width of 0 and a height of 100,
  // not a hex number.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "0"}, {"--frames", "ten"}, {"--size", "720"}, {"--size", "0x100"},
      {"--size", "72x12x"}, {"--fps", "-1"}, {"--safe-insets", "1,2,3"}, {"--safe-insets", "1,2,3,x"}, {"--fast"},
  };
  for (const auto& args : bad) EXPECT_NE(ParseAppOptions(args).error, "") << args[0] << " " << args.back();
}

// Records what the platform tells the scene.
class Recorder : public Component {
 public:
  // Notices in order of arrival, so a test can compare the whole sequence at once.
  std::vector<std::string> events;
  // One entry per Update(), so its size is also the number of frames this component has seen.
  std::vector<float> steps;
  void Update() override { steps.push_back(scene()->time().unscaledDeltaTime()); }
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
};

TEST(ApplicationTest, HeadlessRunStepsFixedFramesAndWritesTheLastOne) {
  fs::path shot = TempFile("shot.png");
  AppOptions o;
  o.headless = true;
  o.frames = 30;
  o.screenshot = shot.string();
  o.width = 90;
  o.height = 160;
  o.safeTop = 20;
  o.safeBottom = 10;
  Application app(o);
  ASSERT_TRUE(app.Init());
  EXPECT_EQ(app.scene().screenSize(), (Vec2{90, 160}));
  // The area's y counts from the bottom edge: it starts at the bottom inset of 10 and is 160 - 20
  // - 10 = 130 high.
  EXPECT_EQ(app.scene().safeArea(), (Rect{0, 10, 90, 130}));

  // Added before Run(), so it sees all 30 frames.
  auto* rec = app.scene().root()->AddComponent<Recorder>();
  Node* red = app.scene().root()->AddChild("Red");
  red->StretchToParent();
  red->AddComponent<Image>()->color = {1, 0, 0, 1};

  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 30);
  ASSERT_EQ(rec->steps.size(), 30u);
  // The step is the same in each frame, however long the frame really took.
  for (float dt : rec->steps) EXPECT_FLOAT_EQ(dt, 1.0f / 60);

  std::string error;
  auto png = ReadPngFile(shot.string(), error);
  // Removed before the assertion, so a screenshot that cannot be read does not stay behind.
  fs::remove(shot);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width(), 90);
  // The centre of the 90x160 picture, which the stretched red image covers.
  EXPECT_EQ(png->GetPixel(45, 80), (Color{1, 0, 0, 1}));
}

TEST(ApplicationTest, PauseAndQuitFromThePlatformReachTheScene) {
  AppOptions o;
  o.headless = true;
  // Far more frames than the test steps through, so a false from Step() can only come from the
  // quit event and not from the frame limit.
  o.frames = 1000;
  o.width = 36;
  o.height = 64;
  Application app(o);
  ASSERT_TRUE(app.Init());
  auto* rec = app.scene().root()->AddComponent<Recorder>();

  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  // SDL copies the event into its queue, so the same variable can be pushed again and changed
  // later.
  SDL_PushEvent(&e);
  SDL_PushEvent(&e);  // a second notice changes nothing
  EXPECT_TRUE(app.Step());
  e.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  EXPECT_TRUE(app.Step());
  EXPECT_EQ(rec->events, (std::vector<std::string>{"pause", "resume"}));

  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(app.Step());
  // The step that receives the quit event still counts as a frame.
  EXPECT_EQ(app.framesRun(), 3);
}

TEST(ApplicationTest, UnwritableScreenshotFailsTheRunButNotTheFrames) {
  AppOptions o;
  o.headless = true;
  o.frames = 2;
  o.width = 8;
  o.height = 8;
  o.screenshot = "/nonexistent-folder/shot.png";
  Application app(o);
  LogCapture log;
  // Init() is not called here, and Run() must still get through both frames. The failed write
  // shows only in the exit code and the log.
  EXPECT_EQ(app.Run(), 1);
  EXPECT_EQ(app.framesRun(), 2);
  EXPECT_TRUE(log.ContainsPrefix("Screenshot /nonexistent-folder/shot.png not written"));
}

TEST(WindowSizeStoreTest, RemembersTheSizeAndIgnoresBadFiles) {
  fs::path dir = TempFile("store");
  WindowSizeStore store((dir / "window.json").string());
  EXPECT_FALSE(store.Load());
  // Nothing has created the folder yet, so Save() has to make it as well as the file.
  ASSERT_TRUE(store.Save({500, 900}));
  auto s = store.Load();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width, 500);
  EXPECT_EQ(s->height, 900);

  // The temporary stream closes at the end of the statement, so the text is on disk before Load()
  // reads it.
  std::ofstream(dir / "window.json") << "{\"width\": \"wide\"}";
  LogCapture log;
  EXPECT_FALSE(store.Load());
  EXPECT_TRUE(log.ContainsPrefix("Window size file"));
  std::ofstream(dir / "window.json") << "{\"width\": 3, \"height\": 900}";  // too small to be a real window
  EXPECT_FALSE(store.Load());
  fs::remove_all(dir);
}

}  // namespace
