/*
 * Builds two small UI scenes in code and runs their behaviour from one shared component. Build
 * adds TestSceneControls to the canvas, then fills its pointers as the widgets are made, and the
 * listeners act through a reference to it. BuildOther leaves those pointers null, which is how the
 * shared methods tell the scenes apart. The pop-up takes two steps: a click stores a time in
 * popupAt, and a task begun in Start waits for that time and shows the panel.
 */
#include "app/TestScene.h"

#include <cstdio>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/services/locale/LocalisedText.h"
#include "platform/services/location/Location.h"
#include "screens/common/ModalPopup.h"
#include "widgets/ScrollFit.h"

namespace glendrow::app {
namespace {

using namespace platform;

constexpr Color kBackground{0.08f, 0.14f, 0.10f, 1};
constexpr Color kButton{0.20f, 0.50f, 0.30f, 1};
constexpr Color kPanel{0.15f, 0.22f, 0.18f, 1};

// A UI object centred at `position` (canvas units from the parent's centre, y up).
GameObject& Place(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject& object = GameObject::CreateUI(name, &parent);
  object.rectTransform()->SetAnchoredPosition(position);
  object.rectTransform()->SetSizeDelta(size);
  return object;
}

Text& Label(GameObject& object, const std::string& text, float fontSize = 56) {
  Text& label = object.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignH = TextAlignH::Center;
  label.alignV = TextAlignV::Middle;
  return label;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 position) {
  GameObject& object = Place(parent, name, position, {600, 150});
  Image& face = object.AddComponent<Image>();
  face.SetColor(kButton);
  Button& button = object.AddComponent<Button>();
  button.targetGraphic = &face;
  button.disabledTint = Color{0.5f, 0.5f, 0.5f, 1};
  GameObject& label = GameObject::CreateUI("Label", &object);
  label.rectTransform()->Stretch();
  // The caption is stretched over the whole button, so it is taken out of raycasts and the hit
  // lands on the face.
  Label(label, caption).SetRaycastTarget(false);
  return button;
}

GameObject& ScreenCanvas() {
  // Each scene makes its own EventSystem, as a separate root object beside the canvas.
  GameObject::Create("EventSystem").AddComponent<EventSystem>();
  GameObject& canvas = GameObject::CreateUI("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<Image>().SetColor(kBackground);
  return canvas;
}

RectTransform& BuildList(GameObject& canvas, TestSceneControls& controls) {
  GameObject& list = Place(canvas, "List", {0, -550}, {900, 700});
  list.AddComponent<Image>().SetColor(kPanel);
  list.AddComponent<RectMask2D>();
  GameObject& content = GameObject::CreateUI("Content", &list);
  RectTransform& rect = *content.rectTransform();
  // Anchored to the list's top edge with its pivot at the top, the content keeps the list's width
  // and grows downwards. Its y offset is therefore 0 at the top and rises as the list scrolls
  // down.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  auto& group = content.AddComponent<VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  // Both vertical anchors are at the top and the size delta is 0, so the height has to come from
  // this fitter. The 12 rows of 150 need at least 1800 units against the list's 700, which leaves
  // plenty to scroll.
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < TestScene::kRows; ++i) {
    GameObject& row = GameObject::CreateUI("Row" + std::to_string(i), &content);
    row.AddComponent<LayoutElement>().preferredHeight = 150;
    Label(row, "Row " + std::to_string(i), 48);
  }
  ScrollRect& scroll = list.AddComponent<ScrollRect>();
  scroll.content = &rect;
  scroll.horizontal = false;
  controls.scroll = &scroll;
  // The listener uses scrollState without a null check, so Build has to create that label before
  // the list can report a change.
  scroll.onValueChanged.AddListener([&controls, &rect](Vector2) {
    // One unit of slack keeps a tiny leftover offset from counting: 0.4 still reads "at top",
    // while 150, one row down, reads "scrolled".
    controls.scrollState->text = rect.anchoredPosition().y > 1 ? "scrolled" : "at top";
  });
  return rect;
}

// A pop-up whose button row gains a second button as it is shown: until the first layout after
// that, its OK button still fills the row, where the gap between the two will be.
void BuildPopup(GameObject& canvas, TestSceneControls& controls) {
  screens::ModalPopup popup =
      screens::ModalPopup::Create(canvas, "Popup", screens::PopupText::Fixed({"Iššokęs langas", "A pop-up"}));
  controls.popupLater = &popup.AddButton("LaterButton", {"Vėliau", "Later"}, nullptr).gameObject();
  // Stays hidden until ShowPopupWhenAsked turns it on together with the pop-up.
  controls.popupLater->SetActive(false);
  popup.AddClosingButton("OkButton", {"Gerai", "OK"}, [&controls] { controls.ClosePopup(); });
  popup.root->SetActive(false);
  controls.popup = popup.root;
}

}  // namespace

void TestScene::Build() {
  GameObject& canvas = ScreenCanvas();
  auto& controls = canvas.AddComponent<TestSceneControls>();
  controls.status = &Label(Place(canvas, "Status", {0, 800}, {1000, 100}), "Not tapped");
  GameObject& greeting = Place(canvas, "Greeting", {0, 680}, {1000, 100});
  Label(greeting, "");
  // The label starts empty because LocalisedText holds both wordings.
  greeting.AddComponent<LocalisedText>("Labas", "Hello");
  MakeButton(canvas, "TapButton", "Tap", {0, 500}).onClick.AddListener([&controls] { controls.CountTap(); });
  MakeButton(canvas, "LockedButton", "Locked", {0, 320}).interactable = false;
  MakeButton(canvas, "OpenOther", "Other", {0, 140}).onClick.AddListener([] {
    Engine::Get().scenes().LoadScene(kOtherName);
  });
  Button& showPopup = MakeButton(canvas, "ShowPopup", "Pop-up", {370, -20});
  // MakeButton gives 600 by 150, which at x 370 would begin at 70 and run over Hidden, whose right
  // edge is at 100. At 300 wide the button spans 220 to 520.
  showPopup.rectTransform()->SetSizeDelta({300, 100});
  // Only the time is stored here. A tap at 12.0 asks for 12.1, and another at 12.05, before the
  // pop-up appears, moves that to 12.15.
  showPopup.onClick.AddListener([&controls] { controls.popupAt = Time::time() + 0.1; });
  GameObject& hidden = Place(canvas, "Hidden", {0, -20}, {200, 100});
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  controls.scrollState = &Label(Place(canvas, "ScrollState", {0, -130}, {1000, 80}), "at top", 44);
  controls.location = &Label(Place(canvas, "Location", {0, -900}, {1000, 80}), "", 40);
  BuildList(canvas, controls);
  BuildPopup(canvas, controls);
}

void TestScene::BuildOther() {
  GameObject& canvas = ScreenCanvas();
  canvas.AddComponent<TestSceneControls>();
  Label(Place(canvas, "Title", {0, 700}, {1000, 120}), "Other");
}

void TestSceneControls::Start() {
  // Both pointers are null in the other scene, so there Start does nothing.
  if (scroll) widgets::ScrollFit::ResetScroll(*this, *scroll, *scroll->content);
  if (popup) StartCoroutine(ShowPopupWhenAsked());
}

void TestSceneControls::Update() {
  const Location* service = Location::Instance();
  // Without the label, as in the other scene, or without a location service there is nothing to
  // write.
  if (!location || !service) return;
  char reading[64];
  // Two decimals are kept, so 54.6872 and 25.2797 read "54.69, 25.28".
  std::snprintf(reading, sizeof reading, "%.2f, %.2f", service->lastData().latitude,
                service->lastData().longitude);
  location->text = reading;
}

void TestSceneControls::CountTap() {
  ++taps;
  status->text = "Tapped " + std::to_string(taps);
}

// One task from the start, as a screen's own task that shows a pop-up: it resumes before the
// automation driver's waits, so a `wait-until` sees the pop-up in the frame it appears.
Task TestSceneControls::ShowPopupWhenAsked() {
  for (;;) {
    // The test for 0 or more is what keeps the idle value -1 waiting, since any running time would
    // pass the second comparison.
    co_await WaitUntil([this] { return popupAt >= 0 && Time::time() >= popupAt; });
    // Cleared before the loop comes round; otherwise the wait would be met again at once and the
    // pop-up would reopen after being closed.
    popupAt = -1;
    popupLater->SetActive(true);
    popup->SetActive(true);
  }
}

void TestSceneControls::ClosePopup() {
  // The pop-up is only hidden, not destroyed, so the waiting task can show the same object again.
  popup->SetActive(false);
  status->text = "Popup closed";
}

void TestSceneControls::OnBack() {
  // A status label exists only in the main scene, where back is just reported; without one, back
  // loads the main scene.
  if (status)
    status->text = "Back pressed";
  else
    Engine::Get().scenes().LoadScene(TestScene::kName);
}

}  // namespace glendrow::app
