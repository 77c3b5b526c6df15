/*
 * Fills the gallery with a page for each photo file and carries out the actions on the photo in
 * view. Create lists the folder and spawns the pages in the same order, so one index selects the
 * path, the texture and the page object alike. Update then follows the pager, moving the window of
 * active pages, the decode requests and the page line with it. Sharing, saving and deleting take
 * their path from CurrentPhoto, which asks for the pager's page at that moment. Deleting leaves
 * the lists as they are and opens a scene instead.
 */
#include "screens/gallery/PhotoGalleryControls.h"

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/system/PhotoGallerySaver.h"
#include "platform/services/system/ShareSheet.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "state/PhotoFiles.h"
#include "widgets/ScrollSnapRect.h"

namespace glendrow::screens {
namespace {

using platform::Log;
using state::PhotoFiles;

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

void PhotoGalleryControls::Create() {
  Log::Information("Persistent data path " + PhotoFiles::Folder());
  files = PhotoFiles::List(PhotoFiles::Folder());
  if (!files.empty()) {
    // A photo that fails to open still gets its page, with nothing on it, so later pages keep
    // their index.
    for (const std::string& path : files) SpawnPhoto(GetScreenshotImage(path));
  } else {
    scene::Open(scene::kArMode);
  }
  if (scrollRect) {
    auto* canvas = gameObject().GetComponentInParent<platform::Canvas>();
    // Dividing by the scale turns the screen size into canvas units: 1440 at a scale of 4/3 gives
    // 1080. Without a usable scale, 1 avoids a division by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    scrollRect->SetSizeDelta(platform::Canvas::screenSize() / scale);
  }
}

void PhotoGalleryControls::Start() {
  Wired();
}

// The notice and localTime are not required: the notice is checked before each use, and SavePhoto
// falls back to the device's clock.
bool PhotoGalleryControls::Wired() const {
  return SceneWiring(*this, "PhotoGalleryControls")
      .Need("photoTemplate", bool(photoTemplate))
      .Need("photosParent", photosParent)
      .Need("scrollRect", scrollRect)
      .Need("scrollSnapRect", scrollSnapRect)
      .Need("loadingCircle", loadingCircle)
      .Need("loadingTitle", loadingTitle)
      .Need("previousPhoto", previousPhoto)
      .Need("nextPhoto", nextPhoto)
      .Need("warning", warning)
      .Need("pageLine", pageLine)
      .Complete();
}

void PhotoGalleryControls::Update() {
  decodeAhead_.Collect();
  if (!scrollSnapRect) return;
  ShowPagesNear(scrollSnapRect->GetNearestPage(), scrollSnapRect->_currentPage);
  ShowPageLine();
  // While the warning is up the arrows must stay hidden, so the pager is not asked to update them.
  // followedPage_ stays unchanged too, and a page change is caught up on once the warning closes.
  if (warning && warning->activeSelf()) return;
  if (scrollSnapRect->_currentPage == followedPage_) return;
  followedPage_ = scrollSnapRect->_currentPage;
  scrollSnapRect->CheckButtons();
}

// Off-screen pages would still be drawn, and so decoded and uploaded: with hundreds of photos
// that is gigabytes. Only the pages beside the one in view and the one a glide heads for stay
// active; the pager counts and places inactive pages all the same.
void PhotoGalleryControls::ShowPagesNear(int nearest, int target) {
  // The walk over all pages runs only when the pair changes. With nearest 4 and target 7, pages 3
  // to 5 and 6 to 8 are active.
  if (!photosParent || (nearest == shownNear_ && target == shownTarget_)) return;
  shownNear_ = nearest, shownTarget_ = target;
  decodeAhead_.Want(PhotosNear(nearest, target));
  // The child's position is taken as its page number, so the content may hold nothing but pages.
  const std::vector<platform::GameObject*> pages = photosParent->transform().children();
  for (int i = 0; i < int(pages.size()); ++i)
    pages[i]->SetActive(std::abs(i - nearest) <= 1 || std::abs(i - target) <= 1);
}

std::vector<std::shared_ptr<platform::Texture>> PhotoGalleryControls::PhotosNear(int nearest,
                                                                                 int target) const {
  std::vector<std::shared_ptr<platform::Texture>> near;
  // The target comes before the nearest page at each distance. With target 5 and nearest 3 among
  // many photos the order is 5, 5, 3, 3, then 6, 4, 4, 2, then 7, 3, 5, 1; repeats stay in.
  // Distance 2 reaches one page beyond those ShowPagesNear activates.
  for (int distance = 0; distance <= 2; ++distance)
    for (int page : {target + distance, target - distance, nearest + distance, nearest - distance})
      if (page >= 0 && page < int(photos_.size()) && photos_[page]) near.push_back(photos_[page]);
  return near;
}

void PhotoGalleryControls::ShowPageLine() {
  if (!pageLine) return;
  const bool shown = files.size() > 1;
  if (pageLine->activeSelf() != shown) pageLine->SetActive(shown);
  auto* text = pageLine->GetComponentInChildren<platform::Text>(true);
  if (!shown || !text) return;
  std::string line = std::to_string(CurrentPage() + 1) + " / " + std::to_string(files.size());
  if (text->text != line) text->text = std::move(line);
}

void PhotoGalleryControls::SpawnPhoto(std::shared_ptr<platform::Texture> texture) {
  if (!photoTemplate || !photosParent) return;
  platform::GameObject& page = platform::Instantiate(photoTemplate, photosParent);
  auto* image = page.GetComponentInChildren<platform::RawImage>(true);
  // Stored even when null, to stay in step with files, and before the move below empties the
  // pointer.
  photos_.push_back(texture);
  if (image && texture) ImageSlot::Of(*image).Show(std::move(texture));
}

// A photo is a picture of the screen, which is opaque: drawn without blending, a glide copies its
// pages instead of blending two full screens a frame.
std::shared_ptr<platform::Texture> PhotoGalleryControls::GetScreenshotImage(const std::string& path) {
  std::shared_ptr<platform::Texture> photo = PhotoFiles::Open(path);
  if (photo) photo->SetOpaque(true);
  return photo;
}

void PhotoGalleryControls::SavePhoto() {
  HideNotice();
  // The name is made here, so it carries the time of the tap and not that of the end of the wait.
  StartCoroutine(SaveToGallery(PhotoFiles::PhotoName(localTime ? localTime() : LocalNow())));
}

// The name is taken by value because the coroutine still needs it after the wait, when the
// caller's string is gone.
platform::Task PhotoGalleryControls::SaveToGallery(std::string fileName) {
  if (loadingCircle) loadingCircle->SetActive(true);
  if (loadingTitle) loadingTitle->SetActive(true);
  co_await WaitForFile();
  if (loadingCircle) loadingCircle->SetActive(false);
  if (loadingTitle) loadingTitle->SetActive(false);
  const std::string photo = CurrentPhoto();
  // If the file is not there after the wait, the save ends with a log line and no notice.
  if (!PhotoFiles::Exists(photo)) {
    Log::Information("Neegzistuoja?");
    co_return;
  }
  Log::Information("Egzistuoja, irasoma...");
  platform::PhotoGallerySaver* saver = platform::PhotoGallerySaver::Instance();
  if (!saver || !saver->SaveImageToGallery(photo, kAlbum, "gw_" + fileName)) {
    if (!saver) Log::Error("No photo gallery to save " + photo + " to");
    ShowNotice("Nuotraukos išsaugoti nepavyko", "The photo could not be saved");
    co_return;
  }
  ShowNotice(savedLithuanian, savedEnglish);
}

platform::Task PhotoGalleryControls::WaitForFile() {
  // Passes a function rather than a path, so each call gives the photo of the page current by
  // then. It captures this, so the component must outlive the wait.
  return PhotoFiles::WaitForFile([this] { return CurrentPhoto(); });
}

void PhotoGalleryControls::DeletePhoto() {
  const std::string photo = CurrentPhoto();
  if (!PhotoFiles::Exists(photo)) return;
  PhotoFiles::Delete(photo);
  // Lists the folder again because files still holds the deleted path. After the only photo is
  // deleted the list is empty and the camera opens.
  const bool anyLeft = !PhotoFiles::List(PhotoFiles::Folder()).empty();
  scene::Open(anyLeft ? scene::kGallery : scene::kArMode);
}

void PhotoGalleryControls::ShowWarning() {
  if (nextPhoto) nextPhoto->SetActive(false);
  if (previousPhoto) previousPhoto->SetActive(false);
  if (warning) warning->SetActive(true);
}

void PhotoGalleryControls::HideWarning() {
  if (previousPhoto) previousPhoto->SetActive(true);
  if (nextPhoto) nextPhoto->SetActive(true);
  if (warning) warning->SetActive(false);
  // Both arrows were just switched on; these checks hide the one that would lead past an end.
  CheckIfPhotoLastInList();
  CheckIfPhotoFirstInList();
}

void PhotoGalleryControls::CheckIfPhotoLastInList() {
  // With 3 files the arrow hides on page 2, since 2 + 1 equals 3.
  if (nextPhoto) nextPhoto->SetActive(int(files.size()) != CurrentPage() + 1);
}

void PhotoGalleryControls::CheckIfPhotoFirstInList() {
  if (previousPhoto) previousPhoto->SetActive(CurrentPage() != 0);
}

void PhotoGalleryControls::ShareImage() {
  HideNotice();
  const std::string photo = CurrentPhoto();
  platform::ShareSheet* sheet = platform::ShareSheet::Instance();
  const platform::ShareRequest request{kShareTitle, kShareTitle, kShareText, {photo}};
  // The order matters: the sheet is used only once it is known to exist. All three failures show
  // the same notice, but only a missing sheet is logged.
  if (photo.empty() || !sheet || !sheet->Share(request)) {
    if (!sheet) Log::Warning("Sharing is not available: this device has no share sheet");
    ShowNotice("Dalintis šiame įrenginyje negalima", "Sharing is not available on this device");
  }
}

void PhotoGalleryControls::OpenARScreen() {
  scene::Open(scene::kArMode);
}

int PhotoGalleryControls::CurrentPage() const {
  return scrollSnapRect ? scrollSnapRect->_currentPage : 0;
}

std::string PhotoGalleryControls::CurrentPhoto() const {
  const int page = CurrentPage();
  // The range check covers an empty gallery, where page 0 has no file and the result is an empty
  // string.
  return page >= 0 && page < int(files.size()) ? files[page] : std::string();
}

void PhotoGalleryControls::HideNotice() {
  if (notice) notice->gameObject().SetActive(false);
}

void PhotoGalleryControls::ShowNotice(const std::string& lt, const std::string& en) {
  if (!notice) return;
  // The language is chosen at this moment; a notice already showing keeps its text.
  notice->text = platform::Localisation::ChooseCurrent(lt, en);
  notice->gameObject().SetActive(true);
}

}  // namespace glendrow::screens
