#pragma once
// An automation script: one step a line, "#" starts a comment, blank lines are skipped. Words are
// separated by spaces; a word in double quotes may hold spaces, \" and \\. Parsing checks every
// step's command and arguments, so a script with a typo fails before the app starts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glendrow::app {

struct AutomationStep {
  int line = 0;
  std::string source;             // the line as written, without its comment
  std::string command;            // "tap", "expect-text", ...
  std::vector<std::string> args;  // the words after the command, quotes removed
  bool operator==(const AutomationStep&) const = default;
};

struct AutomationScript {
  static constexpr double kDefaultWaitUntilTimeout = 10;

  std::vector<AutomationStep> steps;
  std::string error;  // "line N: why" when the script cannot be run

  static AutomationScript Parse(std::string_view text);
  static AutomationScript Load(const std::string& path);
};

// The words of one line; empty optional when a quote is not closed.
std::optional<std::vector<std::string>> SplitWords(std::string_view line);
// Numbers as the steps take them (finite decimals); empty optional for anything else.
std::optional<double> ParseNumber(const std::string& word);
std::optional<double> ParseSeconds(const std::string& word);
std::optional<bool> ParseFlag(const std::string& word);

}  // namespace glendrow::app
