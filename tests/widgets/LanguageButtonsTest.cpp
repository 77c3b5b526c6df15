/*
 * Checks the pair of language buttons by giving it recording callbacks and invoking the buttons'
 * click events directly, with no pointer or frame involved. A press must first set the language
 * and then run the screen's switch, which in turn swaps the two buttons. The fixture's `calls`
 * list keeps that order for the tests.
 */
#include "widgets/LanguageButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace glendrow::widgets {
namespace {

using namespace platform;

struct PairFixture {
  ManualClock clock;
  // The engine is given the clock, so the clock is declared first: it is built before the engine
  // and destroyed after it.
  Engine engine{clock};
  Button* lt = nullptr;
  Button* en = nullptr;
  LanguageButtons pair;
  std::string language = "Lithuanian";
  std::vector<std::string> calls;  // what the presses did, in order

  PairFixture() {
    GameObject& canvas = GameObject::CreateUI("Canvas");
    lt = &GameObject::CreateUI("lithuanianButton", &canvas).AddComponent<Button>();
    en = &GameObject::CreateUI("englishButton", &canvas).AddComponent<Button>();
    // The callbacks hold `this`, so the fixture must stay where it was built and must not be
    // copied.
    pair.Bind(
        *lt, *en,
        [this](std::string_view l) {
          language = l;
          calls.push_back("set " + language);
        },
        [this] {
          // What a screen's SwitchLanguage does: read the language already switched, swap the pair.
          calls.push_back("switch, language " + language);
          pair.SwapLanguageButtons();
        });
  }
  bool ltShown() const { return pair.lithuanianButton->activeSelf(); }
  bool enShown() const { return pair.englishButton->activeSelf(); }
};

TEST(LanguageButtonsTest, ShowsOnlyTheButtonThatSwitchesAway) {
  struct Case {
    std::string language;
    bool ltBefore, enBefore;
    bool ltAfter, enAfter;
  };
  // The button of the current language is hidden whatever was shown before, so the English case
  // gives the same result from two different starts.
  const Case cases[] = {
      {"Lithuanian", true, true, false, true},
      {"English", true, true, true, false},
      {"English", false, true, true, false},
      {"Latvian", true, false, true, false},  // any other language leaves both alone
      {"", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    PairFixture f;
    f.pair.lithuanianButton->SetActive(c.ltBefore);
    f.pair.englishButton->SetActive(c.enBefore);
    f.pair.ToggleLanguageButtons(c.language);
    EXPECT_EQ(f.ltShown(), c.ltAfter);
    EXPECT_EQ(f.enShown(), c.enAfter);
  }
}

TEST(LanguageButtonsTest, PressSwitchesTheLanguageFirstThenTheScreen) {
  PairFixture f;
  f.pair.ToggleLanguageButtons(f.language);
  ASSERT_TRUE(f.enShown());
  f.en->onClick.Invoke();
  // The second entry quotes the language at the moment of the switch; in the reverse order it
  // would still read Lithuanian.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"set English", "switch, language English"}));
  EXPECT_TRUE(f.ltShown());
  EXPECT_FALSE(f.enShown());

  f.calls.clear();
  f.lt->onClick.Invoke();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"set Lithuanian", "switch, language Lithuanian"}));
  EXPECT_FALSE(f.ltShown());
  EXPECT_TRUE(f.enShown());
}

}  // namespace
}  // namespace glendrow::widgets
