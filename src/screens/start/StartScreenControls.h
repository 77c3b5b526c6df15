#pragma once
// The start screen: runs the first download of content with its downloading pop-up (an animated
// message), a confirmation pop-up with the total media size, and a final success or failure
// message; asks for the location and camera permissions; starts the app-services check; shows
// the backgrounds and title of the current language; leads on to the routes list and the bird
// collection. Shown again whenever another screen goes back to "Start", it decides from the
// long-lived services' state what to show, and retries the feeds that failed.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace glendrow::platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class StartScreenControls : public platform::Component {
 public:
  // Scene objects; set in the scene.
  platform::GameObject* lt_background = nullptr;
  platform::GameObject* en_background = nullptr;
  platform::GameObject* lt_background_popup = nullptr;
  platform::GameObject* en_background_popup = nullptr;
  platform::GameObject* lt_title = nullptr;
  platform::GameObject* en_title = nullptr;
  platform::GameObject* downloadingPopUp = nullptr;
  platform::GameObject* downloadConfirmationPopup = nullptr;
  platform::Text* downloadingLabel = nullptr;
  platform::Text* bytesToDownload = nullptr;
  // The download's progress under the downloading pop-up's message: a bar whose fill spans the
  // share of the media size delivered, and "12.3 / 43.8 MB" beside it.
  platform::GameObject* downloadProgress = nullptr;
  platform::RectTransform* downloadProgressFill = nullptr;
  platform::Text* downloadedSize = nullptr;

  bool userConfirmation = false;

  void Awake() override { CheckAppServices(); }
  void Start() override;

  void CheckAppServices();
  void ToggleLanguageButtonsAndTitle();
  platform::Task UserPermissions();
  void CheckIfDataDownloaded();
  platform::Task DownloadInProgress();

  static std::string DownloadingText(const std::string& language, int tickIndex);
  int GetMediaCount();
  static double ConvertBytesToMegabytes(std::int64_t bytes);
  // "(" + megabytes rounded half-to-even to two decimals, without trailing zeros + " MB)".
  static std::string DownloadSizeText(double megabytes);
  // Delivered and total megabytes, one decimal each: "12.3 / 43.8 MB".
  static std::string ProgressText(std::int64_t deliveredBytes, std::int64_t totalBytes);

  void OpenRoutesScreen();
  void OpenCollectionScreen();
  void TestQRScan();
  void CloseDownloadingPopup();
  void CloseConfirmationPopup();

  // State of the download task.
  float timeDownloading = 0;
  float timeUntilTimeout = 30;
  int textTick = 1;

  static constexpr const char* kDownloadingTaskName = "DownloadInProgress";
  static constexpr const char* kDownloadingLabelStart = "Siunčiama informacija apie paukščius ir vietoves...";
  static constexpr const char* kDownloadingLabelStartEnglish =
      "Downloading information about birds and locations...";
  static constexpr const char* kDownloadSucceeded = "Informacija parsiųsta.";
  static constexpr const char* kDownloadSucceededEnglish = "Information downloaded.";
  // Followed by the reason: the device cannot keep what is downloaded, so checking the network
  // would not help.
  static constexpr const char* kStorageFailed = "Nepavyko išsaugoti failų įrenginyje: ";
  static constexpr const char* kStorageFailedEnglish = "The files could not be saved on this device: ";
  static constexpr const char* kDownloadFailed =
      "Nepavyko parsiųsti duomenų. Patikrinkite interneto ryšį ir bandykite dar kartą.";
  static constexpr const char* kDownloadFailedEnglish =
      "The data could not be downloaded. Check the internet connection and try again.";

 private:
  void SetLabel(const std::string& text);
  void ShowProgress();

  // What the bar shows now: it is looked at every frame of a download, and redrawn only on a change.
  std::int64_t shownDelivered_ = -1;
  std::int64_t shownTotal_ = -1;
};

}  // namespace glendrow::screens
