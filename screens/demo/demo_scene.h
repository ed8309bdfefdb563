#pragma once
// The engine demo (`klondike --demo`): moving card pictures with different
// easing curves, texts, a turning card, opacity, a cropped raw image,
// nine-slice panels, a button and a toggle.
namespace engine {
class Scene;
}

namespace demo {

void BuildDemoScene(engine::Scene& scene);

}  // namespace demo
