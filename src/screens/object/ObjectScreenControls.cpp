/*
 * Runs the object screen: Start fills the icons, photos and texts from the selected object, and
 * Update then refreshes the page line and the distance every frame. The current photo changes from
 * two sides, the arrows through changePhoto and a swipe noticed by FollowPager; both set
 * currentPhotoIndex first and then call setPhoto, which also fills the zoomed view. The photo list
 * is read through a pointer into the object, so its count can grow while the screen is open. The
 * pictures likely to be needed next go to decodeAhead_, which is collected every frame.
 */
#include "screens/object/ObjectScreenControls.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/system/UrlOpener.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/MiniGameScenes.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/object/SeasonIcon.h"
#include "state/BirdManager.h"
#include "state/LocationManager.h"
#include "state/RemainingDistance.h"
#include "state/RouteAndObjectManager.h"
#include "widgets/DragSnapper.h"
#include "widgets/ErrorMessageControls.h"
#include "widgets/LanguageButtons.h"
#include "widgets/ScrollFit.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;
using platform::Localisation;
using state::RouteAndObjectManager;

// A null object is skipped, so callers can switch whole groups without testing each one.
void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

SeasonIcon* IconOf(GameObject* object) {
  return object ? object->GetComponent<SeasonIcon>() : nullptr;
}

}  // namespace

void ObjectScreenControls::Start() {
  if (!Wired()) return;
  auto* birds = state::BirdManager::Instance();
  auto* routes = RouteAndObjectManager::Instance();
  object_ = routes ? routes->GetSelectedObject() : nullptr;
  if (birdIcon) {
    // At the icon's native size, scaled to its slot as icons are.
    ImageSlot::Of(*birdIcon).ShowAtNativeSize(birds ? birds->GetSelectedBirdTexture() : nullptr);
    if (routes && routes->GetSelectedObjectStatus()) birdIcon->gameObject().SetActive(true);
  }
  if (routes && routes->GetSelectedObjectStatus()) {
    Show(visited, true);
    Show(disclaimer, false);
  }
  setData();
  // The icons take their season data before SetAlphaOfSeasonIcons compares their seasonId and
  // ApplyLanguage sets their texts.
  SetIconData();
  SetAlphaOfSeasonIcons();
  ApplyLanguage(Localisation::Current());
  ToggleLanguageButtons();
  // Asked for again at the end because setData made its request before SetIconData had run.
  decodeAhead_.Want(Wanted(currentPhotoIndex));  // the icons the screen came up with
}

// The pager and its strip of pages are not demanded here: without them setPhoto keeps drawing into
// the single image in photo. An empty season row or an empty map address counts as missing.
bool ObjectScreenControls::Wired() const {
  return SceneWiring(*this, "ObjectScreenControls")
      .Need("birdIcon", birdIcon)
      .Need("objectNameLabel", objectNameLabel)
      .Need("objectDescription", objectDescription)
      .Need("seasonIcons", !seasonIcons.empty())
      .Need("error", error)
      .Need("locationManager", locationManager)
      .Need("distanceLeft", distanceLeft)
      .Need("descriptionTransform", descriptionTransform)
      .Need("descriptionScroll", descriptionScroll)
      .Need("lithuanianButton", lithuanianButton)
      .Need("englishButton", englishButton)
      .Need("startButton", startButton)
      .Need("titleDistance", titleDistance)
      .Need("distance", distance)
      .Need("disclaimer", disclaimer)
      .Need("reached", reached)
      .Need("visited", visited)
      .Need("photoPageDisplay", photoPageDisplay)
      .Need("photoPage", photoPage)
      .Need("arrowLeft", arrowLeft)
      .Need("arrowRight", arrowRight)
      .Need("photo", photo)
      .Need("zoomedPhoto", zoomedPhoto)
      .Need("zoomedPhotoDisplay", zoomedPhotoDisplay)
      .Need("zoomLeftArrow", zoomLeftArrow)
      .Need("zoomRightArrow", zoomRightArrow)
      .Need("mapServiceAddress", !mapServiceAddress.empty())
      .Complete();
}

void ObjectScreenControls::Update() {
  decodeAhead_.Collect();
  // Runs before ShowPhotoPage, so a swipe changes the photo and its number in the same frame.
  FollowPager();
  ShowPhotoPage();
  if (distanceLeft) distanceLeft->text = CalculateMisssingDistance();
}

void ObjectScreenControls::OpenObjectsScreen() {
  scene::Open(scene::kObjects);
}

void ObjectScreenControls::OpenMiniGameScreen() {
  scene::Open(scene::MiniGameOf(object_ ? object_->enviroment_id : 0));
}

void ObjectScreenControls::OpenBirdFoundScreen() {
  scene::Open(scene::kObjectFound);
}

void ObjectScreenControls::HandleFoudButtonClick() {
  scene::Open(scene::kQrScan);
}

// Nothing here undoes this: once reached, the distance labels stay hidden and the button stays
// usable even if the visitor walks away again.
void ObjectScreenControls::SetButtonInteractible() {
  if (startButton) startButton->interactable = true;
  Show(titleDistance, false);
  Show(distance, false);
  Show(disclaimer, false);
  Show(reached, true);
}

// Only the message is set, since the pop-up brings its own too-far title. The distance in it is
// the one at the moment of the tap and does not follow the visitor while the pop-up is open.
void ObjectScreenControls::ShowErrorMessage() {
  if (!error) return;
  if (auto* popup = error->GetComponent<widgets::ErrorMessageControls>())
    popup->SetErrorMessage(platform::Localisation::ChooseCurrent(tooFarMessage, tooFarMessageEnglish) +
                           CalculateMisssingDistance());
  error->SetActive(true);
}

// Icon i takes season i, and seasons beyond the last icon are ignored. With 3 seasons for 4 icons
// the first three are filled, one error is logged and the fourth is left as it was; missing season
// data counts as 0 seasons.
void ObjectScreenControls::SetIconData() {
  auto* routes = RouteAndObjectManager::Instance();
  const auto seasons = routes && routes->seasonsData ? routes->seasonsData->seasons : nullptr;
  const std::size_t count = seasons ? seasons->size() : 0;
  for (std::size_t i = 0; i < seasonIcons.size(); ++i) {
    if (i >= count) {
      platform::Log::Error("Error - Not enough data about seasons in database");
      return;
    }
    if (SeasonIcon* icon = IconOf(seasonIcons[i])) icon->SetData(*(*seasons)[i]);
  }
}

// An icon is dimmed when its seasonId is not in the selected object's list, so an empty list dims
// the whole row.
void ObjectScreenControls::SetAlphaOfSeasonIcons() {
  auto* routes = RouteAndObjectManager::Instance();
  static const std::vector<std::int32_t> none;
  const auto& objectSeasons = routes ? routes->GetSelectedObjectSeasonalList() : none;
  for (GameObject* object : seasonIcons) {
    SeasonIcon* icon = IconOf(object);
    if (icon && std::find(objectSeasons.begin(), objectSeasons.end(), icon->seasonId) == objectSeasons.end())
      icon->LowerAlpha();
  }
}

void ObjectScreenControls::setData() {
  // Points at the object's own list instead of copying it, so photos added there later are seen.
  // Without an object the pointer keeps its earlier target, which must be a valid list because the
  // code below reads it untested.
  if (object_) photos = &object_->photos;
  // Pages come first: setPhoto looks up the page at currentPhotoIndex to draw into.
  AddPhotoPages();
  if (photos->size() > 1) {
    for (GameObject* arrow : {arrowLeft, arrowRight, zoomLeftArrow, zoomRightArrow}) Show(arrow, true);
  }
  if (!photos->empty()) setPhoto(photos->front());
}

// Steps past either end wrap round: with 5 photos, 4 + 1 gives 5 and becomes 0, while 0 - 1 gives
// -1 and becomes 4. The wrap lands on the end itself, not on a remainder, so it suits steps of
// one.
void ObjectScreenControls::changePhoto(std::int32_t indexChange) {
  const auto count = std::int32_t(photos->size());
  if (count == 0) return;
  currentPhotoIndex += indexChange;
  if (currentPhotoIndex < 0)
    currentPhotoIndex = count - 1;
  else if (currentPhotoIndex >= count)
    currentPhotoIndex = 0;
  // The index already holds the target, so FollowPager has nothing to do once the pager reports
  // that page.
  if (photoPager) photoPager->LerpToPage(currentPhotoIndex);
  setPhoto((*photos)[currentPhotoIndex]);
}

void ObjectScreenControls::FollowPager() {
  if (!photoPager) return;
  const int page = photoPager->currentPage();
  // The strip has a page from the time the scene is built, even with no photos, so a page number
  // is checked against the list before it is used as an index.
  if (page == currentPhotoIndex || page < 0 || page >= std::int32_t(photos->size())) return;
  currentPhotoIndex = page;
  setPhoto((*photos)[currentPhotoIndex]);
}

// Needs photoPager and photoPages set, as the scene builder does before its first call. The child
// count gives the name, "Page0" for the first, and the page takes the size the frame has now.
platform::RawImage& ObjectScreenControls::AddPhotoPage() {
  platform::Transform& strip = photoPages->transform();
  const platform::Rect area = photoPager->rectTransform()->rect();
  ImageSlot page =
      ImageSlot::Create(*photoPages, "Page" + std::to_string(strip.childCount()), {area.width, area.height});
  page.image->gameObject().SetName("Photo");
  return *page.image;
}

void ObjectScreenControls::AddPhotoPages() {
  if (!photoPager || !photoPages) return;
  const int pages = photoPages->transform().childCount();
  // Starts after the existing pages: with the one page from the scene and 3 photos, it adds and
  // fills pages 1 and 2, and setPhoto fills page 0.
  for (int i = pages; i < int(photos->size()); ++i) ImageSlot::Of(AddPhotoPage()).Show((*photos)[i]);
  // The count from before the loop tells whether anything was added; if not, the pager need not
  // recount.
  if (int(photos->size()) <= pages) return;
  photoPager->RecountPages();
  decodeAhead_.Want(Wanted(currentPhotoIndex));  // a photo that came may be next to the one shown
}

platform::RawImage* ObjectScreenControls::PageImage(std::int32_t index) const {
  if (!photoPages || index < 0 || index >= photoPages->transform().childCount()) return nullptr;
  platform::Transform& page = photoPages->transform().GetChild(index);
  // Relies on the picture being the first child of its page, so anything placed in front of it
  // would hide it from this lookup.
  return page.childCount() ? page.GetChild(0).gameObject().GetComponent<platform::RawImage>() : nullptr;
}

// Expects currentPhotoIndex to belong to newPhoto already, since both the page and the wanted
// pictures are found by that index.
void ObjectScreenControls::setPhoto(const std::shared_ptr<platform::Texture>& newPhoto) {
  decodeAhead_.Want(Wanted(currentPhotoIndex));
  // Without a page at this index, photo stays as it was and is drawn into again.
  if (platform::RawImage* page = PageImage(currentPhotoIndex)) photo = page;
  if (!photo || !zoomedPhoto) return;
  // The fit is chosen once, from the photo's frame; the zoomed view follows that choice.
  const FitBy fit = ImageSlot::Of(*photo).Show(newPhoto);
  // Filled even while the zoomed view is hidden, so enableZoom only has to show it.
  ImageSlot::Of(*zoomedPhoto).Show(newPhoto, fit);
}

ObjectScreenControls::PhotoList ObjectScreenControls::PhotosNear(std::int32_t index) const {
  const auto count = std::int32_t(photos->size());
  PhotoList near;
  // The shown photo comes first, then its neighbours, nearest first. A negative remainder is
  // lifted by adding count: with 5 photos at index 0 the order is 0, 1, 4, 2, 3. A short list
  // repeats itself, 2 photos giving 0, 1, 1, 0, 0, and the count test avoids a division by zero.
  for (std::int32_t distance : {0, 1, -1, 2, -2})
    if (count > 0) near.push_back((*photos)[((index + distance) % count + count) % count]);
  return near;
}

ObjectScreenControls::PhotoList ObjectScreenControls::Wanted(std::int32_t index) const {
  PhotoList wanted;
  for (GameObject* season : seasonIcons)
    if (auto* picture = season ? season->GetComponent<platform::RawImage>() : nullptr)
      wanted.push_back(picture->texture);
  // The bird icon counts only while it is active, which Start makes it for a visited object.
  if (birdIcon && birdIcon->gameObject().activeInHierarchy()) wanted.push_back(birdIcon->texture);
  // The list is a temporary that lives as long as the loop, so its pointers can be moved out
  // without emptying photos.
  for (auto& photo : PhotosNear(index)) wanted.push_back(std::move(photo));
  return wanted;
}

// Photos that arrive later raise the count, so the line is kept up every frame; the text is
// only written when it changes.
void ObjectScreenControls::ShowPhotoPage() {
  if (!photoPage || !photoPageDisplay) return;
  const auto count = std::int32_t(photos->size());
  const bool shown = count > 1;
  if (photoPageDisplay->activeSelf() != shown) photoPageDisplay->SetActive(shown);
  if (!shown) return;
  // The index counts from 0 and the line from 1: index 2 of 5 reads "3 / 5".
  std::string text = std::to_string(currentPhotoIndex + 1) + " / " + std::to_string(count);
  if (photoPage->text != text) photoPage->text = std::move(text);
}

void ObjectScreenControls::enableZoom() {
  Show(zoomedPhotoDisplay, true);
}

void ObjectScreenControls::disableZoom() {
  Show(zoomedPhotoDisplay, false);
}

void ObjectScreenControls::OpenGoogleMaps() {
  auto* routes = RouteAndObjectManager::Instance();
  const std::string url =
      mapServiceAddress + directionsPath + (routes ? routes->GetSelectedObjectCoordinates() : std::string());
  platform::UrlOpener* opener = platform::UrlOpener::Instance();
  if (opener)
    opener->OpenURL(url);
  else
    platform::Log::Warning("No URL opener; not opened: " + url);
  // The link is tried whatever CanOpen says; the answer only decides whether the pop-up with the
  // coordinates follows.
  if (opener && opener->CanOpen()) return;
  // Without a map application the visitor still learns where the object is.
  if (!error) return;
  const std::string coordinates = routes ? routes->GetSelectedObjectCoordinates() : std::string();
  // Shown first: showing puts back the pop-up's own title (the too-far one), which this replaces.
  error->SetActive(true);
  if (auto* popup = error->GetComponent<widgets::ErrorMessageControls>()) {
    popup->SetErrorTitle(Localisation::ChooseCurrent(directionsTitleLithuanian, directionsTitleEnglish));
    popup->SetErrorMessage(Localisation::ChooseCurrent(noMapsLithuanian, noMapsEnglish) + coordinates);
  }
}

void ObjectScreenControls::OpenAppleMaps() {}

void ObjectScreenControls::OpenLocationService() {
  OpenGoogleMaps();
}

// An unknown distance is nullopt and not 0, because FoundButtonEnabler takes 0 or less as reached.
std::optional<double> ObjectScreenControls::MissingDistanceInMeters() const {
  if (!locationManager || !object_) return std::nullopt;
  return state::RemainingDistance::Meters(locationManager->latitude, locationManager->longitude, *object_,
                                          locationRadius);
}

std::string ObjectScreenControls::CalculateMisssingDistance() const {
  const auto meters = MissingDistanceInMeters();
  return meters ? state::RemainingDistance::Text(*meters) : std::string();
}

// Reads the current language without setting it, so the switch must have happened before this
// call. The swap is given no language and so relies on the buttons having been set by
// ToggleLanguageButtons in Start.
void ObjectScreenControls::SwitchLanguage() {
  ApplyLanguage(Localisation::Current());
  widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons();
}

void ObjectScreenControls::ToggleLanguageButtons() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(Localisation::Current());
}

// The distance text needs nothing here, as Update rewrites it every frame.
void ObjectScreenControls::ApplyLanguage(const std::string& language) {
  for (GameObject* object : seasonIcons)
    if (SeasonIcon* icon = IconOf(object)) icon->ApplyLanguage(language);
  if (object_) {
    if (objectNameLabel)
      objectNameLabel->text = Localisation::Choose(language, object_->name_lt, object_->name_en);
    if (objectDescription)
      objectDescription->text =
          Localisation::Choose(language, object_->description_lt, object_->description_en);
  }
  // Comes after the new description is in place, as the two languages can differ in length.
  ResetScroll();
}

void ObjectScreenControls::ResetScroll() {
  if (descriptionTransform && descriptionScroll)
    widgets::ScrollFit::ResetScroll(*this, *descriptionScroll, *descriptionTransform);
}

}  // namespace glendrow::screens
