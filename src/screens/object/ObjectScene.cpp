#include "screens/object/ObjectScene.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/Labels.h"
#include "screens/common/ModalPopup.h"
#include "screens/common/Overlay.h"
#include "screens/common/PagedScroll.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollingText.h"
#include "screens/object/AudioPlayerBuilder.h"
#include "screens/object/FoundButtonEnabler.h"
#include "screens/object/ObjectScreenControls.h"
#include "screens/object/PhotoArrivals.h"
#include "screens/object/SeasonIcon.h"
#include "state/LocationManager.h"
#include "widgets/DragSnapper.h"
#include "widgets/ErrorMessageControls.h"

namespace glendrow::screens {
namespace {

using platform::Button;
using platform::GameObject;
using platform::Text;
using platform::Vector2;
using Controls = ObjectScreenControls;

constexpr float kSeasonIconSize = 80;
constexpr float kSeasonsHeight = 190;
constexpr float kDistanceHeight = 170;
constexpr float kPageLineWidth = 200;
constexpr float kPageLineHeight = 64;

// Stacks bands in a column of the panel: from the top down, from the bottom up, and one band that
// takes what is left between them (the description: a taller screen gives it the room).
class Column {
 public:
  Column(GameObject& panel, float centre, float width, float top, float bottom)
      : panel_(panel), centre_(centre), width_(width), top_(top), bottom_(bottom) {}
  GameObject& Top(const std::string& name, float height, float width, float gap = 12) {
    GameObject& band = GameObject::CreateUI(name, &panel_);
    Layout::Place(band, {0.5f, 1}, {centre_, -(top_ + gap)}, {width, height});
    top_ += gap + height;
    return band;
  }
  GameObject& Bottom(const std::string& name, float height, float gap = 12) {
    GameObject& band = GameObject::CreateUI(name, &panel_);
    Layout::Place(band, {0.5f, 0}, {centre_, bottom_}, {width_, height});
    bottom_ += gap + height;
    return band;
  }
  GameObject& Rest(const std::string& name, float gap = 12) {
    GameObject& band = GameObject::CreateUI(name, &panel_);
    auto* rt = band.rectTransform();
    rt->SetAnchors({0.5f, 0}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({centre_, -(top_ + gap)});
    rt->SetSizeDelta({width_, -(top_ + gap + bottom_)});
    return band;
  }

 private:
  GameObject& panel_;
  float centre_, width_, top_, bottom_;
};

Text& Label(GameObject& parent, const std::string& name, float size) {
  Text& label = Labels::Create(parent, name, "", size, theme::kParchment);
  Labels::Centre(label);
  return label;
}

Text& LocalisedLabel(GameObject& parent, const std::string& name, const Caption& caption, float size) {
  Text& label = Labels::CreateLocalised(parent, name, caption, size, theme::kParchment);
  Labels::Centre(label);
  return label;
}

// A square arrow button, hidden until the screen shows it.
GameObject& Arrow(GameObject& parent, const std::string& name, ArrowDirection direction, Vector2 anchor,
                  Vector2 position, Buttons::Callback onClick) {
  Button& arrow = Buttons::CreateArrow(parent, name, direction, std::move(onClick));
  Layout::Place(arrow.gameObject(), anchor, position, {Buttons::kArrowSize, Buttons::kArrowSize});
  arrow.gameObject().SetActive(false);
  return arrow.gameObject();
}

// The photo frame: a paged strip of the photos that a swipe moves on or back, a tap opening the
// zoomed view (a drag is no tap); the arrows sit over its sides.
void BuildPhoto(GameObject& frame, Controls& controls) {
  Labels::CreateFill(frame, "Face", theme::kPine).SetRaycastTarget(false);
  frame.AddComponent<platform::RectMask2D>();
  frame.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  frame.AddComponent<Button>().onClick.AddListener([&controls] { controls.enableZoom(); });
  GameObject& pages = GameObject::CreateUI("Pages", &frame);
  PagedScroll::Create(frame, pages);
  controls.photoPager = &frame.AddComponent<widgets::DragSnapper>();
  controls.photoPages = &pages;
  controls.photo = &controls.AddPhotoPage();
  controls.arrowLeft = &Arrow(frame, "ArrowLeft", ArrowDirection::Previous, {0, 0.5f}, {theme::kGap, 0},
                              [&controls] { controls.changePhoto(-1); });
  controls.arrowRight = &Arrow(frame, "ArrowRight", ArrowDirection::Next, {1, 0.5f}, {-theme::kGap, 0},
                               [&controls] { controls.changePhoto(1); });
  // The page line at the frame's foot, on a dark band so that it reads over any photo.
  platform::Image& band = Labels::CreateFill(frame, "PhotoPage", platform::Color::Rgb(0x000000, 0.6f));
  band.SetRaycastTarget(false);
  Layout::Place(band.gameObject(), {0.5f, 0}, {0, theme::kGap}, {kPageLineWidth, kPageLineHeight});
  controls.photoPage = &Label(band.gameObject(), "Page", theme::kSmallSize);
  controls.photoPageDisplay = &band.gameObject();
  band.gameObject().SetActive(false);
}

// The season icons in a row: each a picture (the icon's own raw image) with its text under it.
void BuildSeasons(GameObject& row, float width, Controls& controls) {
  const float slot = width / ObjectScene::seasonIconCount;
  for (int i = 0; i < ObjectScene::seasonIconCount; ++i) {
    GameObject& season = GameObject::CreateUI("Season" + std::to_string(i), &row);
    Layout::Place(season, {0, 1}, {slot * float(i) + (slot - kSeasonIconSize) / 2, 0},
                  {kSeasonIconSize, kSeasonIconSize});
    auto& picture = season.AddComponent<platform::RawImage>();
    picture.SetRaycastTarget(false);
    auto& icon = season.AddComponent<SeasonIcon>();
    icon.image = &picture;
    Text& description = Label(season, "Description", theme::kSmallSize - 10);
    description.alignV = platform::TextAlignV::Top;
    const float below = kSeasonsHeight - kSeasonIconSize - 6;
    Layout::Place(description.gameObject(), {0.5f, 0}, {0, -below - 6}, {slot - 10, below});
    icon.descriptionLabel = &description;
    controls.seasonIcons.push_back(&season);
  }
}

// The description scrolls when it is longer than its band.
void BuildDescription(GameObject& area, Controls& controls) {
  ScrollingText description =
      ScrollingText::Create(area, theme::kSmallSize, theme::kParchment, theme::kForest);
  controls.objectDescription = description.text;
  controls.descriptionTransform = description.content;
  controls.descriptionScroll = description.scroll;
}

// The distance display (heading, distance, notice) and the reached display that replaces it; a tap
// on it while the object is out of reach shows the too-far pop-up.
void BuildDistance(GameObject& block, Controls& controls, FoundButtonEnabler& enabler) {
  block.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  block.AddComponent<Button>().onClick.AddListener([&enabler] { enabler.TooFarTapped(); });
  const float right = kDistanceHeight + theme::kGap;  // the bird icon's place
  auto band = [right](Text& label, float top, float height) {
    auto* rt = label.rectTransform();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({0, -top});
    rt->SetSizeDelta({-right, height});
  };
  Text& heading = LocalisedLabel(block, "TitleDistance", {"Iki objekto liko", "Distance to the object"},
                                 theme::kSmallSize);
  band(heading, 0, 44);
  Text& distance = Label(block, "Distance", theme::kTitleSize);
  distance.fontStyle = platform::FontStyle::Bold;
  band(distance, 44, 86);
  Text& notice = LocalisedLabel(
      block, "Disclaimer",
      {"Priėję objektą galėsite nuskenuoti jo QR kodą", "Come to the object to scan its QR code"},
      theme::kSmallSize - 8);
  band(notice, 130, 40);
  Text& reached = LocalisedLabel(block, "Reached", {"Objektas pasiektas!", "You have reached the object!"},
                                 theme::kSubtitleSize);
  band(reached, 0, kDistanceHeight);
  reached.gameObject().SetActive(false);
  Text& visited = LocalisedLabel(block, "Visited", {"Aplankyta", "Visited"}, theme::kSmallSize);
  visited.fontStyle = platform::FontStyle::Bold;
  band(visited, kDistanceHeight - 44, 44);
  visited.gameObject().SetActive(false);
  controls.visited = &visited.gameObject();

  controls.titleDistance = &heading.gameObject();
  controls.distance = &distance.gameObject();
  controls.distanceLeft = &distance;
  controls.disclaimer = &notice.gameObject();
  controls.reached = &reached.gameObject();
}

// The bird icon beside the distance, at its native size scaled into the slot; shown once visited.
void BuildBirdIcon(GameObject& block, Controls& controls) {
  ImageSlot slot = ImageSlot::Create(block, "BirdSlot", {kDistanceHeight, kDistanceHeight});
  Layout::Place(*slot.slot, {1, 0.5f}, {0, 0}, {kDistanceHeight, kDistanceHeight});
  slot.image->gameObject().SetName("BirdIcon");
  slot.image->SetColor(platform::Color::White());
  slot.image->gameObject().SetActive(false);
  controls.birdIcon = slot.image;
}

FoundButtonEnabler& BuildButtons(GameObject& row, float width, Controls& controls) {
  Button& found = Buttons::Create(row, "FoundButton", {"Skenuoti QR kodą", "Scan the QR code"},
                                  [&controls] { controls.HandleFoudButtonClick(); });
  found.interactable = false;
  auto& enabler = found.gameObject().AddComponent<FoundButtonEnabler>();
  enabler.controls = &controls;
  enabler.startButton = &found;
  controls.startButton = &found;

  Button& directions = Buttons::Create(
      row, "DirectionsButton", {"Kelias iki objekto", "Directions"},
      [&controls] { controls.OpenGoogleMaps(); }, ButtonStyle::Secondary);
  Buttons::PlaceRow({&found, &directions}, width, theme::kButtonHeight, 0);
  return enabler;
}

// The zoomed frame: the reference's on a phone, larger where the screen has the room (the arrows and
// the close button keep theirs), always of the photo frame's aspect.
Vector2 ZoomedFrame() {
  const Vector2 canvas = Layout::CanvasSize();
  const float aspect = ObjectScene::zoomedFrameWidth / ObjectScene::zoomedFrameHeight;
  const float room = canvas.y - 2 * (theme::kMargin + theme::kCornerButtonSize + theme::kGap);
  const float width = std::max(ObjectScene::zoomedFrameWidth, std::min(canvas.x, room * aspect));
  return {width, width / aspect};
}

// The zoomed view over the whole screen, with its own arrows under the photo.
void BuildZoomedView(GameObject& canvas, Controls& controls) {
  Overlay zoomed = Overlay::Create(canvas, "ZoomedPhotoDisplay", platform::Color::Black(),
                                   [&controls] { controls.disableZoom(); });
  const Vector2 frame = ZoomedFrame();
  ImageSlot slot = ImageSlot::Create(*zoomed.root, "Frame", frame);
  slot.slot->AddComponent<platform::RectMask2D>();
  slot.slot->transform().SetSiblingIndex(0);  // under the close button
  slot.image->gameObject().SetName("ZoomedPhoto");
  controls.zoomedPhoto = slot.image;
  const float arrow = Buttons::kArrowSize;
  const float below = -(frame.y / 2 + theme::kGap + arrow / 2);
  controls.zoomLeftArrow = &Arrow(*zoomed.root, "ZoomLeftArrow", ArrowDirection::Previous, {0.5f, 0.5f},
                                  {-arrow, below}, [&controls] { controls.changePhoto(-1); });
  controls.zoomRightArrow = &Arrow(*zoomed.root, "ZoomRightArrow", ArrowDirection::Next, {0.5f, 0.5f},
                                   {arrow, below}, [&controls] { controls.changePhoto(1); });
  controls.zoomedPhotoDisplay = zoomed.root;
}

// The too-far pop-up: a title and the message the screen sets, closed by its button or the back key.
void BuildTooFarPopup(GameObject& canvas, Controls& controls) {
  ModalPopup popup =
      ModalPopup::CreateTitled(canvas, "Error", {"Per toli", "Too far"}, PopupText::SetByScreen());
  auto& error = popup.root->AddComponent<widgets::ErrorMessageControls>();
  error.errorTitle = popup.title;
  error.errorMessage = popup.message;
  popup.AddClosingButton("OkButton", {"Gerai", "OK"}, [&error] { error.Close(); });
  popup.root->SetActive(false);
  controls.error = popup.root;
}

}  // namespace

void ObjectScene::Build(const std::string& mapServiceAddress) {
  auto& location = GameObject::Create("LocationManager").AddComponent<state::LocationManager>();
  ScreenFrame frame = ScreenFrame::Create({.columns = 2});  // the title is the object's name
  auto& controls = frame.AddControls<Controls>();
  frame.OnBack([&controls] { controls.OpenObjectsScreen(); });
  frame.OnLanguageSwitched([&controls] { controls.SwitchLanguage(); });
  controls.objectNameLabel = frame.title;
  controls.lithuanianButton = frame.language.lithuanianButton;
  controls.englishButton = frame.language.englishButton;
  controls.locationManager = &location;
  controls.locationRadius = locationRadius;
  controls.mapServiceAddress = mapServiceAddress;

  // Two columns where they fit (the photo and seasons beside the text and the visit), else one.
  const bool two = Layout::Fits(2);
  const float width = two ? (frame.contentWidth() - theme::kMargin) / 2 : frame.contentWidth();
  const float offset = two ? (width + theme::kMargin) / 2 : 0;
  const float top = frame.contentArea.top - theme::kGap, bottom = frame.contentArea.bottom;
  Column left(*frame.panel, -offset, width, top, bottom);
  Column right = two ? Column(*frame.panel, offset, width, top, bottom) : left;
  Column& visit = two ? right : left;
  const Vector2 photo = two ? Vector2{width, width * photoFrameHeight / photoFrameWidth}
                            : Vector2{photoFrameWidth, photoFrameHeight};
  BuildPhoto(left.Top("PhotoFrame", photo.y, photo.x), controls);
  BuildSeasons(left.Top("Seasons", kSeasonsHeight, width, 16), width, controls);
  FoundButtonEnabler& enabler =
      BuildButtons(visit.Bottom("Buttons", theme::kButtonHeight, 16), width, controls);
  GameObject& distance = visit.Bottom("DistanceBlock", kDistanceHeight);
  // The player works by itself from the selected object; the screen hands it nothing.
  AudioPlayerBuilder::Build(visit.Bottom("Audio", AudioPlayerBuilder::kHeight));
  BuildDescription(visit.Rest("Description"), controls);
  BuildDistance(distance, controls, enabler);
  BuildBirdIcon(distance, controls);

  BuildZoomedView(*frame.canvas, controls);
  BuildTooFarPopup(*frame.canvas, controls);
  frame.canvas->AddComponent<PhotoArrivals>().controls = &controls;
}

}  // namespace glendrow::screens
