/*
 * Builds the bird screen in one or two columns, whichever fits, and hands the parts to
 * BirdScreenControls, which fills them with the selected bird. Picture, button and text are all
 * placed from the frame's content area, so a change to one size has to be carried through to the
 * others. The button callbacks capture the controls by reference, so that component must live as
 * long as the buttons.
 */
#include "screens/collection/BirdScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/collection/BirdScreenControls.h"
#include "screens/common/Buttons.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/Labels.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollingText.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

// Used in the one-column layout only; with two columns the height comes from the canvas.
constexpr float kPictureHeight = 640;

// The description scrolls when it is longer than the room under the picture.
void BuildDescription(GameObject& panel, Insets area, BirdScreenControls& controls) {
  GameObject& root = GameObject::CreateUI("Description", &panel);
  Layout::Stretch(root, area);
  const ScrollingText description =
      ScrollingText::Create(root, theme::kBodySize, theme::kParchment, theme::kForest);
  controls.description = description.text;
  controls.descriptionScroll = description.scroll;
}

}  // namespace

void BirdScene::Build(content::ContentStores&) {
  ScreenFrame frame = ScreenFrame::Create({.columns = 2});  // the title is the bird's name
  auto& controls = frame.AddControls<BirdScreenControls>();
  frame.OnBack([&controls] { controls.OpenCollection(); });
  frame.WireLanguagePair(controls);
  const Insets area = frame.contentArea;
  // Where two columns fit, the picture takes the left one at the full height and the text the right.
  const bool two = Layout::Fits(2);
  // With a content width of 1040 and a margin of 40, each of two columns is 500 wide and side is
  // 270. The column centres then lie 540 apart, which is one column plus the margin.
  const float width = two ? (frame.contentWidth() - theme::kMargin) / 2 : frame.contentWidth();
  const float side = two ? (width + theme::kMargin) / 2 : 0;
  const float pictureHeight = two ? Layout::CanvasSize().y - area.top - area.bottom : kPictureHeight;

  ImageSlot picture = ImageSlot::Create(*frame.panel, "Picture", {width, pictureHeight});
  // Anchored to the top centre, so -side shifts the picture into the left column; in one column
  // side is 0 and it stays centred.
  Layout::Place(*picture.slot, {0.5f, 1}, {-side, -area.top}, {width, pictureHeight});
  picture.image->gameObject().SetName("Bird");

  platform::Button& camera = Buttons::Create(*frame.panel, "CameraButton", {"Fotografuoti", "Take a photo"},
                                             [&controls] { controls.OpenCamera(); });
  Layout::Place(camera.gameObject(), {0.5f, 0}, {side, area.bottom},
                {theme::kButtonWidth, theme::kButtonHeight});

  // The text starts with the whole area and gives up what the other parts take: with two columns
  // of 500 and a margin of 40 its left inset grows by 540, otherwise its top moves below the
  // picture.
  Insets text = area;
  if (two)
    text.left += width + theme::kMargin;
  else
    text.top += kPictureHeight + theme::kGap;
  // Needed in both layouts, as the camera button stands at the foot of the text's column.
  text.bottom += theme::kButtonHeight + theme::kGap;
  BuildDescription(*frame.panel, text, controls);

  // This is the object that carries the raw image, not the slot around it, because the controls
  // look for the image component on it.
  controls.bird = &picture.image->gameObject();
  controls.title = frame.title;
}

}  // namespace glendrow::screens
