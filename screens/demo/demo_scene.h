#pragma once
// The scene `./run` shows until the game scene exists: it exercises the engine
// with moving card pictures, texts, a turning card, opacity, a cropped raw
// image, nine-slice panels, a button and a toggle.
namespace engine {
class Scene;
}

namespace demo {

void BuildDemoScene(engine::Scene& scene);

}  // namespace demo
