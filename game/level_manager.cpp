/*
 * Turns a stored deal file into card numbers in two stages. Load reads the text, decodes the
 * Base64 and splits the result into code strings, giving nothing as soon as reading or decoding
 * fails. ToCardIds is a separate step and the only one that checks the codes, so a successful Load
 * does not yet mean a usable deal. No state is kept between calls.
 */
#include "game/level_manager.h"

#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace {

// '=' gives -1 too, so the decoder has to deal with fill before it calls this.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The lead byte sets how many continuation bytes must follow: in E2 82 AC the lead E2 makes extra
// 2, and i moves on by 3. A sequence cut off by the end of the string fails.
bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) >> 6) != 0x2) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

void Trim(std::string& s, char ch) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ch) ++b;
  while (e > b && s[e - 1] == ch) --e;
  s = s.substr(b, e - b);
}

// The search resumes after the inserted text, so a replacement is not scanned again. from must not
// be empty, or the loop would never end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

}  // namespace

std::optional<std::string> LevelManager::DecodeBase64(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (unsigned char c : text)
    if (!std::isspace(c)) clean.push_back(static_cast<char>(c));
  if (clean.empty() || clean.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    std::array<int, 4> v{};
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      unsigned char c = static_cast<unsigned char>(clean[i + static_cast<std::size_t>(k)]);
      // Fill counts only in the last two places of the final group; any other '=' reaches
      // Base64Value and is rejected.
      if (c == '=' && i + 4 == clean.size() && k >= 2) {
        v[static_cast<std::size_t>(k)] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after the fill
      v[static_cast<std::size_t>(k)] = Base64Value(c);
      if (v[static_cast<std::size_t>(k)] < 0) return std::nullopt;
    }
    // Four 6-bit values make three bytes, less one per fill sign: "TQ==" gives 19, 16, 0, 0, so
    // triple is 0x4D0000 and only "M" is written.
    unsigned triple = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out.push_back(static_cast<char>((triple >> 16) & 0xFF));
    if (pad < 2) out.push_back(static_cast<char>((triple >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(triple & 0xFF));
  }
  if (!IsValidUtf8(out)) return std::nullopt;
  return out;
}

std::vector<std::string> LevelManager::SplitCodes(std::string text) {
  Trim(text, '[');
  Trim(text, ']');
  std::string noQuotes;
  for (char c : text)
    if (c != '"') noQuotes.push_back(c);
  ReplaceAll(noQuotes, "J", "10");
  ReplaceAll(noQuotes, "Q", "11");
  ReplaceAll(noQuotes, "K", "12");
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Each piece is stored before the end test, so empty text gives one empty code, which ToCardIds
  // rejects, and not an empty list.
  while (true) {
    std::size_t comma = noQuotes.find(',', start);
    parts.push_back(noQuotes.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// On false, ids still holds the cards accepted before the bad code. Repeated codes stay as
// repeated numbers.
bool LevelManager::ToCardIds(const std::vector<std::string>& codes, std::vector<int>& ids) {
  ids.clear();
  for (const std::string& code : codes) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    int suit = code[0] - '0';
    // The length check leaves at most two digits here, so stoi cannot overflow. "312" is suit 3,
    // rank 12 and gives 3 * 13 + 12 = 51, the highest number.
    int rank = std::stoi(code.substr(1));
    if (suit > 3 || rank > 12) return false;
    ids.push_back(suit * 13 + rank);
  }
  return true;
}

std::optional<std::vector<std::string>> LevelManager::Load(const std::string& folderName, const std::string& fileName) {
  std::optional<std::string> text = engine::Resources::LoadText("Level/" + folderName + "/" + fileName);
  if (!text) {
    engine::Log::Error("Failed to load level data: " + fileName);
    return std::nullopt;
  }
  std::optional<std::string> decoded = DecodeBase64(*text);
  if (!decoded) {
    engine::Log::Error("Failed to decode level data: " + fileName);
    return std::nullopt;
  }
  return SplitCodes(*decoded);
}
