/*
 * Feeds taps and the back key into a screen frame built inside a KitScene, then reads back what a
 * probe component recorded, which language is current and what the title shows. BuildFrame
 * connects the frame's callbacks to the probe, which takes the place of a screen's controller.
 * Further tests check that a frame created without a caption leaves its title alone, and measure
 * panel, background, title and back button in screen pixels for several screen shapes and column
 * counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KitScene.h"
#include "platform/engine/ui/Canvas.h"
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

  // BuildFrame fills in the two button pointers only after AddControls has returned the probe, so
  // this relies on Start running later than that call.
  void Start() override {
    widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(
        platform::Localisation::Current());
  }
};

FrameProbe* BuildFrame(const FrameOptions& options, bool locked) {
  ScreenFrame frame = ScreenFrame::Create(options);
  auto& probe = frame.AddControls<FrameProbe>();
  // Capturing the reference binds to the component itself and not to a local of this function, so
  // the callback still works after BuildFrame returns, for as long as the probe exists.
  frame.OnBack([&probe] { probe.trace.push_back("back"); });
  // The language is read when the callback runs. An expected entry of "switch:English" therefore
  // also shows that the new language is already in force by the time the frame reports the switch.
  frame.OnLanguageSwitched(
      [&probe] { probe.trace.push_back("switch:" + platform::Localisation::Current()); });
  probe.lithuanianButton = frame.language.lithuanianButton;
  probe.englishButton = frame.language.englishButton;
  // The locked cases expect this one flag to silence both the back button and the back key, with
  // no entry in the trace.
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
    // A new scene for each case keeps the language and the trace of one case out of the next.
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
  // The switch comes before the text is written, and the single frame afterwards gives a caption
  // that follows the language its chance to overwrite the text.
  kit.localisation.SetLanguage("Lithuanian");
  title->text = "Kuršių nerija";
  kit.Frames(1);
  EXPECT_EQ(title->text, "Kuršių nerija") << "no fixed text takes over on a switch";
  // World y grows upwards, so the rect's y is the title's lower edge, while contentArea.top counts
  // down from the top of the canvas. Subtracting it from the reference height gives both the same
  // direction, and touching edges are allowed.
  const float titleBottom = title->rectTransform()->worldRect().y;
  const float contentTop = platform::Canvas::kReferenceResolution.y - frame.contentArea.top;
  EXPECT_LE(contentTop, titleBottom);
}

}  // namespace
}  // namespace glendrow::test

namespace glendrow::test {
namespace {

// On every screen shape the background covers the whole screen and the panel is a column centred
// on it, the whole width on a phone and no wider than the readable maximum beyond; the title and
// the back button stay inside the column, and the options hide what a screen does without.
TEST(ScreenFrameShapeTest, ThePanelIsACentredColumnOverAFullScreenBackground) {
  struct Case {
    int width, height;
    int columns;
    // On 1536 x 2048 the scale is min(1.422, 1.067) = 1.067, so the whole screen is 1536 / 1.067 =
    // 1440 units wide, and asking for two columns cannot widen the panel further. On 1920 x 1080
    // the scale is 0.5625 and the screen is about 3413 units wide, which leaves room for 1440 or
    // 2880.
    float panelWidth;  // in canvas units
  };
  const std::vector<Case> cases = {
      {1080, 1920, 1, 1080}, {1080, 2400, 1, 1080}, {1536, 2048, 1, 1440},
      {1920, 1080, 1, 1440}, {1920, 1080, 2, 2880}, {1536, 2048, 2, 1440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", columns " +
                 std::to_string(c.columns));
    KitScene scene;
    // The size has to be set before the builder runs, so that the frame is laid out for this
    // shape.
    platform::Canvas::SetScreenSize(c.width, c.height);
    scene.Build([&c] {
      ScreenFrame::Create({.title = Caption{"Maršrutai", "Routes"},
                           .background = std::nullopt,
                           .languagePair = false,
                           .columns = c.columns});
    });
    // Pixels per canvas unit: the smaller ratio, so that the 1080 x 1920 reference area fits in
    // both directions. Only the panel's width is converted to units; the other checks stay in
    // pixels.
    const float scale = std::min(c.width / 1080.f, c.height / 1920.f);
    const platform::Rect panel = scene.Find("Canvas/Panel").rectTransform()->worldRect();
    EXPECT_NEAR(panel.width / scale, c.panelWidth, 0.5f);
    EXPECT_NEAR(panel.center().x, c.width / 2.f, 0.5f);
    EXPECT_NEAR(panel.height, static_cast<float>(c.height), 0.5f);
    // The background is switched off here but still exists and has its layout, so its rect can be
    // checked all the same.
    const platform::Rect background = scene.Find("Canvas/Background").rectTransform()->worldRect();
    EXPECT_NEAR(background.width, static_cast<float>(c.width), 0.5f);
    EXPECT_NEAR(background.height, static_cast<float>(c.height), 0.5f);
    EXPECT_FALSE(scene.Find("Canvas/Background").activeSelf()) << "no background asked for";
    EXPECT_FALSE(scene.Find("Canvas/Panel/englishButton").activeSelf()) << "no language pair asked for";
    for (const char* inside : {"Canvas/Panel/Title", "Canvas/Panel/BackButton"}) {
      const platform::Rect r = scene.Find(inside).rectTransform()->worldRect();
      EXPECT_GE(r.x, panel.x - 0.5f) << inside;
      EXPECT_LE(r.xMax(), panel.xMax() + 0.5f) << inside;
    }
  }
}

}  // namespace
}  // namespace glendrow::test
