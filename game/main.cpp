// The klondike binary: the application loop around the demo scene (the game
// scene takes its place once it exists).
#include <cstdio>

#include "engine/app/app_options.h"
#include "engine/app/application.h"
#include "engine/resources/resources.h"
#include "screens/demo/demo_scene.h"

int main(int argc, char** argv) {
  engine::ParsedOptions parsed = engine::ParseAppOptions(argc, argv);
  if (parsed.help) {
    std::fputs(engine::AppUsage(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "klondike: %s\n%s", parsed.error.c_str(), engine::AppUsage());
    return 2;
  }
  engine::Resources::SetDefaultRoot(KLONDIKE_RESOURCE_DIR);
  engine::Application app(parsed.options);
  if (!app.Init()) return 1;
  demo::BuildDemoScene(app.scene());
  return app.Run();
}
