/*
 * Checks a modal pop-up laid over a framed screen: which texts follow the language, and who
 * receives taps and the back key. BuildPopup makes the screen, the pop-up and its two buttons, and
 * every handler adds a word to one trace on a probe component. The tests drive the scene through
 * KitScene and compare the trace, so the order of events is checked as well as their presence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitScene.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/ModalPopup.h"
#include "screens/common/ScreenFrame.h"

namespace glendrow::test {
namespace {

using screens::ModalPopup;
using screens::PopupText;

class PopupProbe : public platform::Component {
 public:
  // Handlers append and nothing clears it, so each expectation lists everything since the scene
  // was built.
  std::vector<std::string> trace;
};

struct PopupScene {
  PopupProbe* probe = nullptr;
  ModalPopup popup;
};

// A framed screen with a pop-up over its panel: a plain button and a closing one.
PopupScene BuildPopup(const PopupText& text) {
  PopupScene scene;
  screens::ScreenFrame frame = screens::ScreenFrame::Create();
  scene.probe = &frame.AddControls<PopupProbe>();
  // The handlers outlive this function, so they capture the component, which lives in the scene,
  // and not the local PopupScene that is returned by value.
  PopupProbe& probe = *scene.probe;
  frame.OnBack([&probe] { probe.trace.push_back("screen back"); });
  scene.popup = ModalPopup::Create(*frame.canvas, "Popup", text);
  scene.popup.AddButton("MoreButton", {"Daugiau", "More"}, [&probe] { probe.trace.push_back("more"); });
  // Copied into the closing handler by value for the same reason.
  platform::GameObject* root = scene.popup.root;
  scene.popup.AddClosingButton("OkButton", {"Gerai", "OK"}, [&probe, root] {
    probe.trace.push_back("ok");
    // The handler hides the pop-up itself; the "more" handler does not, so that button leaves it
    // open.
    root->SetActive(false);
  });
  return scene;
}

std::string TextAt(KitScene& kit, const std::string& path) {
  return kit.Find(path).GetComponent<platform::Text>()->text;
}

TEST(ModalPopupTest, FixedTextsFollowTheLanguageAndScreenTextStaysAsSet) {
  // A fixed text has one version per language, while a text set by the screen must read the same
  // before and after the switch.
  struct Case {
    const char* name;
    PopupText text;
    const char* byScreen;  // nullptr: the screen writes nothing
    const char* lithuanian;
    const char* english;
  };
  const std::vector<Case> cases = {
      {"fixed", PopupText::Fixed({"Bus atsiųsta", "Download size"}), nullptr, "Bus atsiųsta",
       "Download size"},
      {"set by the screen", PopupText::SetByScreen("Siunčiama..."), nullptr, "Siunčiama...", "Siunčiama..."},
      {"written by the screen", PopupText::SetByScreen(), "Informacija parsiųsta.", "Informacija parsiųsta.",
       "Informacija parsiųsta."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitScene kit;
    PopupScene scene;
    kit.Build([&] { scene = BuildPopup(c.text); });
    // Written after the scene has settled, so the later language change is what could overwrite
    // it.
    if (c.byScreen) scene.popup.message->text = c.byScreen;
    EXPECT_EQ(TextAt(kit, "Canvas/Popup/Card/Message"), c.lithuanian);
    EXPECT_EQ(TextAt(kit, "Canvas/Popup/Card/Buttons/OkButton/Label"), "Gerai");
    kit.localisation.SetLanguage("English");
    // The texts are read one frame after the language change.
    kit.Frames(1);
    EXPECT_EQ(TextAt(kit, "Canvas/Popup/Card/Message"), c.english);
    EXPECT_EQ(TextAt(kit, "Canvas/Popup/Card/Buttons/OkButton/Label"), "OK");
    EXPECT_EQ(TextAt(kit, "Canvas/Popup/Card/Buttons/MoreButton/Label"), "More");
  }
}

TEST(ModalPopupTest, ShownPopupTakesEveryTapAndTheBackKeyBeforeTheScreen) {
  KitScene kit;
  PopupScene scene;
  kit.Build([&] { scene = BuildPopup(PopupText::Fixed({"Labas", "Hello"})); });
  std::vector<std::string>& trace = scene.probe->trace;

  // The tap goes to the centre of a real button on the panel, so an empty trace means that the tap
  // was stopped on its way.
  kit.Tap("Canvas/Panel/BackButton");
  EXPECT_TRUE(trace.empty()) << "the backdrop covers the screen";
  kit.Tap("Canvas/Popup/Card/Buttons/MoreButton");
  EXPECT_EQ(trace, std::vector<std::string>{"more"});
  // The key reaches the pop-up because "more" has left it open, and it runs the closing button's
  // own handler.
  kit.Back();
  EXPECT_EQ(trace, (std::vector<std::string>{"more", "ok"})) << "the closing button answers the key";
  EXPECT_FALSE(scene.popup.root->activeSelf());
  // With the pop-up hidden, the same key now falls through to the handler given to OnBack.
  kit.Back();
  EXPECT_EQ(trace, (std::vector<std::string>{"more", "ok", "screen back"})) << "then the screen's";
}

}  // namespace
}  // namespace glendrow::test
