#pragma once
// The object screen: the selected object's name and description in the current language, a photo
// carousel with a zoomed view, the season icons (seasons the object lacks dimmed), the bird icon
// once the object is visited, and the remaining distance from the device to the object's reach,
// rewritten every frame. Everything comes from the selection managers at set-up; the screen keeps
// no state across visits.
//
// The screen never decides on its own that the object is reached: the scene calls
// SetButtonInteractible (one-way) and ShowErrorMessage. Back returns to "Objects" with the object
// still selected, which is how the objects screen knows to enter from the left.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/RouteSubCategory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"
#include "platform/services/images/DecodeAhead.h"

namespace glendrow::platform {
class Button;
class GameObject;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace glendrow::platform

namespace glendrow::state {
class LocationManager;
}

namespace glendrow::widgets {
class DragSnapper;
}

namespace glendrow::screens {

class ObjectScreenControls : public platform::Component {
 public:
  using PhotoList = std::vector<std::shared_ptr<platform::Texture>>;

  static constexpr const char* tooFarMessage = "Jūs per toli nuo objekto. Trūksta ";
  static constexpr const char* tooFarMessageEnglish = "You are too far from the object. Still to go: ";
  static constexpr const char* directionsPath = "/maps?saddr=My+Location&daddr=";
  // Said, with the object's coordinates after it, when no map application can be opened.
  static constexpr const char* noMapsLithuanian = "Žemėlapio atverti nepavyko. Objekto koordinatės: ";
  static constexpr const char* noMapsEnglish = "No map application could be opened. The object is at ";
  static constexpr const char* directionsTitleLithuanian = "Kelias iki objekto";
  static constexpr const char* directionsTitleEnglish = "Directions";

  // Scene settings.
  platform::RawImage* birdIcon = nullptr;
  platform::Text* objectNameLabel = nullptr;
  platform::Text* objectDescription = nullptr;
  std::vector<platform::GameObject*> seasonIcons;
  double locationRadius = 0;
  platform::GameObject* error = nullptr;
  state::LocationManager* locationManager = nullptr;
  platform::Text* distanceLeft = nullptr;
  platform::RectTransform* descriptionTransform = nullptr;
  platform::ScrollRect* descriptionScroll = nullptr;
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;
  // The selected object's own list after set-up, so photos that arrive later show up in it.
  const PhotoList* photos = &noPhotos;
  platform::Button* startButton = nullptr;
  platform::GameObject* titleDistance = nullptr;
  platform::GameObject* distance = nullptr;
  platform::GameObject* disclaimer = nullptr;
  platform::GameObject* reached = nullptr;
  // Says that the visitor has been here (beside the bird icon); shown for a visited object, in
  // place of the notice to come near.
  platform::GameObject* visited = nullptr;
  std::int32_t currentPhotoIndex = 0;
  platform::GameObject* arrowLeft = nullptr;
  platform::GameObject* arrowRight = nullptr;
  // "2 / 3" over the carousel, on a band of its own; hidden for one photo or none.
  platform::GameObject* photoPageDisplay = nullptr;
  platform::Text* photoPage = nullptr;
  // Shows the current photo; with a pager, the current page's raw image.
  platform::RawImage* photo = nullptr;
  platform::RawImage* zoomedPhoto = nullptr;
  platform::GameObject* zoomedPhotoDisplay = nullptr;
  platform::GameObject* zoomLeftArrow = nullptr;
  platform::GameObject* zoomRightArrow = nullptr;
  // The photo frame's pager, one page per photo, and the object holding the pages; the first page
  // (whose raw image is `photo` at first) is made with the scene. Without them the frame shows the
  // current photo alone.
  widgets::DragSnapper* photoPager = nullptr;
  platform::GameObject* photoPages = nullptr;
  // The web map service for directions, without a trailing "/".
  std::string mapServiceAddress;

  void Start() override;
  void Update() override;

  void OpenObjectsScreen();
  void OpenMiniGameScreen();
  void OpenBirdFoundScreen();
  void HandleFoudButtonClick();
  void SetButtonInteractible();
  void ShowErrorMessage();
  void SetIconData();
  void SetAlphaOfSeasonIcons();
  void setData();
  void changePhoto(std::int32_t indexChange);
  void setPhoto(const std::shared_ptr<platform::Texture>& newPhoto);
  // A new, empty page at the end of the pager's strip, the size of the pager; its raw image.
  platform::RawImage& AddPhotoPage();
  // A page for each photo that has none yet, each showing its photo, and the pager told.
  void AddPhotoPages();
  void enableZoom();
  void disableZoom();
  // The carousel's page line for the photo shown.
  void ShowPhotoPage();
  void OpenGoogleMaps();
  void OpenAppleMaps();
  void OpenLocationService();
  // The device's distance to the object minus the reach radius, in metres (negative inside it);
  // nothing without a selected object.
  std::optional<double> MissingDistanceInMeters() const;
  // RemainingDistance's text, as every list and banner shows it; empty without a selected object.
  std::string CalculateMisssingDistance() const;
  void SwitchLanguage();
  void ToggleLanguageButtons();
  void ApplyLanguage(const std::string& language);
  void ResetScroll();

 private:
  // Whether the scene set every field; the screen stays as built when not.
  bool Wired() const;
  // The raw image of the page at `index`, if there is one.
  platform::RawImage* PageImage(std::int32_t index) const;
  // A swipe that settled on another page makes that photo the current one.
  void FollowPager();

  // The current photo and those within two swipes of it either way (the arrows wrap), nearest first.
  PhotoList PhotosNear(std::int32_t index) const;
  // What the decode-ahead worker is to make: the icons in view (small, so first), then PhotosNear.
  PhotoList Wanted(std::int32_t index) const;

  static inline const PhotoList noPhotos;
  // Keeps the record, and with it `photos`, alive while the screen is up.
  std::shared_ptr<content::RouteSubCategory> object_;
  // Photos and icons are decoded off the main thread, the icons and the current photo first and
  // those a swipe brings in next; a page shows its placeholder until its photo has landed.
  platform::DecodeAhead decodeAhead_;
};

}  // namespace glendrow::screens
