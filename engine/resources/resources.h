#pragma once
// Everything the game loads by path: pictures, atlases, texts, fonts, sounds
// and node templates. Paths are relative to the resource folder and carry no
// extension for pictures (".png"), texts (".txt") and fonts (".ttf"); sounds
// keep theirs ("Sounds/audio_deal.mp3"). A loose picture may have a sidecar
// JSON of the same name: {"pixelsPerUnit": 2, "border": [left, bottom, right, top]}.
//
// A missing or broken resource writes a warning with its path and gives an
// empty result; the game goes on. Loaded pictures and atlases are cached
// until the root changes. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/sprite.h"
#include "engine/resources/sprite_atlas.h"
#include "engine/resources/texture.h"

namespace engine {

class Node;

class Resources {
 public:
  // Builds a template's nodes under parent and returns the top node.
  using NodeFactory = std::function<Node*(Node* parent)>;

  // The resource folder. Until set, the folder named by the environment
  // variable KLONDIKE_RESOURCES, else "resources" next to the binary's folder.
  static void SetRoot(std::string dir);
  // Sets the folder the binary was built with, unless KLONDIKE_RESOURCES overrides it.
  static void SetDefaultRoot(std::string builtDir);
  static const std::string& root();
  // The file a resource path names (absolute paths are kept as they are).
  static std::string FullPath(std::string_view path);

  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  static std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);
  // File paths for the font and sound backends; empty when missing.
  static std::string LoadFontPath(std::string_view path);
  static std::string SoundPath(std::string_view path);
  // Whether a file exists for the path with the given default extension, without a warning.
  static bool Exists(std::string_view path, std::string_view extension);

  // Node templates, registered by the code that builds them.
  static void RegisterTemplate(std::string path, NodeFactory factory);
  static bool HasTemplate(std::string_view path);
  // Null with a warning when no template has that path. A null parent means
  // the root of the current scene.
  static Node* Instantiate(std::string_view path, Node* parent = nullptr);

  // Forgets the cached pictures and atlases (templates stay registered).
  static void ClearCache();
};

}  // namespace engine
