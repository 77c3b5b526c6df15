#include "screens/object/ObjectScene.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/Labels.h"
#include "screens/common/ModalPopup.h"
#include "screens/common/PagedScroll.h"
#include "screens/common/ScreenFrame.h"
#include "screens/object/AudioPlayerBuilder.h"
#include "screens/object/FoundButtonEnabler.h"
#include "screens/object/ObjectScreenControls.h"
#include "screens/object/PhotoArrivals.h"
#include "screens/object/SeasonIcon.h"
#include "state/LocationManager.h"
#include "widgets/BackKey.h"
#include "widgets/DragSnapper.h"
#include "widgets/ErrorMessageControls.h"

namespace glendrow::screens {
namespace {

using platform::Button;
using platform::GameObject;
using platform::Text;
using platform::Vector2;
using Controls = ObjectScreenControls;

constexpr float kWidth = theme::kCanvasSize.x - 2 * theme::kMargin;
constexpr float kSeasonIconSize = 80;
constexpr float kSeasonsHeight = 190;
constexpr float kDescriptionHeight = 140;
constexpr float kDistanceHeight = 160;
constexpr float kArrowSize = 120;
constexpr float kPageLineWidth = 200;
constexpr float kPageLineHeight = 64;

// Stacks bands down the content area of the frame, each `gap` below the one before.
class Column {
 public:
  Column(GameObject& panel, float top) : panel_(panel), top_(top) {}
  GameObject& Band(const std::string& name, float height, float width = kWidth, float gap = 12) {
    GameObject& band = GameObject::CreateUI(name, &panel_);
    Layout::Place(band, {0.5f, 1}, {0, -(top_ + gap)}, {width, height});
    top_ += gap + height;
    return band;
  }

 private:
  GameObject& panel_;
  float top_;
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
GameObject& Arrow(GameObject& parent, const std::string& name, const char* glyph, Vector2 anchor,
                  Vector2 position, Buttons::Callback onClick) {
  Button& arrow =
      Buttons::Create(parent, name, Caption::Same(glyph), std::move(onClick), ButtonStyle::Secondary);
  Layout::Place(arrow.gameObject(), anchor, position, {kArrowSize, kArrowSize});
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
  controls.arrowLeft = &Arrow(frame, "ArrowLeft", "\u2039", {0, 0.5f}, {theme::kGap, 0},
                              [&controls] { controls.changePhoto(-1); });
  controls.arrowRight = &Arrow(frame, "ArrowRight", "\u203A", {1, 0.5f}, {-theme::kGap, 0},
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
void BuildSeasons(GameObject& row, Controls& controls) {
  const float slot = kWidth / ObjectScene::seasonIconCount;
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

// The description in a vertical scroll view; the text is the content and grows with its lines.
void BuildDescription(GameObject& area, Controls& controls) {
  area.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  GameObject& viewport = GameObject::CreateUI("Viewport", &area);
  Layout::Stretch(viewport);
  viewport.AddComponent<platform::RectMask2D>();
  Text& text = Labels::Create(viewport, "Text", "", theme::kSmallSize, theme::kParchment);
  text.SetRaycastTarget(false);
  auto* content = text.rectTransform();
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  text.gameObject().AddComponent<platform::ContentSizeFitter>().verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = area.AddComponent<platform::ScrollRect>();
  scroll.content = content;
  scroll.viewport = viewport.rectTransform();
  scroll.horizontal = false;
  controls.objectDescription = &text;
  controls.descriptionTransform = content;
  controls.descriptionScroll = &scroll;
}

// The distance display (heading, distance, notice) and the reached display that replaces it; a tap
// on it while the object is out of reach shows the too-far pop-up.
void BuildDistance(GameObject& block, Controls& controls, FoundButtonEnabler& enabler) {
  block.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  block.AddComponent<Button>().onClick.AddListener([&enabler] { enabler.TooFarTapped(); });
  const float width = kWidth - kDistanceHeight - theme::kGap;
  Text& heading = LocalisedLabel(block, "TitleDistance", {"Iki objekto liko", "Distance to the object"},
                                 theme::kSmallSize);
  Layout::Place(heading.gameObject(), {0, 1}, {0, 0}, {width, 40});
  Text& distance = Label(block, "Distance", theme::kTitleSize);
  distance.fontStyle = platform::FontStyle::Bold;
  Layout::Place(distance.gameObject(), {0, 0.5f}, {0, 2}, {width, 66});
  Text& notice = LocalisedLabel(
      block, "Disclaimer",
      {"Priėję objektą galėsite nuskenuoti jo QR kodą", "Come to the object to scan its QR code"},
      theme::kSmallSize - 8);
  Layout::Place(notice.gameObject(), {0, 0}, {0, 0}, {width, 34});
  Text& reached = LocalisedLabel(block, "Reached", {"Objektas pasiektas!", "You have reached the object!"},
                                 theme::kSubtitleSize);
  Layout::Place(reached.gameObject(), {0, 0.5f}, {0, 0}, {width, kDistanceHeight});
  reached.gameObject().SetActive(false);
  Text& visited = LocalisedLabel(block, "Visited", {"Aplankyta", "Visited"}, theme::kSmallSize);
  visited.fontStyle = platform::FontStyle::Bold;
  Layout::Place(visited.gameObject(), {0, 0}, {0, 0}, {width, 40});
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

FoundButtonEnabler& BuildButtons(GameObject& row, Controls& controls) {
  const float width = (kWidth - theme::kGap) / 2;
  Button& found = Buttons::Create(row, "FoundButton", {"Skenuoti QR kodą", "Scan the QR code"},
                                  [&controls] { controls.HandleFoudButtonClick(); });
  Layout::Place(found.gameObject(), {0, 0.5f}, {0, 0}, {width, theme::kButtonHeight});
  found.interactable = false;
  auto& enabler = found.gameObject().AddComponent<FoundButtonEnabler>();
  enabler.controls = &controls;
  enabler.startButton = &found;
  controls.startButton = &found;

  Button& directions = Buttons::Create(
      row, "DirectionsButton", {"Kelias iki objekto", "Directions"},
      [&controls] { controls.OpenGoogleMaps(); }, ButtonStyle::Secondary);
  Layout::Place(directions.gameObject(), {1, 0.5f}, {0, 0}, {width, theme::kButtonHeight});
  return enabler;
}

// The zoomed view over the whole screen, with its own arrows and a close button that also answers
// the back key while the view is open.
void BuildZoomedView(GameObject& canvas, Controls& controls) {
  GameObject& display = GameObject::CreateUI("ZoomedPhotoDisplay", &canvas);
  Layout::Stretch(display);
  display.AddComponent<platform::Image>().SetColor(platform::Color::Black());
  ImageSlot slot =
      ImageSlot::Create(display, "Frame", {ObjectScene::zoomedFrameWidth, ObjectScene::zoomedFrameHeight});
  slot.slot->AddComponent<platform::RectMask2D>();
  slot.image->gameObject().SetName("ZoomedPhoto");
  controls.zoomedPhoto = slot.image;
  const float below = -(ObjectScene::zoomedFrameHeight / 2 + theme::kGap + kArrowSize / 2);
  controls.zoomLeftArrow = &Arrow(display, "ZoomLeftArrow", "\u2039", {0.5f, 0.5f}, {-kArrowSize, below},
                                  [&controls] { controls.changePhoto(-1); });
  controls.zoomRightArrow = &Arrow(display, "ZoomRightArrow", "\u203A", {0.5f, 0.5f}, {kArrowSize, below},
                                   [&controls] { controls.changePhoto(1); });
  Button& close = Buttons::Create(
      display, "CloseButton", Caption::Same("\u2715"), [&controls] { controls.disableZoom(); },
      ButtonStyle::Plain);
  Layout::Place(close.gameObject(), {1, 1}, {-theme::kMargin, -theme::kMargin},
                {theme::kCornerButtonSize, theme::kCornerButtonSize});
  close.gameObject().AddComponent<widgets::BackKey>(close);
  display.SetActive(false);
  controls.zoomedPhotoDisplay = &display;
}

// The too-far pop-up: a title and the message the screen sets, closed by its button or the back key.
void BuildTooFarPopup(GameObject& canvas, Controls& controls) {
  ModalPopup popup = ModalPopup::Create(canvas, "Error", PopupText::SetByScreen());
  Text& title = Labels::CreateLocalised(*popup.card, "Title", {"Per toli", "Too far"}, theme::kSubtitleSize,
                                        theme::kInk);
  title.alignH = platform::TextAlignH::Center;
  title.fontStyle = platform::FontStyle::Bold;
  title.transform().SetAsFirstSibling();
  auto& error = popup.root->AddComponent<widgets::ErrorMessageControls>();
  error.errorTitle = &title;
  error.errorMessage = popup.message;
  popup.AddClosingButton("OkButton", {"Gerai", "OK"}, [&error] { error.Close(); });
  popup.root->SetActive(false);
  controls.error = popup.root;
}

}  // namespace

void ObjectScene::Build(const std::string& mapServiceAddress) {
  auto& location = GameObject::Create("LocationManager").AddComponent<state::LocationManager>();
  ScreenFrame frame = ScreenFrame::Create();  // the title is the object's name
  auto& controls = frame.AddControls<Controls>();
  frame.OnBack([&controls] { controls.OpenObjectsScreen(); });
  frame.OnLanguageSwitched([&controls] { controls.SwitchLanguage(); });
  controls.objectNameLabel = frame.title;
  controls.lithuanianButton = frame.language.lithuanianButton;
  controls.englishButton = frame.language.englishButton;
  controls.locationManager = &location;
  controls.locationRadius = locationRadius;
  controls.mapServiceAddress = mapServiceAddress;

  Column column(*frame.panel, frame.contentArea.top - theme::kGap);
  BuildPhoto(column.Band("PhotoFrame", photoFrameHeight, photoFrameWidth), controls);
  BuildSeasons(column.Band("Seasons", kSeasonsHeight, kWidth, 16), controls);
  BuildDescription(column.Band("Description", kDescriptionHeight), controls);
  // The player works by itself from the selected object; the screen hands it nothing.
  AudioPlayerBuilder::Build(column.Band("Audio", AudioPlayerBuilder::kHeight));
  GameObject& distance = column.Band("DistanceBlock", kDistanceHeight);
  FoundButtonEnabler& enabler =
      BuildButtons(column.Band("Buttons", theme::kButtonHeight, kWidth, 16), controls);
  BuildDistance(distance, controls, enabler);
  BuildBirdIcon(distance, controls);

  BuildZoomedView(*frame.canvas, controls);
  BuildTooFarPopup(*frame.canvas, controls);
  frame.canvas->AddComponent<PhotoArrivals>().controls = &controls;
}

}  // namespace glendrow::screens
