/*
 * Opens TrueType fonts on demand and hands out raw pointers that the cache goes on owning. Default
 * tries the game's own face and falls through to Fallback; both end in Get, which starts SDL_ttf
 * on first use, looks in the shared tables and only then opens a file. The tables live in one
 * function-local object, so a returned pointer stays good until Clear or the end of the program.
 */
#include "engine/resources/sdl_font_cache.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kSystemDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Holds its own reference on SDL_ttf, so another user's TTF_Quit cannot pull
// the library out from under the open fonts.
struct Cache {
  // Keyed by the requested file, clamped size and bold flag, so the regular and bold requests for
  // one file hold separate handles.
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
  // Keyed by file alone: one failed open stops further attempts at every size and weight until
  // Clear. Handles already open are still served, because Get looks in fonts first.
  std::set<std::string> failed;
  bool started = false;
  ~Cache() {
    // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (started) TTF_Quit();
  }
};

Cache& C() {
  static Cache cache;
  return cache;
}

bool IsFile(const std::string& f) {
  std::error_code ec;
  return !f.empty() && fs::is_regular_file(f, ec);
}

// Without a "-Regular." part the suffix goes before the last dot: "DejaVuSans.ttf" gives
// "DejaVuSans-Bold.ttf". Returns empty when no such file exists, which tells Get to use the
// synthetic style.
std::string BoldSibling(const std::string& file) {
  std::string bold = file;
  if (auto at = bold.rfind("-Regular."); at != std::string::npos) {
    bold.replace(at, 9, "-Bold.");
  } else if (auto dot = bold.rfind('.'); dot != std::string::npos) {
    bold.insert(dot, "-Bold");
  }
  return IsFile(bold) ? bold : std::string();
}

std::string FindFont(const std::string& resource, const char* systemFile) {
  if (Resources::Exists(resource, ".ttf")) return Resources::FullPath(resource + ".ttf");
  std::string system = std::string(kSystemDejaVu) + systemFile;
  return IsFile(system) ? system : std::string();
}

}  // namespace

TTF_Font* FontCache::Get(const std::string& file, int pixelSize, bool bold) {
  Cache& c = C();
  if (!c.started) {
    if (TTF_Init() != 0) {
      Log::Error(fmt::format("SDL_ttf did not start: {}", TTF_GetError()));
      return nullptr;
    }
    c.started = true;
  }
  // Clamped before the key is built, so sizes 0 and -5 share the entry of size 1.
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_tuple(file, pixelSize, bold);
  if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
  if (c.failed.count(file)) return nullptr;

  std::string boldFile = bold ? BoldSibling(file) : std::string();
  TTF_Font* font = TTF_OpenFont(boldFile.empty() ? file.c_str() : boldFile.c_str(), pixelSize);
  if (!font) {
    Log::Warning(fmt::format("Font {} did not open: {}", file, TTF_GetError()));
    c.failed.insert(file);
    return nullptr;
  }
  if (bold && boldFile.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  c.fonts[key] = font;
  return font;
}

TTF_Font* FontCache::Default(int pixelSize, bool bold) {
  // Looked up on each call (only when a text is laid out again): the resource
  // folder may change, in tests.
  const char* res = "Fonts/LiberationSans-Regular";
  std::string file = Resources::Exists(res, ".ttf") ? Resources::FullPath(std::string(res) + ".ttf") : std::string();
  // A file that exists but does not open also ends up at the fallback.
  if (!file.empty())
    if (TTF_Font* f = Get(file, pixelSize, bold)) return f;
  return Fallback(pixelSize, bold);
}

TTF_Font* FontCache::Fallback(int pixelSize, bool bold) {
  std::string regular = FindFont("Fonts/DejaVuSans", "DejaVuSans.ttf");
  std::string heavy = bold ? FindFont("Fonts/DejaVuSans-Bold", "DejaVuSans-Bold.ttf") : std::string();
  // Outlives Clear, so the missing fallback is reported once per run.
  static bool warned = false;
  const std::string& file = bold && !heavy.empty() ? heavy : regular;
  if (file.empty()) {
    if (!warned) Log::Warning("No DejaVu Sans font found for missing glyphs");
    warned = true;
    return nullptr;
  }
  // The bold file is bold already; only a missing one needs the synthetic style.
  return Get(file, pixelSize, bold && heavy.empty());
}

// Pointers handed out earlier are invalid after this and must be fetched again. Files that failed
// get another chance, and the library stays started.
void FontCache::Clear() {
  Cache& c = C();
  for (auto& [key, font] : c.fonts) TTF_CloseFont(font);
  c.fonts.clear();
  c.failed.clear();
}

}  // namespace engine
