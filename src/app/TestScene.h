#pragma once
// Two small scenes for exercising the app and its automation driver without content: "Test" has
// a button that counts its taps into a label, a localised label, a button that is not
// interactable, a hidden panel, a scroll list that reports when it has been scrolled, a button
// that shows a pop-up a moment later (from a task, as screens do), a button that opens
// "TestOther", and a label with the location service's reading; "TestOther"
// goes back to "Test" on the back input.

#include "platform/engine/Component.h"
#include "widgets/BackHandler.h"

namespace glendrow::platform {
class GameObject;
class ScrollRect;
class Text;
}  // namespace glendrow::platform

namespace glendrow::app {

class TestScene {
 public:
  static constexpr const char* kName = "Test";
  static constexpr const char* kOtherName = "TestOther";
  static constexpr int kRows = 12;

  static void Build();
  static void BuildOther();
};

class TestSceneControls : public platform::Component, public widgets::BackHandler {
 public:
  platform::Text* status = nullptr;
  platform::Text* scrollState = nullptr;
  platform::Text* location = nullptr;
  platform::ScrollRect* scroll = nullptr;
  platform::GameObject* popup = nullptr;
  platform::GameObject* popupLater = nullptr;
  int taps = 0;

  void Start() override;
  void Update() override;
  void CountTap();
  double popupAt = -1;  // when the pop-up is to be shown; -1: not asked for
  // Shows the pop-up when asked for (0.1 s after the button), from a task, as screens do.
  platform::Task ShowPopupWhenAsked();
  void ClosePopup();
  void OnBack() override;
};

}  // namespace glendrow::app
