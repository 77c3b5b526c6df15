/*
 * Turns script text into steps whose arguments have been checked, before any of them runs. Parse
 * takes the text line by line, strips the comment, splits the rest into words and passes the
 * arguments to the check listed for the command in Commands. The first bad line empties the step
 * list and leaves a message in error. ParseNumber, ParseSeconds and ParseFlag also serve the
 * automation driver when it runs a step, so both read a word alike.
 */
#include "app/AutomationScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "platform/services/storage/Files.h"

namespace glendrow::app {
namespace {

using Words = std::vector<std::string>;
// Checks the arguments of one command; returns why they are wrong, or empty text.
using Check = std::function<std::string(const Words& args)>;

std::string Count(const Words& args, std::size_t min, std::size_t max, const char* usage) {
  if (args.size() < min || args.size() > max) return std::string("expected ") + usage;
  return {};
}

std::string CheckWaitUntil(const Words& args) {
  const char* usage =
      "scene NAME, active PATH, inactive PATH or text PATH \"TEXT\", then an optional timeout";
  if (args.empty()) return std::string("expected ") + usage;
  // The number of words the condition needs including its kind, or 0 for an unknown kind.
  // Automation::WaitUntil works out the same number for itself, so a new kind has to be added in
  // both.
  std::size_t fixed = args[0] == "text"                                                      ? 3
                      : (args[0] == "scene" || args[0] == "active" || args[0] == "inactive") ? 2
                                                                                             : 0;
  if (fixed == 0 || args.size() < fixed || args.size() > fixed + 1) return std::string("expected ") + usage;
  if (args.size() == fixed + 1 && !ParseSeconds(args.back())) return "timeout must be seconds, not negative";
  return {};
}

// The table is built once, on first use. Each name in it also has to be handled in
// Automation::Execute, or the step would be accepted and then do nothing.
const std::map<std::string, Check>& Commands() {
  static const std::map<std::string, Check> commands = {
      {"tap", [](const Words& a) { return Count(a, 1, 1, "PATH"); }},
      {"drag",
       [](const Words& a) -> std::string {
         if (a.size() != 4) return "expected PATH DX DY SECONDS";
         auto dx = ParseNumber(a[1]), dy = ParseNumber(a[2]);
         if (!dx || !dy || std::abs(*dx) > 1e5 || std::abs(*dy) > 1e5)
           return "DX and DY must be screen pixels";
         if (!ParseSeconds(a[3])) return "SECONDS must be a number, not negative";
         return {};
       }},
      {"wait",
       [](const Words& a) -> std::string {
         if (a.size() != 1 || !ParseSeconds(a[0])) return "expected SECONDS, not negative";
         return {};
       }},
      {"frames",
       [](const Words& a) -> std::string {
         auto n = a.size() == 1 ? ParseNumber(a[0]) : std::nullopt;
         // The comparison with floor refuses 2.5, while 3e2 is accepted as 300 because ParseNumber
         // reads exponents.
         if (!n || *n < 1 || *n != std::floor(*n) || *n > 1e7) return "expected a whole number of frames";
         return {};
       }},
      {"wait-until", CheckWaitUntil},
      {"expect-scene", [](const Words& a) { return Count(a, 1, 1, "NAME"); }},
      {"expect-text", [](const Words& a) { return Count(a, 2, 2, "PATH \"TEXT\""); }},
      {"expect-active",
       [](const Words& a) -> std::string {
         if (a.size() != 2 || !ParseFlag(a[1])) return "expected PATH true|false";
         return {};
       }},
      {"expect-layout", [](const Words& a) { return Count(a, 0, 0, "no arguments"); }},
      {"expect-interactable",
       [](const Words& a) -> std::string {
         if (a.size() != 2 || !ParseFlag(a[1])) return "expected PATH true|false";
         return {};
       }},
      {"camera-qr",
       [](const Words& a) -> std::string {
         if (a.size() != 1 || a[0].empty()) return "expected \"TEXT\", not empty";
         return {};
       }},
      {"camera-image", [](const Words& a) { return Count(a, 1, 1, "FILE"); }},
      {"set-location",
       [](const Words& a) -> std::string {
         auto lat = a.size() == 2 ? ParseNumber(a[0]) : std::nullopt;
         auto lon = a.size() == 2 ? ParseNumber(a[1]) : std::nullopt;
         if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180)
           return "expected LAT LON in degrees";
         return {};
       }},
      {"language",
       [](const Words& a) -> std::string {
         if (a.size() != 1 || (a[0] != "Lithuanian" && a[0] != "English"))
           return "expected Lithuanian or English";
         return {};
       }},
      {"set-pref",
       [](const Words& a) -> std::string {
         auto value = a.size() == 2 ? ParseNumber(a[1]) : std::nullopt;
         // The bound keeps the number within an int, to which the driver casts it. As it is the
         // same both ways, -2147483648 is refused although an int could hold it.
         if (!value || a[0].empty() || *value != std::floor(*value) || std::abs(*value) > 2147483647)
           return "expected KEY and a whole number";
         return {};
       }},
      {"screenshot", [](const Words& a) { return Count(a, 1, 1, "FILE"); }},
      {"texts", [](const Words& a) { return Count(a, 1, 1, "FILE"); }},
      {"log-tail",
       [](const Words& a) -> std::string {
         auto n = a.size() == 1 ? ParseNumber(a[0]) : std::nullopt;
         if (!n || *n < 1 || *n != std::floor(*n) || *n > 1e6) return "expected a whole number of lines";
         return {};
       }},
      {"back", [](const Words& a) { return Count(a, 0, 0, "no arguments"); }},
      {"mark", [](const Words& a) { return Count(a, 1, 1, "LABEL"); }},
      {"quit", [](const Words& a) { return Count(a, 0, 0, "no arguments"); }},
  };
  return commands;
}

// The line without a comment; a "#" inside quotes is text.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Inside quotes a backslash skips the next character, as in SplitWords, so the \" in "a \" #
    // b" neither ends the text nor lets the # start a comment.
    if (line[i] == '\\' && quoted) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::string_view Trim(std::string_view text) {
  auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// Gives no value when a quote is not closed, which differs from the empty list for a blank line.
// Quotes with nothing between them yield an empty word, so a check that needs some text has to
// test for that itself.
std::optional<std::vector<std::string>> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      for (;; ++i) {
        if (i >= line.size()) return {};
        if (line[i] == '"') break;
        // A backslash makes the next character literal: \" gives a quote, and \n gives the letter
        // n, not a line break.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i];
      }
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<double> ParseNumber(const std::string& word) {
  double value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so the end test refuses "5s". It also
  // reads "inf" and "nan", which isfinite turns away.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return {};
  return value;
}

std::optional<double> ParseSeconds(const std::string& word) {
  auto value = ParseNumber(word);
  if (!value || *value < 0) return {};
  return value;
}

std::optional<bool> ParseFlag(const std::string& word) {
  if (word == "true") return true;
  if (word == "false") return false;
  return {};
}

AutomationScript AutomationScript::Parse(std::string_view text) {
  AutomationScript script;
  int number = 0;
  for (std::size_t start = 0; start <= text.size();) {
    // On a last line without a newline, find gives npos and min turns that into the end of the
    // text; start then becomes size + 1 and the loop ends.
    auto end = std::min(text.find('\n', start), text.size());
    std::string_view source = Trim(StripComment(text.substr(start, end - start)));
    start = end + 1;
    // Counted before blank lines are skipped, so that messages name the line as an editor shows
    // it.
    ++number;
    if (source.empty()) continue;
    auto words = SplitWords(source);
    // Drops the steps already parsed, so a script with an error is not returned half read.
    auto fail = [&](const std::string& why) {
      script.error = "line " + std::to_string(number) + ": " + why + ": " + std::string(source);
      script.steps.clear();
      return script;
    };
    if (!words) return fail("a quote is not closed");
    // front() is valid here: source is not blank, so a successful split holds at least one word.
    auto command = Commands().find(words->front());
    if (command == Commands().end()) return fail("unknown command '" + words->front() + "'");
    Words args(words->begin() + 1, words->end());
    if (std::string why = command->second(args); !why.empty()) return fail(words->front() + " " + why);
    script.steps.push_back({number, std::string(source), words->front(), std::move(args)});
  }
  return script;
}

AutomationScript AutomationScript::Load(const std::string& path) {
  auto text = platform::Files::ReadText(path);
  if (!text) {
    AutomationScript script;
    // This error has no line number, unlike those from Parse, as no line was read.
    script.error = "cannot read the script '" + path + "'";
    return script;
  }
  return Parse(*text);
}

}  // namespace glendrow::app
