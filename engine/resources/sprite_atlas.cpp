/*
 * Turns a JSON table into named sprites that share one texture. Parse checks the table's outline
 * before it calls the loader, so a malformed table costs no picture load. After that each sprite
 * entry stands or falls by itself, and the finished atlas is only read through its lookups.
 */
#include "engine/resources/sprite_atlas.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {

// Leaves out untouched when it returns false, so the sprite keeps its zero border.
bool ReadBorder(const nlohmann::json& j, SpriteBorder& out) {
  if (!j.is_array() || j.size() != 4) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view json, const TextureLoader& loadTexture,
                                                std::string name, std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  if (!j.contains("texture") || !j["texture"].is_string()) {
    error = "no \"texture\" entry";
    return nullptr;
  }
  if (!j.contains("sprites") || !j["sprites"].is_object()) {
    error = "no \"sprites\" table";
    return nullptr;
  }
  float ppu = Sprite::kDefaultPixelsPerUnit;
  // A value that is not a number or not above zero is passed over silently; sprite sizes are
  // divided by it.
  if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
    ppu = j["pixelsPerUnit"].get<float>();

  std::shared_ptr<Texture> texture = loadTexture(j["texture"].get<std::string>());
  if (!texture) {
    error = "texture " + j["texture"].get<std::string>() + " did not load";
    return nullptr;
  }

  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = std::move(name);
  atlas->texture_ = texture;
  for (const auto& [spriteName, entry] : j["sprites"].items()) {
    // The order matters: the entry must be an object holding the key before it is indexed. Only
    // whole JSON numbers pass, so 12.5 and "12" are both refused.
    auto number = [&](const char* key) {
      return entry.is_object() && entry.contains(key) && entry[key].is_number_integer();
    };
    if (!number("x") || !number("y") || !number("w") || !number("h")) {
      Log::Warning(fmt::format("Atlas {}: sprite {} has no x, y, w, h", atlas->name_, spriteName));
      continue;
    }
    auto s = std::make_shared<Sprite>();
    s->name = spriteName;
    s->texture = texture;
    s->pixelsPerUnit = ppu;
    s->rect = {entry["x"].get<int>(), entry["y"].get<int>(), entry["w"].get<int>(), entry["h"].get<int>()};
    const PixelRect& r = s->rect;
    // Touching the far edge is allowed: in a texture 400 pixels wide, x 200 with w 200 ends at 400
    // and passes, while x 201 is skipped.
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > texture->width() ||
        r.y + r.h > texture->height()) {
      Log::Warning(fmt::format("Atlas {}: sprite {} lies outside the {}x{} texture", atlas->name_, spriteName,
                               texture->width(), texture->height()));
      continue;
    }
    // A bad border costs only the border; the sprite is still added.
    if (entry.contains("border") && !ReadBorder(entry["border"], s->border))
      Log::Warning(fmt::format("Atlas {}: sprite {} has a bad border", atlas->name_, spriteName));
    atlas->sprites_[spriteName] = std::move(s);
  }
  // When all entries were skipped this is an empty atlas, not null.
  return atlas;
}

// The result shares ownership, so a sprite and its texture can outlive the atlas.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

// The map has no fixed order, hence the sort. It compares characters, so "card_10" comes before
// "card_2".
std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& [n, s] : sprites_) names.push_back(n);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
