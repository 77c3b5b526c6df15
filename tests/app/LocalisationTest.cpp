/*
 * Checks the language choice and the labels that follow it. The first tests use Localisation
 * alone: what it stores, which of two texts it picks and whom it tells of a change. The label
 * tests go through LabelFixture, which installs a Localisation as the shared instance and puts a
 * LocalisedText on an object, so a change of language reaches the Text beside it.
 */
#include "platform/services/locale/Localisation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/LocalisedText.h"
#include "platform/services/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

TEST(LocalisationTest, ChoiceIsRememberedAcrossRunsAndARunLanguageIsNot) {
  test::TempDir dir;
  const auto file = dir.path() / "preferences.json";
  {
    // Each block stands for one run: the store goes at its end, so the next one can know the
    // choice only from the saved file.
    PreferenceStore store(file);
    Localisation first(&store);
    EXPECT_EQ(first.currentLanguage(), "Lithuanian");
    first.SetLanguage("English");
    ASSERT_TRUE(store.Save());
  }
  {
    PreferenceStore store(file);
    EXPECT_EQ(Localisation(&store).currentLanguage(), "English");
    Localisation forRun(&store, "Lithuanian");
    EXPECT_EQ(forRun.currentLanguage(), "Lithuanian");
    // The language given for this run won above, but the stored choice is left as it was.
    EXPECT_EQ(store.GetString(Localisation::kLanguageKey), "English");
  }
  Localisation withoutStore(nullptr);
  withoutStore.SetLanguage("English");
  EXPECT_EQ(withoutStore.currentLanguage(), "English");
}

TEST(LocalisationTest, ChoosesEnglishOnlyForEnglish) {
  const std::string lt = "Paukštis", en = "Bird";
  // The match is exact, so english in small letters gets the Lithuanian text, as do an unknown and
  // an empty language.
  const std::vector<std::pair<std::string, const std::string*>> cases = {
      {"English", &en}, {"Lithuanian", &lt}, {"english", &lt}, {"Latvian", &lt}, {"", &lt}};
  for (const auto& [language, expected] : cases)
    EXPECT_EQ(Localisation::Choose(language, lt, en), *expected) << language;
}

TEST(LocalisationTest, ListenersHearChangesOnly) {
  Localisation localisation(nullptr);
  std::vector<std::string> heard;
  // Declared before the first listener, which captures it by reference and reads the id only when
  // called, after it has been assigned.
  Localisation::ListenerId second = 0;
  localisation.AddListener([&](const std::string& language) {
    heard.push_back("first " + language);
    localisation.RemoveListener(second);  // removed before its turn: not called
    // Adds one more listener at each call, and one added during a round is first heard in the
    // next.
    localisation.AddListener([&](const std::string& l) { heard.push_back("late " + l); });
  });
  second =
      localisation.AddListener([&](const std::string& language) { heard.push_back("second " + language); });
  localisation.SetLanguage("Lithuanian");  // no change
  EXPECT_TRUE(heard.empty());
  localisation.SetLanguage("English");
  EXPECT_EQ(heard, (std::vector<std::string>{"first English"}));
  heard.clear();
  localisation.SetLanguage("Lithuanian");
  // One late line, not two: the listener added in this round is still silent.
  EXPECT_EQ(heard, (std::vector<std::string>{"first Lithuanian", "late Lithuanian"}));
}

struct LabelFixture {
  ManualClock clock;
  Engine engine{clock};
  // Held by pointer so that a test can destroy it while the label lives on.
  std::unique_ptr<Localisation> localisation = std::make_unique<Localisation>(nullptr);
  GameObject* object = nullptr;
  Text* text = nullptr;

  LabelFixture() {
    // Must come before the LocalisedText is added, so that the label finds a layer to follow.
    Localisation::SetInstance(localisation.get());
    object = &GameObject::CreateUI("Title");
    text = &object->AddComponent<Text>();
    object->AddComponent<LocalisedText>("Maršrutai", "Routes");
  }
  // Runs before the members are destroyed, so the shared pointer never outlives the object it
  // points to.
  ~LabelFixture() { Localisation::SetInstance(nullptr); }
};

TEST(LocalisedTextTest, FollowsTheLanguageWhileShownAndCatchesUpWhenShownAgain) {
  LabelFixture f;
  EXPECT_EQ(f.text->text, "Maršrutai");
  f.localisation->SetLanguage("English");
  EXPECT_EQ(f.text->text, "Routes");
  f.object->SetActive(false);
  f.localisation->SetLanguage("Lithuanian");
  // A hidden label keeps its old text; the change is picked up only on SetActive(true).
  EXPECT_EQ(f.text->text, "Routes");
  f.object->SetActive(true);
  EXPECT_EQ(f.text->text, "Maršrutai");
}

TEST(LocalisedTextTest, OutlivingTheLayerIsHarmless) {
  LabelFixture f;
  Localisation::SetInstance(nullptr);
  f.localisation.reset();
  f.object->SetActive(false);  // unsubscribes from a layer that is gone
  f.object->SetActive(true);   // no layer: Lithuanian
  EXPECT_EQ(f.text->text, "Maršrutai");
}

}  // namespace
}  // namespace glendrow::platform
