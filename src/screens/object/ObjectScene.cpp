#include "screens/object/ObjectScene.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Theme.h"
#include "screens/common/UiFactory.h"
#include "screens/object/AudioPlayerBuilder.h"
#include "screens/object/FoundButtonEnabler.h"
#include "screens/object/ObjectScreenControls.h"
#include "screens/object/PhotoArrivals.h"
#include "screens/object/SeasonIcon.h"
#include "state/LocationManager.h"
#include "widgets/ErrorMessageControls.h"

namespace glendrow::screens {
namespace {

using platform::Button;
using platform::GameObject;
using platform::Text;
using platform::Vector2;
using Controls = ObjectScreenControls;

constexpr float kScreenWidth = 1080;
constexpr float kWidth = kScreenWidth - 2 * theme::kMargin;
// Tops of the bands, from the top of the screen.
constexpr float kTitleTop = theme::kMargin + theme::kCornerButtonSize + 10;
constexpr float kTitleHeight = 2 * theme::kSubtitleSize + 6;
constexpr float kPhotoTop = kTitleTop + kTitleHeight + 10;
constexpr float kSeasonsTop = kPhotoTop + ObjectScene::photoFrameHeight + 16;
constexpr float kSeasonIconSize = 80;
constexpr float kSeasonsHeight = 200;
constexpr float kDescriptionTop = kSeasonsTop + kSeasonsHeight + 10;
constexpr float kDescriptionHeight = 170;
// The audio guide's row sits between the description and the distance.
constexpr float kAudioTop = kDescriptionTop + kDescriptionHeight + 10;
constexpr float kAudioHeight = AudioPlayerBuilder::kHeight;
constexpr float kDistanceTop = kAudioTop + kAudioHeight + 10;
constexpr float kDistanceHeight = 140;
constexpr float kButtonsTop = kDistanceTop + kDistanceHeight + 20;
constexpr float kArrowSize = 120;

// A band across the panel, `top` below its top edge.
GameObject& Band(GameObject& parent, const std::string& name, float top, float height, float width = kWidth) {
  GameObject& band = GameObject::CreateUI(name, &parent);
  UiFactory::Place(band, {0.5f, 1}, {0, -top}, {width, height});
  return band;
}

Text& Label(GameObject& parent, const std::string& name, float size, platform::Color color) {
  Text& label = UiFactory::CreateLabel(parent, name, "", size, color);
  label.alignH = platform::TextAlignH::Center;
  label.alignV = platform::TextAlignV::Middle;
  label.SetRaycastTarget(false);
  return label;
}

Text& LocalisedLabel(GameObject& parent, const std::string& name, const char* lt, const char* en,
                     float size) {
  Text& label = UiFactory::CreateLocalisedLabel(parent, name, lt, en, size, theme::kParchment);
  label.alignH = platform::TextAlignH::Center;
  label.alignV = platform::TextAlignV::Middle;
  label.SetRaycastTarget(false);
  return label;
}

// A round-cornerless square arrow button at `anchor` of the parent, hidden until the screen shows it.
GameObject& Arrow(GameObject& parent, const std::string& name, const char* glyph, Vector2 anchor,
                  Vector2 position, std::function<void()> onClick) {
  Button& arrow = UiFactory::CreateButton(parent, name, glyph, glyph, std::move(onClick),
                                          UiFactory::ButtonStyle::Secondary);
  UiFactory::Place(arrow.gameObject(), anchor, position, {kArrowSize, kArrowSize});
  arrow.gameObject().SetActive(false);
  return arrow.gameObject();
}

// A picture slot: the picture is centred in it and sized by the screen's fit.
platform::RawImage& Picture(GameObject& frame, const std::string& name) {
  GameObject& picture = GameObject::CreateUI(name, &frame);
  UiFactory::Place(picture, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return picture.AddComponent<platform::RawImage>();
}

void BuildPhoto(GameObject& panel, Controls& controls) {
  GameObject& frame =
      Band(panel, "PhotoFrame", kPhotoTop, ObjectScene::photoFrameHeight, ObjectScene::photoFrameWidth);
  frame.AddComponent<platform::Image>().SetColor(theme::kPine);
  frame.AddComponent<platform::RectMask2D>();
  auto& zoom = frame.AddComponent<Button>();
  zoom.onClick.AddListener([&controls] { controls.enableZoom(); });
  controls.photo = &Picture(frame, "Photo");
  controls.photo->SetRaycastTarget(false);
  const float inset = theme::kGap;
  controls.arrowLeft =
      &Arrow(frame, "ArrowLeft", "\u2039", {0, 0.5f}, {inset, 0}, [&controls] { controls.changePhoto(-1); });
  controls.arrowRight =
      &Arrow(frame, "ArrowRight", "\u203A", {1, 0.5f}, {-inset, 0}, [&controls] { controls.changePhoto(1); });
}

void BuildSeasons(GameObject& panel, Controls& controls) {
  GameObject& row = Band(panel, "Seasons", kSeasonsTop, kSeasonsHeight);
  const float slot = kWidth / ObjectScene::seasonIconCount;
  for (int i = 0; i < ObjectScene::seasonIconCount; ++i) {
    GameObject& season = GameObject::CreateUI("Season" + std::to_string(i), &row);
    UiFactory::Place(season, {0, 1}, {slot * float(i) + (slot - kSeasonIconSize) / 2, 0},
                     {kSeasonIconSize, kSeasonIconSize});
    auto& picture = season.AddComponent<platform::RawImage>();
    picture.SetRaycastTarget(false);
    auto& icon = season.AddComponent<SeasonIcon>();
    icon.image = &picture;
    Text& description = Label(season, "Description", theme::kSmallSize - 10, theme::kParchment);
    description.alignV = platform::TextAlignV::Top;
    const float below = kSeasonsHeight - kSeasonIconSize - 6;
    UiFactory::Place(description.gameObject(), {0.5f, 0}, {0, -below - 6}, {slot - 10, below});
    icon.descriptionLabel = &description;
    controls.seasonIcons.push_back(&season);
  }
}

void BuildDescription(GameObject& panel, Controls& controls) {
  GameObject& area = Band(panel, "Description", kDescriptionTop, kDescriptionHeight);
  area.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  GameObject& viewport = GameObject::CreateUI("Viewport", &area);
  viewport.rectTransform()->Stretch();
  viewport.AddComponent<platform::RectMask2D>();
  Text& text = UiFactory::CreateLabel(viewport, "Text", "", theme::kSmallSize, theme::kParchment);
  auto* content = text.rectTransform();
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  text.SetRaycastTarget(false);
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
// while the object is out of reach shows the too-far pop-up.
void BuildDistance(GameObject& panel, Controls& controls, FoundButtonEnabler& enabler) {
  const float iconSlot = kDistanceHeight;
  GameObject& block =
      Band(panel, "DistanceBlock", kDistanceTop, kDistanceHeight, kWidth - iconSlot - theme::kGap);
  block.rectTransform()->SetAnchoredPosition({-(iconSlot + theme::kGap) / 2, -kDistanceTop});
  block.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  block.AddComponent<Button>().onClick.AddListener([&enabler] { enabler.TooFarTapped(); });

  Text& heading =
      LocalisedLabel(block, "TitleDistance", "Iki objekto liko", "Distance to the object", theme::kSmallSize);
  UiFactory::Place(heading.gameObject(), {0.5f, 1}, {0, 0}, {kWidth - iconSlot, 40});
  Text& distance = Label(block, "Distance", theme::kTitleSize, theme::kParchment);
  distance.fontStyle = platform::FontStyle::Bold;
  UiFactory::Place(distance.gameObject(), {0.5f, 0.5f}, {0, 5}, {kWidth - iconSlot, 70});
  Text& notice = LocalisedLabel(block, "Disclaimer", "Priėję objektą galėsite nuskenuoti jo QR kodą",
                                "Come to the object to scan its QR code", theme::kSmallSize - 8);
  UiFactory::Place(notice.gameObject(), {0.5f, 0}, {0, 0}, {kWidth - iconSlot, 36});
  Text& reached = LocalisedLabel(block, "Reached", "Objektas pasiektas!", "You have reached the object!",
                                 theme::kSubtitleSize);
  reached.gameObject().SetActive(false);

  GameObject& slot = Band(panel, "BirdSlot", kDistanceTop, iconSlot, iconSlot);
  slot.rectTransform()->SetAnchoredPosition({(kWidth - iconSlot) / 2, -kDistanceTop});
  GameObject& bird = GameObject::CreateUI("BirdIcon", &slot);
  bird.AddComponent<platform::RawImage>().SetRaycastTarget(false);
  bird.SetActive(false);

  controls.titleDistance = &heading.gameObject();
  controls.distance = &distance.gameObject();
  controls.distanceLeft = &distance;
  controls.disclaimer = &notice.gameObject();
  controls.reached = &reached.gameObject();
  controls.birdIcon = bird.GetComponent<platform::RawImage>();
}

FoundButtonEnabler& BuildButtons(GameObject& panel, Controls& controls) {
  GameObject& row = Band(panel, "Buttons", kButtonsTop, theme::kButtonHeight);
  const float width = (kWidth - theme::kGap) / 2;
  Button& found = UiFactory::CreateButton(row, "FoundButton", "Skenuoti QR kodą", "Scan the QR code",
                                          [&controls] { controls.HandleFoudButtonClick(); });
  UiFactory::Place(found.gameObject(), {0, 0.5f}, {0, 0}, {width, theme::kButtonHeight});
  found.interactable = false;
  auto& enabler = found.gameObject().AddComponent<FoundButtonEnabler>();
  enabler.controls = &controls;
  enabler.startButton = &found;
  controls.startButton = &found;

  Button& directions = UiFactory::CreateButton(
      row, "DirectionsButton", "Kelias iki objekto", "Directions", [&controls] { controls.OpenGoogleMaps(); },
      UiFactory::ButtonStyle::Secondary);
  UiFactory::Place(directions.gameObject(), {1, 0.5f}, {0, 0}, {width, theme::kButtonHeight});
  return enabler;
}

// The zoomed view: the photo over the whole screen, with its own arrows and a close button.
void BuildZoomedView(GameObject& canvas, Controls& controls) {
  GameObject& display = GameObject::CreateUI("ZoomedPhotoDisplay", &canvas);
  display.rectTransform()->Stretch();
  display.AddComponent<platform::Image>().SetColor(platform::Color::Black());
  GameObject& frame = GameObject::CreateUI("Frame", &display);
  UiFactory::Place(frame, {0.5f, 0.5f}, {0, 0},
                   {ObjectScene::zoomedFrameWidth, ObjectScene::zoomedFrameHeight});
  frame.AddComponent<platform::RectMask2D>();
  controls.zoomedPhoto = &Picture(frame, "ZoomedPhoto");
  const float below = -(ObjectScene::zoomedFrameHeight / 2 + theme::kGap + kArrowSize / 2);
  controls.zoomLeftArrow = &Arrow(display, "ZoomLeftArrow", "\u2039", {0.5f, 0.5f}, {-kArrowSize, below},
                                  [&controls] { controls.changePhoto(-1); });
  controls.zoomRightArrow = &Arrow(display, "ZoomRightArrow", "\u203A", {0.5f, 0.5f}, {kArrowSize, below},
                                   [&controls] { controls.changePhoto(1); });
  Button& close = UiFactory::CreateButton(
      display, "CloseButton", "\u2715", "\u2715", [&controls] { controls.disableZoom(); },
      UiFactory::ButtonStyle::Plain);
  UiFactory::Place(close.gameObject(), {1, 1}, {-theme::kMargin, -theme::kMargin},
                   {theme::kCornerButtonSize, theme::kCornerButtonSize});
  display.SetActive(false);
  controls.zoomedPhotoDisplay = &display;
}

void BuildTooFarPopup(GameObject& canvas, Controls& controls) {
  ModalPopup popup = UiFactory::CreateModalPopup(canvas, "Error");
  Text& title = UiFactory::CreateLocalisedLabel(*popup.card, "Title", "Per toli", "Too far",
                                                theme::kSubtitleSize, theme::kInk);
  title.alignH = platform::TextAlignH::Center;
  title.fontStyle = platform::FontStyle::Bold;
  title.transform().SetAsFirstSibling();
  auto& error = popup.root->AddComponent<widgets::ErrorMessageControls>();
  error.errorTitle = &title;
  error.errorMessage = popup.message;
  UiFactory::AddButton(popup, "OkButton", "Gerai", "OK", [&error] { error.Close(); });
  popup.root->SetActive(false);
  controls.error = popup.root;
}

}  // namespace

void ObjectScene::Build(const std::string& mapServiceAddress) {
  auto& location = GameObject::Create("LocationManager").AddComponent<state::LocationManager>();
  GameObject& canvas = UiFactory::CreateScreenCanvas();
  UiFactory::CreateBackground(canvas, "Background", theme::kForest);
  GameObject& panel = UiFactory::CreateSlidingPanel(canvas);
  auto& controls = canvas.AddComponent<Controls>();
  controls.locationManager = &location;
  controls.locationRadius = locationRadius;
  controls.mapServiceAddress = mapServiceAddress;

  UiFactory::CreateBackButton(panel, [&controls] { controls.OpenObjectsScreen(); });
  LanguageButtonPair language =
      UiFactory::CreateLanguageButtons(panel, [&controls] { controls.SwitchLanguage(); });
  controls.lithuanianButton = language.lithuanianButton;
  controls.englishButton = language.englishButton;
  Text& title = Label(panel, "Title", theme::kSubtitleSize, theme::kParchment);
  title.fontStyle = platform::FontStyle::Bold;
  UiFactory::Place(title.gameObject(), {0.5f, 1}, {0, -kTitleTop}, {kWidth, kTitleHeight});
  controls.objectNameLabel = &title;

  BuildPhoto(panel, controls);
  BuildSeasons(panel, controls);
  BuildDescription(panel, controls);
  // The player works by itself from the selected object; the screen hands it nothing.
  AudioPlayerBuilder::Build(Band(panel, "Audio", kAudioTop, kAudioHeight));
  FoundButtonEnabler& enabler = BuildButtons(panel, controls);
  BuildDistance(panel, controls, enabler);
  BuildZoomedView(canvas, controls);
  BuildTooFarPopup(canvas, controls);
  canvas.AddComponent<PhotoArrivals>().controls = &controls;
}

}  // namespace glendrow::screens
