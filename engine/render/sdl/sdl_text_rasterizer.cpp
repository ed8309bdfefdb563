// SDL_ttf side of TextRasterizer.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/text_rasterizer.h"
#include "engine/resources/sdl_font_cache.h"

namespace engine {

namespace {

// Handles from FontCache, which are not closed here. After OpenFonts, a null primary means that no
// face was found, and a null fallback that there is no second face to try.
struct Fonts {
  TTF_Font* primary = nullptr;
  TTF_Font* fallback = nullptr;
};

// Picks the length by the size of the code point: U+2660 needs three bytes and becomes E2 99 A0.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Broken bytes read as U+FFFD, so a bad string still lays out.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The leading bits give the sequence length; 0 marks a byte that cannot start one, such as a
    // stray continuation byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + k]);
      if ((cb >> 6) != 2) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is given up, so a good character right after it survives: C3 41 reads
      // as U+FFFD followed by "A".
      ++i;
      continue;
    }
    i += len;
    if (c == U'\r') continue;  // "\r\n" line ends
    // A tab becomes one plain space, which the wrapping then treats as a gap between words.
    out.push_back(c == U'\t' ? U' ' : c);
  }
  return out;
}

// Breaks decoded text into lines and measures it. Positions are indices of code points, not bytes,
// and fontOf_ runs parallel to the text. The text is held by reference and must outlive the
// layout.
class Layout {
 public:
  Layout(const std::vector<char32_t>& text, Fonts fonts) : text_(text), fonts_(fonts) {
    fontOf_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      // ASCII stays with the primary font without a lookup. A character that neither font has
      // stays there too, and shows as that font's missing glyph.
      bool useFallback = fonts.fallback && c > 0x7F && !TTF_GlyphIsProvided32(fonts.primary, c) &&
                         TTF_GlyphIsProvided32(fonts.fallback, c);
      fontOf_[i] = useFallback ? fonts.fallback : fonts.primary;
    }
  }

  // Calls f(font, utf8) for each same-font run of [a, b).
  template <class F>
  void ForRuns(std::size_t a, std::size_t b, F&& f) const {
    std::string run;
    for (std::size_t i = a; i < b;) {
      TTF_Font* font = fontOf_[i];
      run.clear();
      while (i < b && fontOf_[i] == font) AppendUtf8(run, text_[i++]);
      f(font, run);
    }
  }

  // Adds up the same runs that Build later draws, so measured and drawn widths agree. An empty
  // range, or a run that cannot be measured, adds 0.
  int Width(std::size_t a, std::size_t b) const {
    int total = 0;
    ForRuns(a, b, [&](TTF_Font* font, const std::string& run) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, run.c_str(), &w, &h) == 0) total += w;
    });
    return total;
  }

  // Splits the text into lines [start, end).
  std::vector<std::pair<std::size_t, std::size_t>> Lines(int wrapWidth) const {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t n = text_.size();
    std::size_t p = 0;
    // p may equal n, so a closing line break yields one more empty line: "a\n" gives [0, 1) and
    // [2, 2).
    while (p <= n) {
      std::size_t end = p;
      while (end < n && text_[end] != U'\n') ++end;
      WrapParagraph(p, end, wrapWidth, lines);
      if (end >= n) break;
      p = end + 1;
    }
    return lines;
  }

 private:
  static bool IsSpace(char32_t c) { return c == U' '; }

  void WrapParagraph(std::size_t a, std::size_t b, int wrap, std::vector<std::pair<std::size_t, std::size_t>>& out) const {
    // A paragraph that fits is kept whole, including its trailing spaces.
    if (wrap <= 0 || Width(a, b) <= wrap) {
      out.push_back({a, b});
      return;
    }
    std::size_t lineStart = a, lineEnd = a;  // lineEnd excludes trailing spaces
    bool hasWord = false;
    std::size_t i = a;
    while (i < b) {
      if (IsSpace(text_[i])) {
        ++i;
        continue;
      }
      std::size_t wordEnd = i;
      while (wordEnd < b && !IsSpace(text_[wordEnd])) ++wordEnd;
      // The measure runs from the line's start and so includes the spaces between words. On a
      // break the line stops at lineEnd and the next one starts at the word, so the spaces between
      // belong to neither.
      if (hasWord && Width(lineStart, wordEnd) > wrap) {
        out.push_back({lineStart, lineEnd});
        lineStart = lineEnd = i;
        hasWord = false;
      }
      if (!hasWord) {
        // A word wider than the line is cut between characters.
        while (Width(lineStart, wordEnd) > wrap && wordEnd - lineStart > 1) {
          // At least one character is taken even if it is too wide, so the loop always advances.
          // With 10 pixel characters and a wrap of 35, a word of eight is cut into 3, 3 and 2, and
          // later words may join the last piece.
          std::size_t cut = lineStart + 1;
          while (cut + 1 < wordEnd && Width(lineStart, cut + 1) <= wrap) ++cut;
          out.push_back({lineStart, cut});
          lineStart = cut;
        }
      }
      lineEnd = wordEnd;
      hasWord = true;
      i = wordEnd;
    }
    // hasWord is false here only if the paragraph was nothing but spaces; it then stays one line.
    out.push_back({lineStart, hasWord ? lineEnd : b});
  }

  const std::vector<char32_t>& text_;
  Fonts fonts_;
  std::vector<TTF_Font*> fontOf_;
};

Fonts OpenFonts(const TextRasterRequest& r) {
  Fonts f;
  int size = std::max(1, r.pixelSize);
  f.primary = r.fontFile.empty() ? FontCache::Default(size, r.bold) : FontCache::Get(r.fontFile, size, r.bold);
  f.fallback = FontCache::Fallback(size, r.bold);
  // When the requested face cannot be opened, the fallback takes its place. The next line then
  // clears the second slot, so Layout does not look glyphs up twice in one font.
  if (!f.primary) f.primary = f.fallback;
  if (f.fallback == f.primary) f.fallback = nullptr;
  return f;
}

// Copies the coverage of a rendered run into the white RGBA block.
void BlitCoverage(SDL_Surface* glyphs, Texture& block, int dx, int dy) {
  // The conversion gives a known layout with alpha in the top byte, whatever format the glyphs
  // came in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  SDL_LockSurface(argb);
  auto& px = block.MutablePixels();
  for (int y = 0; y < argb->h; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= block.height()) continue;
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= block.width()) continue;
      std::uint8_t a = static_cast<std::uint8_t>(row[x] >> 24);
      std::uint8_t& dst = px[(static_cast<std::size_t>(ty) * block.width() + tx) * 4 + 3];
      // Keeping the larger value stops the empty margin of one run from erasing the glyphs of
      // another where their boxes overlap.
      dst = std::max(dst, a);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

// Serves both Render and Measure, so the two agree on the size. Without text or a usable font the
// result stays empty, with no texture.
TextRaster Build(const TextRasterRequest& request, bool draw) {
  TextRaster out;
  if (request.text.empty()) return out;
  Fonts fonts = OpenFonts(request);
  if (!fonts.primary) return out;
  std::vector<char32_t> text = DecodeUtf8(request.text);
  Layout layout(text, fonts);
  auto lines = layout.Lines(request.wrapWidth);

  int fontHeight = TTF_FontHeight(fonts.primary);
  int lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(fonts.primary) * request.lineSpacing)));
  int count = static_cast<int>(lines.size());
  // The first line takes the full font height and further ones a line step each. With 20 and 24,
  // three lines need 68; a limit of 50 leaves two, at 44.
  if (request.maxHeight > 0)
    while (count > 1 && (count - 1) * lineHeight + fontHeight > request.maxHeight) --count;
  lines.resize(count);

  // Measured after the cut, so dropped lines do not widen the block.
  std::vector<int> widths(count);
  int width = 0;
  for (int i = 0; i < count; ++i) {
    widths[i] = layout.Width(lines[i].first, lines[i].second);
    width = std::max(width, widths[i]);
  }
  // Text made only of line breaks has no width, but the texture still needs one pixel.
  out.width = std::max(width, 1);
  out.height = (count - 1) * lineHeight + fontHeight;
  out.lineCount = count;
  if (!draw) return out;

  auto block = std::make_shared<Texture>(out.width, out.height);
  auto& px = block->MutablePixels();
  for (std::size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  int ascent = TTF_FontAscent(fonts.primary);
  for (int i = 0; i < count; ++i) {
    int x = request.align == TextAlign::Left     ? 0
            : request.align == TextAlign::Center ? (out.width - widths[i]) / 2
                                                 : out.width - widths[i];
    int y = i * lineHeight;
    layout.ForRuns(lines[i].first, lines[i].second, [&](TTF_Font* font, const std::string& run) {
      int w = 0, h = 0;
      TTF_SizeUTF8(font, run.c_str(), &w, &h);
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255})) {
        // Shifts the run so that baselines meet: with ascents of 20 and 18, the fallback glyphs
        // sit 2 pixels lower.
        BlitCoverage(s, *block, x, y + ascent - TTF_FontAscent(font));
        SDL_FreeSurface(s);
      }
      // Advances by the measured width, even if the run could not be drawn, to stay in step with
      // the widths used for alignment.
      x += w;
    });
  }
  out.texture = std::move(block);
  return out;
}

}  // namespace

TextRaster TextRasterizer::Render(const TextRasterRequest& request) { return Build(request, true); }
TextRaster TextRasterizer::Measure(const TextRasterRequest& request) { return Build(request, false); }

}  // namespace engine
