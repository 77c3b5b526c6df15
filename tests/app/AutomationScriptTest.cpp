/*
 * Feeds script text to AutomationScript::Parse and checks the steps or the error that comes back.
 * One test follows a small script word by word, one gives each listed command a form it accepts,
 * and one gives it mistakes. Nothing is run: the steps are only read.
 */
#include "app/AutomationScript.h"

#include <gtest/gtest.h>

namespace glendrow::app {
namespace {

using Words = std::vector<std::string>;

TEST(AutomationScriptTest, ReadsStepsWithTheirLinesAndQuotedWords) {
  AutomationScript script = AutomationScript::Parse(
      "# a tour\n"
      "\n"
      "tap Canvas/Panel/Button   # the first button\n"
      "expect-text \"Canvas/Row 1/Label\" \"Sveiki, \\\"paukščiai\\\" # ne komentaras\"\n"
      "  wait-until text Canvas/Status \"Tapped 1\" 2.5\r\n"
      "drag Canvas/List 0 -400 0.5\n"
      "quit");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.steps.size(), 5u);
  EXPECT_EQ(script.steps[0], (AutomationStep{3, "tap Canvas/Panel/Button", "tap", {"Canvas/Panel/Button"}}));
  EXPECT_EQ(script.steps[1].line, 4);
  // Inside quotes a # is part of the word and \" stands for a quote mark; outside them the #
  // starts a comment.
  EXPECT_EQ(script.steps[1].args, (Words{"Canvas/Row 1/Label", "Sveiki, \"paukščiai\" # ne komentaras"}));
  // The indent and the carriage return at the line's end belong to no word, so the last one is
  // exactly 2.5.
  EXPECT_EQ(script.steps[2].args, (Words{"text", "Canvas/Status", "Tapped 1", "2.5"}));
  EXPECT_EQ(script.steps[3].command, "drag");
  EXPECT_EQ(script.steps[4].line, 7);
  EXPECT_EQ(AutomationScript::Parse("quit").steps.size(), 1u);
  EXPECT_TRUE(AutomationScript::Parse("").steps.empty());
}

TEST(AutomationScriptTest, EveryCommandAcceptsItsForm) {
  const char* good[] = {
      "tap A/B",
      "drag A 10 -20.5 0",
      "wait 0.25",
      "frames 3",
      "wait-until scene Routes",
      "wait-until scene Routes 5",
      "wait-until active Canvas/Popup",
      "wait-until text Canvas/Label \"x y\" 1",
      "expect-scene Start",
      "expect-text Canvas/Label \"\"",
      "expect-active Canvas/Popup false",
      "expect-interactable Canvas/Button true",
      "set-location 54.69 -25.28",
      "language English",
      "set-pref bird_status_3 1",
      "screenshot out/shot.png",
      "texts out/start.txt",
      "log-tail 20",
      "back",
      "quit",
  };
  // Each line is a whole script of its own, so one refused form does not hide the next.
  for (const char* line : good) EXPECT_EQ(AutomationScript::Parse(line).error, "") << line;
}

TEST(AutomationScriptTest, MistakesAreReportedWithTheirLine) {
  // Each pair is a faulty line and a part of its message. 3000000000 is a whole number but is
  // above 2147483647, the largest 32-bit signed value.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"tapp A", "unknown command 'tapp'"},
      {"tap", "tap expected PATH"},
      {"tap A B", "tap expected PATH"},
      {"drag A 10 x 1", "DX and DY"},
      {"drag A 10 10 -1", "SECONDS"},
      {"wait soon", "wait expected SECONDS"},
      {"wait -1", "wait expected SECONDS"},
      {"frames 0", "whole number"},
      {"frames 2.5", "whole number"},
      {"wait-until colour A", "wait-until expected"},
      {"wait-until text A", "wait-until expected"},
      {"wait-until scene A -3", "timeout"},
      {"expect-active A maybe", "true|false"},
      {"expect-interactable A", "true|false"},
      {"set-location 95 10", "LAT LON"},
      {"set-location 54", "LAT LON"},
      {"language Latvian", "Lithuanian or English"},
      {"set-pref bird_status_3", "KEY and a whole number"},
      {"set-pref bird_status_3 0.5", "KEY and a whole number"},
      {"set-pref bird_status_3 3000000000", "KEY and a whole number"},
      {"log-tail 0", "whole number"},
      {"texts", "texts expected FILE"},
      {"back now", "no arguments"},
      {"expect-text A \"open", "quote is not closed"},
  };
  for (const auto& [line, why] : bad) {
    AutomationScript script = AutomationScript::Parse("# first\nframes 1\n" + line + "\nquit\n");
    EXPECT_TRUE(script.steps.empty()) << line;
    EXPECT_TRUE(script.error.starts_with("line 3: ")) << script.error;
    EXPECT_NE(script.error.find(why), std::string::npos) << script.error;
  }
}

}  // namespace
}  // namespace glendrow::app
