#pragma once
// PNG files to and from textures, through SDL_image.
#include <memory>
#include <string>

#include "engine/resources/texture.h"

namespace engine {

// Null with error filled when the file is missing or not a picture.
std::shared_ptr<Texture> ReadPngFile(const std::string& path, std::string& error);
bool WritePngFile(const Texture& texture, const std::string& path, std::string& error);

}  // namespace engine
