/*
 * Builds the check-in screen once and connects it to a single QRScanControls component. Buttons,
 * pad keys, the back action and the end of the fade all call into that component, while Build
 * fills in the component's fields with the objects it has to change. Siblings are drawn in order,
 * so the order of creation and the two explicit reorderings decide what covers what.
 */
#include "screens/qrscan/QRScanScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/common/Buttons.h"
#include "screens/common/CameraView.h"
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
// Also the number pad's top inset, so the pad begins where the band ends.
constexpr float kHeaderBandHeight = 520;

// The camera picture, drawn right over the background.
CameraView CreatePreview(ScreenFrame& frame) {
  CameraView preview = CameraView::Create(*frame.canvas, "Preview");
  // Just above the background and below the rest of the canvas: with the background at index 0 the
  // picture goes to 1. Left where it was created, it could cover the panel.
  preview.image->transform().SetSiblingIndex(frame.background->gameObject().transform().GetSiblingIndex() +
                                             1);
  return preview;
}

void CreateEdge(GameObject& viewfinder, const char* name, Vector2 anchor, Vector2 size) {
  platform::Image& edge = Labels::CreateFill(viewfinder, name, theme::kParchment);
  edge.SetRaycastTarget(false);
  Layout::Place(edge.gameObject(), anchor, {0, 0}, size);
}

// Only a guide for the eye: its square is not handed to the controls, so it does not limit where a
// code is read.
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
  // A new child is drawn over the earlier ones, so the band moves to the front of the list to lie
  // beneath what the panel already holds.
  band.gameObject().transform().SetAsFirstSibling();
  Layout::Place(band.gameObject(), {0.5f, 1}, {0, 0}, {Layout::CanvasSize().x, kHeaderBandHeight});
}

// The handlers hold `controls` by reference, so the component has to live as long as the buttons.
void CreateControls(const ScreenFrame& frame, QRScanControls& controls) {
  platform::Button& scan = Buttons::Create(*frame.panel, "ScanButton", {"Skenuoti", "Scan"},
                                           [&controls] { controls.ClickStart(); });
  platform::Button& stop = Buttons::Create(
      *frame.panel, "StopButton", {"Sustabdyti", "Stop"}, [&controls] { controls.ClickStop(); },
      ButtonStyle::Secondary);
  Buttons::PlaceRow({&scan, &stop}, frame.contentWidth(), theme::kButtonHeight, theme::kMargin);
}

}  // namespace

void QRScanScene::Build() {
  // The screen has no texts to switch; the language stays as the object screen left it.
  ScreenFrame frame =
      ScreenFrame::Create({.title = Caption{"Nuskenuokite objekto QR kodą", "Scan the object's QR code"},
                           .background = platform::Color::Black(),
                           .languagePair = false});
  auto& controls = frame.AddControls<QRScanControls>();
  frame.OnBack([&controls] { controls.ClickBack(); });
  const CameraView preview = CreatePreview(frame);
  controls.fit = preview.fit;
  CreateHeaderBand(*frame.panel);
  CreateViewfinder(*frame.panel);
  CreateControls(frame, controls);
  // The bottom inset leaves the row of scan and stop buttons uncovered, with a margin below it and
  // another above.
  const NumberPad pad =
      NumberPad::Create(*frame.panel, kHeaderBandHeight, 2 * theme::kMargin + theme::kButtonHeight,
                        {.onDigit = [&controls](int digit) { controls.TypeDigit(digit); },
                         .onErase = [&controls] { controls.EraseDigit(); },
                         .onCheckIn = [&controls] { controls.CheckInByNumber(); }});
  // A right code on the automatic path and a right typed number only play this state; the mini
  // game opens from here, when the fade ends.
  Transitions::FadeToBlack(frame.animator(), *frame.canvas, QRScanControls::fadeState).AtEnd([&controls] {
    controls.OpenMiniGameScreen();
  });

  // QRScanControls::Start does nothing unless these fields and `fit` are set, so they must be
  // filled before it runs. The animator has to be the one given the fade above, or playing that
  // state would find nothing.
  controls.TextHeader = frame.title;
  controls.Image = preview.image;
  controls.screenAnimator = &frame.animator();
  controls.numberEntry = pad.root;
  controls.typedNumber = pad.number;
}

}  // namespace glendrow::screens
