#pragma once
// The photo gallery: one page per photo of the persistent data folder, in the order the camera
// lists them (oldest shot first), in a ScrollSnapRect. The visitor acts on the current page's
// photo: shares it, saves it into the device's photo gallery, deletes it after a warning (the
// scene then loads again) or goes back to the camera.
//
// Creation is an explicit step the builder calls once the fields are set: it lists the photos and
// builds the pages before the scroller's Start counts them. Photos are opened lazily through the
// image codec, so only the pages near the view are decoded, at display size and within the pixel
// budget, off the main thread: those shown first, then those next to them. A page shows nothing
// over the gallery's backdrop until its photo has landed.
// A short notice tells the visitor where a saved photo went, and when sharing or saving failed.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "platform/services/images/DecodeAhead.h"

namespace glendrow::platform {
class RectTransform;
class Text;
class Texture;
}  // namespace glendrow::platform

namespace glendrow::widgets {
class ScrollSnapRect;
}

namespace glendrow::screens {

class PhotoGalleryControls : public platform::Component {
 public:
  static constexpr const char* kAlbum = "Glendrow";
  static constexpr const char* kShareTitle = "Glendrow";
  static constexpr const char* kShareText = "#glendrow #tarnwick";
  // Where a saved photo went, said after the save.
  static constexpr const char* savedLithuanian = "Išsaugota: Paveikslėliai › Glendrow";
  static constexpr const char* savedEnglish = "Saved to Pictures › Glendrow";

  std::vector<std::string> files;

  // Scene settings.
  platform::Prefab photoTemplate;  // a page: its raw image (in children) shows the photo
  platform::GameObject* photosParent = nullptr;
  platform::RectTransform* scrollRect = nullptr;
  widgets::ScrollSnapRect* scrollSnapRect = nullptr;
  platform::GameObject* loadingCircle = nullptr;
  platform::GameObject* loadingTitle = nullptr;
  platform::GameObject* previousPhoto = nullptr;
  platform::GameObject* nextPhoto = nullptr;
  platform::GameObject* warning = nullptr;
  platform::Text* notice = nullptr;  // a short line for what failed, or where a save went
  // "2 / 3" on a band of its own (the text in its children); hidden for a single photo.
  platform::GameObject* pageLine = nullptr;
  // The local time a save is named after; the clock of the device unless a test sets it.
  std::function<std::tm()> localTime;

  // The creation step: lists the photos and builds one page for each.
  void Create();
  void Start() override;
  // Keeps only the pages near the view active, and has the arrows follow a page a slow drag
  // settled on, which the pager leaves to the scene.
  void Update() override;
  void SpawnPhoto(std::shared_ptr<platform::Texture> texture);
  std::shared_ptr<platform::Texture> GetScreenshotImage(const std::string& path);
  void SavePhoto();
  platform::Task SaveToGallery(std::string fileName);
  platform::Task WaitForFile();
  void DeletePhoto();
  void ShowWarning();
  void HideWarning();
  void CheckIfPhotoLastInList();
  void CheckIfPhotoFirstInList();
  void ShareImage();
  void OpenARScreen();

  // The current page's photo; empty when there is none.
  std::string CurrentPhoto() const;

 private:
  bool Wired() const;
  int CurrentPage() const;
  // The notice tells of the last share or save only.
  void ShowNotice(const std::string& lt, const std::string& en);
  void HideNotice();
  void ShowPagesNear(int nearest, int target);
  void ShowPageLine();

  // The photos of the pages within two of those shown, nearest first.
  std::vector<std::shared_ptr<platform::Texture>> PhotosNear(int nearest, int target) const;

  int followedPage_ = -1;
  int shownNear_ = -1, shownTarget_ = -1;
  std::vector<std::shared_ptr<platform::Texture>> photos_;  // one per page
  // A page a glide brings in is decoded before it is shown.
  platform::DecodeAhead decodeAhead_;
};

}  // namespace glendrow::screens
