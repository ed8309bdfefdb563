#pragma once
// Reads the prepared deal files: Base64 of a list of card codes such as
// ["0J","20","3K"], a suit digit followed by the value minus one.
#include <optional>
#include <string>
#include <vector>

class LevelManager {
 public:
  // The card codes of "Level/<folder>/<file>", with J, Q and K written as
  // 10, 11 and 12; nothing when the file is missing or cannot be decoded.
  static std::optional<std::vector<std::string>> Load(const std::string& folderName, const std::string& fileName);
  // Base64 to text; nothing when the input is not valid Base64 or not UTF-8.
  static std::optional<std::string> DecodeBase64(const std::string& text);
  // The codes of a decoded list, in order.
  static std::vector<std::string> SplitCodes(std::string text);
  // The card numbers a list of codes names, in order; false when a code is
  // malformed or names no card.
  static bool ToCardIds(const std::vector<std::string>& codes, std::vector<int>& ids);
};
