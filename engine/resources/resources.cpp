/*
 * Finds files below a resource root and keeps the loaded pictures, sprites and atlases for reuse.
 * The loaders turn a path into a file through FullPath, and sprites and atlases get their pictures
 * through LoadTexture, so they share them. Failures are logged and come back as null or empty
 * results. All state sits in one store, which also holds the node templates, and changing the root
 * empties the caches.
 */
#include "engine/resources/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/resources/sdl_image_file.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The keys differ: textures go by full file name, sprites by the path as asked for, atlases by the
// path without extension. rootSet tells a root not yet chosen from one that was set.
struct Store {
  std::string root;
  bool rootSet = false;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
  std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
  std::unordered_map<std::string, Resources::NodeFactory> templates;
};

// Created on first use, so templates can be registered even while other static objects are being
// set up.
Store& S() {
  static Store store;
  return store;
}

std::string DefaultRootBesideBinary() {
  std::error_code ec;
  // Linux names the running program here. A program at /opt/game/bin/app gives
  // /opt/game/resources; if the link cannot be read, the folder is taken relative to the working
  // directory.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "resources";
  return (exe.parent_path().parent_path() / "resources").string();
}

bool HasExtension(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  // The dot must come after the last slash, so "v1.2/card" has no extension while "v1.2/card.png"
  // does.
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  std::string p(path);
  // An extension already given is kept, even if it is a different one.
  if (!HasExtension(path)) p += extension;
  return p;
}

// The sidecar JSON sits beside the picture under the same base name.
std::string WithoutExtension(std::string_view path) {
  std::string p(path);
  if (HasExtension(path)) p.erase(p.find_last_of('.'));
  return p;
}

bool FileExists(const std::string& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

void WarnMissing(std::string_view kind, std::string_view path, const std::string& file) {
  Log::Warning(fmt::format("Missing {} \"{}\" ({})", kind, path, file));
}

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void ApplySidecar(Sprite& sprite, std::string_view path) {
  std::string file = Resources::FullPath(WithoutExtension(path) + ".json");
  // The sidecar is optional, so its absence is not reported.
  if (!FileExists(file)) return;
  auto text = ReadFile(file);
  // With exceptions turned off, broken JSON comes back as a discarded value and is reported below;
  // the sprite keeps its defaults.
  nlohmann::json j = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning(fmt::format("Sprite \"{}\": sidecar {} is not a JSON object", path, file));
    return;
  }
  // Zero, negative or non-numeric values are passed over silently and leave the sprite's own
  // setting.
  if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
    sprite.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
  if (j.contains("border")) {
    const auto& b = j["border"];
    if (b.is_array() && b.size() == 4 && b[0].is_number() && b[1].is_number() && b[2].is_number() &&
        b[3].is_number())
      sprite.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    else
      Log::Warning(fmt::format("Sprite \"{}\": bad border in {}", path, file));
  }
}

}  // namespace

void Resources::SetRoot(std::string dir) {
  Store& s = S();
  s.root = std::move(dir);
  s.rootSet = true;
  // Sprites and atlases are stored under relative paths, so without this they would still come
  // from the old folder.
  ClearCache();
}

void Resources::SetDefaultRoot(std::string builtDir) {
  const char* env = std::getenv("KLONDIKE_RESOURCES");
  // The environment variable wins over the built-in folder; an empty one counts as unset.
  SetRoot(env && *env ? std::string(env) : std::move(builtDir));
}

const std::string& Resources::root() {
  Store& s = S();
  // Worked out on first need if nobody called SetRoot, then kept, so later changes to the
  // environment have no effect.
  if (!s.rootSet) {
    const char* env = std::getenv("KLONDIKE_RESOURCES");
    s.root = env && *env ? std::string(env) : DefaultRootBesideBinary();
    s.rootSet = true;
  }
  return s.root;
}

std::string Resources::FullPath(std::string_view path) {
  // An absolute path bypasses the root.
  if (!path.empty() && path.front() == '/') return std::string(path);
  return (fs::path(root()) / fs::path(path)).string();
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
  return FileExists(FullPath(WithExtension(path, extension)));
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  std::string file = FullPath(WithExtension(path, ".png"));
  Store& s = S();
  // The key is the finished file name, so "cards/ace" and "cards/ace.png" share one texture.
  if (auto it = s.textures.find(file); it != s.textures.end()) return it->second;
  if (!FileExists(file)) {
    WarnMissing("picture", path, file);
    // Failures are not stored, so the next request looks for the file again and warns again.
    return nullptr;
  }
  std::string error;
  std::shared_ptr<Texture> texture = ReadPngFile(file, error);
  if (!texture) {
    Log::Warning(fmt::format("Picture \"{}\" could not be read: {}", path, error));
    return nullptr;
  }
  texture->name = fs::path(WithoutExtension(path)).filename().string();
  s.textures[file] = texture;
  return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  std::string key(path);
  Store& s = S();
  if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;
  std::shared_ptr<Texture> texture = LoadTexture(path);
  if (!texture) return nullptr;
  std::shared_ptr<Sprite> sprite = Sprite::FromTexture(texture);
  // Applied once, before the sprite is stored; later edits to the sidecar show only after
  // ClearCache.
  ApplySidecar(*sprite, path);
  s.sprites[key] = sprite;
  return sprite;
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(std::string_view path) {
  std::string base = WithoutExtension(path);
  Store& s = S();
  if (auto it = s.atlases.find(base); it != s.atlases.end()) return it->second;
  std::string file = FullPath(base + ".json");
  std::optional<std::string> json = ReadFile(file);
  if (!json) {
    WarnMissing("sprite atlas", path, file);
    return nullptr;
  }
  fs::path folder = fs::path(base).parent_path();
  // Picture names in an atlas are relative to its own folder: "icons.png" in the atlas "ui/icons"
  // loads "ui/icons.png". The lambda refers to locals, so it must not be kept beyond this call.
  auto loader = [&](const std::string& textureFile) { return LoadTexture((folder / textureFile).string()); };
  std::string error;
  std::shared_ptr<SpriteAtlas> atlas =
      SpriteAtlas::Parse(*json, loader, fs::path(base).filename().string(), error);
  if (!atlas) {
    Log::Warning(fmt::format("Sprite atlas \"{}\" could not be read: {}", path, error));
    return nullptr;
  }
  s.atlases[base] = atlas;
  return atlas;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string file = FullPath(WithExtension(path, ".txt"));
  // Texts are read from disk on each call and not cached.
  std::optional<std::string> text = FileExists(file) ? ReadFile(file) : std::nullopt;
  if (!text) WarnMissing("text", path, file);
  return text;
}

std::string Resources::LoadFontPath(std::string_view path) {
  std::string file = FullPath(WithExtension(path, ".ttf"));
  if (FileExists(file)) return file;
  WarnMissing("font", path, file);
  // Used as TextRasterRequest::fontFile, an empty result selects the default face.
  return {};
}

std::string Resources::SoundPath(std::string_view path) {
  // No extension is added for sounds, so the path must include it.
  std::string file = FullPath(path);
  if (FileExists(file)) return file;
  WarnMissing("sound", path, file);
  return {};
}

void Resources::RegisterTemplate(std::string path, NodeFactory factory) {
  // Registering a path again replaces the earlier factory.
  S().templates[std::move(path)] = std::move(factory);
}

bool Resources::HasTemplate(std::string_view path) { return S().templates.count(std::string(path)) > 0; }

Node* Resources::Instantiate(std::string_view path, Node* parent) {
  auto it = S().templates.find(std::string(path));
  // A path registered with an empty factory counts as missing here, although HasTemplate reports
  // it.
  if (it == S().templates.end() || !it->second) {
    Log::Warning(fmt::format("Missing template \"{}\"", path));
    return nullptr;
  }
  if (!parent) {
    Scene* scene = Scene::Current();
    if (!scene) {
      Log::Warning(fmt::format("Template \"{}\": no scene to build it in", path));
      return nullptr;
    }
    // Without a parent, the node is built under the root of the current scene.
    parent = scene->root();
  }
  return it->second(parent);
}

// Objects still in use live on through their shared pointers, but a later load makes new ones. The
// root and the templates stay.
void Resources::ClearCache() {
  Store& s = S();
  s.textures.clear();
  s.sprites.clear();
  s.atlases.clear();
}

}  // namespace engine
