#pragma once
// Named sprites cut from one texture, read from a JSON table:
//   {"texture": "CardAtlas.png", "pixelsPerUnit": 2,
//    "sprites": {"card_img_face_1": {"x": 0, "y": 0, "w": 200, "h": 294, "border": [0, 0, 0, 0]}}}
// x, y are pixels from the top-left of the texture; "border" (left, bottom,
// right, top) is optional.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  using TextureLoader = std::function<std::shared_ptr<Texture>(const std::string& file)>;

  // Parses the table; loadTexture receives the "texture" entry. Returns null
  // and fills error for a table that cannot be used at all; single bad
  // entries are skipped with a warning.
  static std::shared_ptr<SpriteAtlas> Parse(std::string_view json, const TextureLoader& loadTexture,
                                            std::string name, std::string& error);

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // Null when the atlas has no sprite of that name.
  std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
  // Sprite names in alphabetical order.
  std::vector<std::string> SpriteNames() const;

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
