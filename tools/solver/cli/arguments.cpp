/*
 * Splits the command line into named values and loose words in one pass, and turns a value into a
 * number only when a command asks for it.
 */
#include "arguments.h"

#include <algorithm>
#include <cstdlib>

namespace klondike::solver::cli {

Arguments::Arguments(int argc, char** argv, int first, const std::vector<std::string>& switches) {
  for (int i = first; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.rfind("--", 0) != 0) {
      words_.push_back(word);
      continue;
    }
    const std::string name = word.substr(2);
    if (std::find(switches.begin(), switches.end(), name) != switches.end()) {
      values_[name] = "1";
    } else if (i + 1 < argc) {
      // Takes the next word whatever it looks like, so "--seed -5" stores "-5".
      values_[name] = argv[++i];
    } else {
      error_ = "missing value after " + word;
    }
  }
}

std::optional<double> Arguments::number(const std::string& name) {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(it->second.c_str(), &end);
  // Rejects an empty value and trailing text: for "12x" the parse stops at the x.
  if (end == it->second.c_str() || *end != '\0') {
    error_ = "--" + name + " needs a number, got \"" + it->second + "\"";
    return std::nullopt;
  }
  return value;
}

}  // namespace klondike::solver::cli
