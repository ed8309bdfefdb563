#pragma once
// Open TrueType fonts, one per file, pixel size and weight, kept for the run.
// Bold uses the family's bold file when it sits beside the regular one
// ("LiberationSans-Regular.ttf" -> "LiberationSans-Bold.ttf"), else the
// font's synthetic bold. DejaVu Sans is the fallback for glyphs a font lacks.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
 public:
  // Null (with one warning per file) when the file does not open.
  static TTF_Font* Get(const std::string& file, int pixelSize, bool bold);
  // The game's default text face: the resource "Fonts/LiberationSans-Regular",
  // else the fallback.
  static TTF_Font* Default(int pixelSize, bool bold);
  // DejaVu Sans from the resources, else from the system's font folder.
  static TTF_Font* Fallback(int pixelSize, bool bold);
  // Closes every font.
  static void Clear();
};

}  // namespace engine
