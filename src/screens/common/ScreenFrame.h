#pragma once
// The frame every list or detail screen stands in: a canvas with the run's EventSystem, a
// background over the whole screen, and the sliding panel ("Panel", a centred column on a wide
// screen, with the canvas group its transitions fade and lock) holding the back button (which also
// answers the back key), the language pair, the title (fixed and localised, or set by the
// controller from content) and below it the content area. Paths are the same on every screen:
// Canvas/Panel/BackButton, Canvas/Panel/lithuanianButton, Canvas/Panel/englishButton,
// Canvas/Panel/Title.
//
// What screens differ in are options: no language pair (a screen with no texts to switch), no
// background (the mini game's habitat shows through), the back button's caption, two columns on a
// wide screen. A screen is its controller plus a short builder that composes the kit; the routes
// screen's, as it stands in screens/routes/RoutesScene.cpp:
//
//   void RoutesScene::Build(content::ContentStores& stores) {
//     ScreenFrame frame = ScreenFrame::Create({.title = Caption{"Maršrutai", "Routes"}});
//     auto& controls = frame.AddControls<RoutesScreenControls>();
//     frame.OnBack([&controls] { controls.OpenStartScreen(); });
//     frame.WireLanguagePair(controls);
//     ScrollList list = ScrollList::Create(*frame.panel, "RoutesList", frame.contentArea);
//     Transitions::Slide(frame.animator(), frame, RoutesScreenControls::leavingState, SlideDirection::OutLeft)
//         .AtEnd([&controls] { controls.OpenObjectsScreen(); });
//
//     controls.routesData = &stores.routes;
//     controls.rowTemplate = BuildRow;
//     controls.routesItemParent = list.content;
//     controls.routesScroll = list.scroll;
//     controls.routeScreenAnimator = &frame.animator();
//   }
//
// The controller checks at Start that every field was set (SceneWiring) and says which was not.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Geometry.h"
#include "screens/common/Caption.h"
#include "screens/common/LanguagePair.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"

namespace glendrow::platform {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct FrameOptions {
  // A fixed title in both languages; none: the controller writes it (a route's or a bird's name).
  std::optional<Caption> title;
  // None: the canvas shows what lies behind it (the mini game's habitat); the fill stays, hidden.
  std::optional<platform::Color> background = theme::kForest;
  // False for a screen with no texts to switch: both buttons stay, hidden.
  bool languagePair = true;
  Caption back = {"\u2039 Atgal", "\u2039 Back"};
  // Columns of the reference width the panel may take on a wide screen (the object screen: two).
  int columns = 1;
};

class ScreenFrame {
 public:
  using Callback = std::function<void()>;

  static ScreenFrame Create(const FrameOptions& options = {});

  // The screen's controller, on the canvas (after the frame's own components).
  template <class Controls, class... Args>
  Controls& AddControls(Args&&... args) {
    return canvas->AddComponent<Controls>(std::forward<Args>(args)...);
  }
  // The back button's press and the back key.
  void OnBack(Callback onBack) const;
  // A back button that also answers the back key, for a screen that places its own (a bar).
  static platform::Button& CreateBackButton(platform::GameObject& parent, const Caption& caption,
                                            Callback onBack = nullptr);
  // Both language buttons: the localisation switch, then `switchLanguage`.
  void OnLanguageSwitched(Callback switchLanguage) const { language.OnSwitched(std::move(switchLanguage)); }
  // The usual pair for a screen with texts: the controller's `lithuanianButton` and
  // `englishButton` are the frame's, and both call its SwitchLanguage.
  template <class Controls>
  void WireLanguagePair(Controls& controls) const {
    controls.lithuanianButton = language.lithuanianButton;
    controls.englishButton = language.englishButton;
    OnLanguageSwitched([&controls] { controls.SwitchLanguage(); });
  }
  // The screen's animator on the canvas, made on first use (after the controller, when the
  // builder adds the controller first, as every screen does).
  platform::Animator& animator();

  platform::GameObject* canvas = nullptr;
  platform::Image* background = nullptr;
  platform::GameObject* panel = nullptr;
  platform::CanvasGroup* panelGroup = nullptr;
  platform::Button* backButton = nullptr;
  LanguagePair language;
  platform::Text* title = nullptr;
  // Where the screen's own content goes in the panel: below the title, inside the margins.
  Insets contentArea;
  // The panel's width: the whole screen on a phone, a centred column on a wider screen.
  float width = 0;
  float contentWidth() const { return width - contentArea.left - contentArea.right; }

 private:
  platform::Animator* animator_ = nullptr;
};

}  // namespace glendrow::screens
