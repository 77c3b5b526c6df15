#include "screens/qrscan/QRScanScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/Transitions.h"
#include "screens/qrscan/NumberPad.h"
#include "screens/qrscan/QRScanControls.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;
using platform::Vector2;

constexpr float kEdge = 12;
constexpr float kHeaderBandHeight = 520;
constexpr float kControlWidth = (theme::kCanvasSize.x - 3 * theme::kMargin) / 2;

// The camera picture, placed over the whole screen by the controller, right over the background.
platform::RawImage& CreatePreview(ScreenFrame& frame, platform::AspectRatioFitter*& fit) {
  GameObject& preview = GameObject::CreateUI("Preview", frame.canvas);
  preview.transform().SetSiblingIndex(frame.background->gameObject().transform().GetSiblingIndex() + 1);
  auto& image = preview.AddComponent<platform::RawImage>();
  image.SetRaycastTarget(false);
  fit = &preview.AddComponent<platform::AspectRatioFitter>();
  return image;
}

void CreateEdge(GameObject& viewfinder, const char* name, Vector2 anchor, Vector2 size) {
  platform::Image& edge = Labels::CreateFill(viewfinder, name, theme::kParchment);
  edge.SetRaycastTarget(false);
  Layout::Place(edge.gameObject(), anchor, {0, 0}, size);
}

void CreateViewfinder(GameObject& panel) {
  GameObject& viewfinder = GameObject::CreateUI("Viewfinder", &panel);
  const float size = QRScanScene::kViewfinderSize;
  Layout::Place(viewfinder, {0.5f, 0.5f}, {0, 0}, {size, size});
  CreateEdge(viewfinder, "Top", {0.5f, 1}, {size, kEdge});
  CreateEdge(viewfinder, "Bottom", {0.5f, 0}, {size, kEdge});
  CreateEdge(viewfinder, "Left", {0, 0.5f}, {kEdge, size});
  CreateEdge(viewfinder, "Right", {1, 0.5f}, {kEdge, size});
}

// Keeps the header and the back button readable over any picture.
void CreateHeaderBand(GameObject& panel) {
  platform::Image& band = Labels::CreateFill(panel, "HeaderBand", theme::kOnShade.background);
  band.SetRaycastTarget(false);
  band.gameObject().transform().SetAsFirstSibling();
  Layout::Place(band.gameObject(), {0.5f, 1}, {0, 0}, {theme::kCanvasSize.x, kHeaderBandHeight});
}

void CreateControls(GameObject& panel, QRScanControls& controls) {
  platform::Button& scan =
      Buttons::Create(panel, "ScanButton", {"Skenuoti", "Scan"}, [&controls] { controls.ClickStart(); });
  Layout::Place(scan.gameObject(), {0, 0}, {theme::kMargin, theme::kMargin},
                {kControlWidth, theme::kButtonHeight});
  platform::Button& stop = Buttons::Create(
      panel, "StopButton", {"Sustabdyti", "Stop"}, [&controls] { controls.ClickStop(); },
      ButtonStyle::Secondary);
  Layout::Place(stop.gameObject(), {1, 0}, {-theme::kMargin, theme::kMargin},
                {kControlWidth, theme::kButtonHeight});
}

}  // namespace

void QRScanScene::Build() {
  ScreenFrame frame =
      ScreenFrame::Create({.title = Caption{"Nuskenuokite objekto QR kodą", "Scan the object's QR code"},
                           .background = platform::Color::Black()});
  auto& controls = frame.AddControls<QRScanControls>();
  frame.OnBack([&controls] { controls.ClickBack(); });
  // The screen has no texts to switch; the language stays as the object screen left it.
  frame.language.lithuanianButton->SetActive(false);
  frame.language.englishButton->SetActive(false);
  platform::RawImage& preview = CreatePreview(frame, controls.fit);
  CreateHeaderBand(*frame.panel);
  CreateViewfinder(*frame.panel);
  CreateControls(*frame.panel, controls);
  const NumberPad pad =
      NumberPad::Create(*frame.panel, kHeaderBandHeight, 2 * theme::kMargin + theme::kButtonHeight,
                        {.onDigit = [&controls](int digit) { controls.TypeDigit(digit); },
                         .onErase = [&controls] { controls.EraseDigit(); },
                         .onCheckIn = [&controls] { controls.CheckInByNumber(); }});
  Transitions::FadeToBlack(frame.animator(), *frame.canvas, QRScanControls::fadeState).AtEnd([&controls] {
    controls.OpenMiniGameScreen();
  });

  controls.TextHeader = frame.title;
  controls.Image = &preview;
  controls.screenAnimator = &frame.animator();
  controls.numberEntry = pad.root;
  controls.typedNumber = pad.number;
}

}  // namespace glendrow::screens
