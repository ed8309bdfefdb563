// The klondike binary: the application loop around the game scene.
// "--demo" shows the engine's demo scene instead.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl/sdl_audio.h"
#include "engine/input/event_system.h"
#include "engine/resources/resources.h"
#include "screens/demo/demo_scene.h"
#include "screens/first_game_starter.h"
#include "screens/game_screen.h"

// Returns 0 after the help text, 2 for a bad option, 1 when the application cannot start, and
// otherwise the result of the main loop.
int main(int argc, char** argv) {
  bool demo = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // "--demo" is taken out here because it is handled outside the engine's option parser. argv[0]
    // is kept whatever it says, so the parser still gets the program name first.
    if (i > 0 && std::strcmp(argv[i], "--demo") == 0) demo = true;
    else args.push_back(argv[i]);
  }
  engine::ParsedOptions parsed = engine::ParseAppOptions(static_cast<int>(args.size()), args.data());
  if (parsed.help) {
    std::fputs(engine::AppUsage(), stdout);
    std::fputs("  --demo               the engine demo scene instead of the game\n", stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "klondike: %s\n%s", parsed.error.c_str(), engine::AppUsage());
    return 2;
  }
  // The root has to be set before the audio player below reads it through Resources::root().
  engine::Resources::SetDefaultRoot(KLONDIKE_RESOURCE_DIR);
  engine::Application app(parsed.options);
  if (!app.Init()) return 1;
  // A window plays sound; a headless run only records what would play.
  if (!parsed.options.headless) engine::Audio::SetPlayer(std::make_unique<engine::SdlAudio>(engine::Resources::root()));
  app.SetInputSink(&engine::EventSystem::Of(app.scene()));
  if (demo) {
    demo::BuildDemoScene(app.scene());
  } else {
    GameScreen::Build(app.scene());
    // The starter is attached once Build has returned, so it joins a scene whose screen has been
    // built.
    app.scene().root()->AddComponent<FirstGameStarter>();
  }
  return app.Run();
}
