#include "screens/collection/BirdScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/collection/BirdScreenControls.h"
#include "screens/common/Buttons.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/Labels.h"
#include "screens/common/ScreenFrame.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

constexpr float kPictureHeight = 640;

// The description is the scroll view's content and grows with its lines.
void BuildDescription(GameObject& panel, Insets area, BirdScreenControls& controls) {
  GameObject& root = GameObject::CreateUI("Description", &panel);
  Layout::Stretch(root, area);
  // A clear face so that a drag anywhere on the text moves it.
  root.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  GameObject& viewport = GameObject::CreateUI("Viewport", &root);
  Layout::Stretch(viewport);
  viewport.AddComponent<platform::RectMask2D>();
  platform::Text& text = Labels::Create(viewport, "Text", "", theme::kBodySize, theme::kParchment);
  text.SetRaycastTarget(false);
  platform::RectTransform& content = *text.rectTransform();
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  text.gameObject().AddComponent<platform::ContentSizeFitter>().verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = root.AddComponent<platform::ScrollRect>();
  scroll.content = &content;
  scroll.viewport = viewport.rectTransform();
  scroll.horizontal = false;
  controls.description = &text;
  controls.descriptionScroll = &scroll;
}

}  // namespace

void BirdScene::Build(content::ContentStores&) {
  ScreenFrame frame = ScreenFrame::Create();  // the title is the bird's name
  auto& controls = frame.AddControls<BirdScreenControls>();
  frame.OnBack([&controls] { controls.OpenCollection(); });
  frame.WireLanguagePair(controls);
  const Insets area = frame.contentArea;
  const float width = theme::kCanvasSize.x - area.left - area.right;

  ImageSlot picture = ImageSlot::Create(*frame.panel, "Picture", {width, kPictureHeight});
  Layout::Place(*picture.slot, {0.5f, 1}, {0, -area.top}, {width, kPictureHeight});
  picture.image->gameObject().SetName("Bird");

  platform::Button& camera = Buttons::Create(*frame.panel, "CameraButton", {"Fotografuoti", "Take a photo"},
                                             [&controls] { controls.OpenCamera(); });
  Layout::Place(camera.gameObject(), {0.5f, 0}, {0, area.bottom},
                {theme::kButtonWidth, theme::kButtonHeight});

  Insets text = area;
  text.top += kPictureHeight + theme::kGap;
  text.bottom += theme::kButtonHeight + theme::kGap;
  BuildDescription(*frame.panel, text, controls);

  controls.bird = &picture.image->gameObject();
  controls.title = frame.title;
}

}  // namespace glendrow::screens
