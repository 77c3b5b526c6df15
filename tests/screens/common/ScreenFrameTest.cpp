#include <gtest/gtest.h>

#include <vector>

#include "KitScene.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/ScreenFrame.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::test {
namespace {

using screens::Caption;
using screens::FrameOptions;
using screens::ScreenFrame;

// A screen's controller reduced to what the frame calls: it records each call.
class FrameProbe : public platform::Component {
 public:
  std::vector<std::string> trace;
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;

  void Start() override {
    widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(
        platform::Localisation::Current());
  }
};

FrameProbe* BuildFrame(const FrameOptions& options, bool locked) {
  ScreenFrame frame = ScreenFrame::Create(options);
  auto& probe = frame.AddControls<FrameProbe>();
  frame.OnBack([&probe] { probe.trace.push_back("back"); });
  frame.OnLanguageSwitched(
      [&probe] { probe.trace.push_back("switch:" + platform::Localisation::Current()); });
  probe.lithuanianButton = frame.language.lithuanianButton;
  probe.englishButton = frame.language.englishButton;
  frame.panelGroup->interactable = !locked;  // as a slide holds the panel
  return &probe;
}

TEST(ScreenFrameTest, ControlsAnswerRealTapsAndTheBackKey) {
  struct Case {
    const char* name;
    const char* language;
    const char* tap;  // nullptr: the back key
    bool locked;
    std::vector<std::string> trace;
    const char* languageAfter;
    const char* titleAfter;
  };
  const std::vector<Case> cases = {
      {"back button", "Lithuanian", "Canvas/Panel/BackButton", false, {"back"}, "Lithuanian", "Paukščiai"},
      {"back key", "Lithuanian", nullptr, false, {"back"}, "Lithuanian", "Paukščiai"},
      {"English button",
       "Lithuanian",
       "Canvas/Panel/englishButton",
       false,
       {"switch:English"},
       "English",
       "Birds"},
      {"Lithuanian button",
       "English",
       "Canvas/Panel/lithuanianButton",
       false,
       {"switch:Lithuanian"},
       "Lithuanian",
       "Paukščiai"},
      {"title takes no taps", "Lithuanian", "Canvas/Panel/Title", false, {}, "Lithuanian", "Paukščiai"},
      {"locked back button", "Lithuanian", "Canvas/Panel/BackButton", true, {}, "Lithuanian", "Paukščiai"},
      {"back key while locked", "Lithuanian", nullptr, true, {}, "Lithuanian", "Paukščiai"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitScene kit(c.language);
    FrameProbe* probe = nullptr;
    kit.Build([&] { probe = BuildFrame({.title = Caption{"Paukščiai", "Birds"}}, c.locked); });
    if (c.tap)
      kit.Tap(c.tap);
    else
      kit.Back();
    EXPECT_EQ(probe->trace, c.trace);
    EXPECT_EQ(kit.localisation.currentLanguage(), c.languageAfter);
    EXPECT_EQ(kit.Find("Canvas/Panel/Title").GetComponent<platform::Text>()->text, c.titleAfter);
  }
}

TEST(ScreenFrameTest, ContentTitleIsLeftToTheControllerAndContentStartsBelowIt) {
  KitScene kit("English");
  ScreenFrame frame;
  kit.Build([&] { frame = ScreenFrame::Create(); });
  auto* title = kit.Find("Canvas/Panel/Title").GetComponent<platform::Text>();
  EXPECT_EQ(title->text, "");
  kit.localisation.SetLanguage("Lithuanian");
  title->text = "Kuršių nerija";
  kit.Frames(1);
  EXPECT_EQ(title->text, "Kuršių nerija") << "no fixed text takes over on a switch";
  const float titleBottom = title->rectTransform()->worldRect().y;
  const float contentTop = platform::Canvas::kReferenceResolution.y - frame.contentArea.top;
  EXPECT_LE(contentTop, titleBottom);
}

}  // namespace
}  // namespace glendrow::test
