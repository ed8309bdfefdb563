/*
 * Holds the parsed command line that the commands share. Both the constructor and number() can set
 * error_, so ask ok() after the last number() call.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace klondike::solver::cli {

// "--name value" options, "--flag" switches and the remaining words.
class Arguments {
 public:
  Arguments(int argc, char** argv, int first, const std::vector<std::string>& switches);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool has(const std::string& name) const { return values_.count(name) > 0; }
  // Empty for an absent option and for a malformed one; just the malformed one sets error_.
  std::optional<double> number(const std::string& name);
  const std::vector<std::string>& words() const { return words_; }

 private:
  std::map<std::string, std::string> values_;
  std::vector<std::string> words_;
  std::string error_;
};

int solveCommand(Arguments& args);
int benchCommand(Arguments& args);

}  // namespace klondike::solver::cli
