#include "screens/start/StartScreenControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/APICaller.h"
#include "content/DataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/camera/CameraService.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/location/Location.h"
#include "platform/services/system/AppServices.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "state/BirdManager.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {

using content::APICaller;
using content::DataParser;
using platform::Localisation;

namespace {

void Show(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

int DownloadedCount() {
  const APICaller* caller = APICaller::Instance();
  return caller ? caller->downloadedImagesCount : 0;
}

std::int64_t DownloadedBytes() {
  const APICaller* caller = APICaller::Instance();
  return caller ? caller->downloadedBytes : 0;
}

std::int64_t TotalBytes() {
  const DataParser* parser = DataParser::Instance();
  return parser ? parser->sizeOfPhotos : 0;
}

bool FeedsDownloading() {
  const DataParser* parser = DataParser::Instance();
  return parser && parser->IsDownloading();
}

// Files already here (cached, or stored but not yet answered) are answered over a few frames; the
// count is read once they have been, or a visit with everything cached would be asked to confirm.
bool ReadyAnswersGiven() {
  const APICaller* caller = APICaller::Instance();
  return !caller || !caller->MediaAnswersWaiting();
}

// Every request has been answered and no feed can add more: a file still missing then has failed.
bool MediaSettled() {
  const APICaller* caller = APICaller::Instance();
  return !FeedsDownloading() && (!caller || caller->MediaQueuesIdle());
}

bool FeedsComplete() {
  const DataParser* parser = DataParser::Instance();
  return parser && parser->AllDownloadsComplete();
}

}  // namespace

void StartScreenControls::Start() {
  // A pop-up left unwired is reported, but the download still runs: it is what brings the
  // content in, and the services' retry must not hang on the screen's looks.
  SceneWiring(*this, "StartScreenControls")
      .Need("lt_background", lt_background)
      .Need("en_background", en_background)
      .Need("lt_background_popup", lt_background_popup)
      .Need("en_background_popup", en_background_popup)
      .Need("lt_title", lt_title)
      .Need("en_title", en_title)
      .Need("downloadingPopUp", downloadingPopUp)
      .Need("downloadConfirmationPopup", downloadConfirmationPopup)
      .Need("downloadingLabel", downloadingLabel)
      .Need("bytesToDownload", bytesToDownload)
      .Need("downloadProgress", downloadProgress)
      .Need("downloadProgressFill", downloadProgressFill)
      .Need("downloadedSize", downloadedSize)
      .Complete();
  ToggleLanguageButtonsAndTitle();
  StartCoroutine(UserPermissions());
  CheckIfDataDownloaded();
}

void StartScreenControls::CheckAppServices() {
  // Runs on the check's own thread: it may only bring the SDK up or log.
  platform::AppServices& services = platform::AppServices::Instance();
  services.CheckAndFixDependenciesAsync([&services](platform::AppServicesStatus status) {
    if (status == platform::AppServicesStatus::Available) {
      services.DefaultInstance();
    } else {
      platform::Log::Error(std::string("Could not resolve all app services dependencies: ") +
                           std::string(platform::AppServicesStatusName(status)));
    }
  });
}

void StartScreenControls::ToggleLanguageButtonsAndTitle() {
  const std::string language = Localisation::Current();
  bool english;
  if (language == Localisation::kEnglish)
    english = true;
  else if (language == Localisation::kLithuanian)
    english = false;
  else
    return;
  Show(en_background, english);
  Show(en_background_popup, english);
  Show(en_title, english);
  Show(lt_background, !english);
  Show(lt_background_popup, !english);
  Show(lt_title, !english);
}

platform::Task StartScreenControls::UserPermissions() {
  // Starting and stopping the location service makes the platform ask for its permission.
  if (platform::Location* location = platform::Location::Instance()) {
    location->Start();
    location->Stop();
  }
  co_await platform::WaitUntil([] {
    const platform::Location* location = platform::Location::Instance();
    return location && location->isEnabledByUser();
  });
  // Reading the camera list makes the platform ask for the camera permission; the list itself is not needed.
  platform::CameraService::Devices();
}

void StartScreenControls::CheckIfDataDownloaded() {
  if (!FeedsComplete()) {
    // This is what retries the failed feeds when the visitor comes back to this screen.
    if (DataParser* parser = DataParser::Instance(); parser && !parser->IsDownloading())
      parser->InitialDownload();
    SetLabel(Localisation::ChooseCurrent(kDownloadingLabelStart, kDownloadingLabelStartEnglish));
    Show(downloadProgress, true);
    ShowProgress();
    Show(downloadingPopUp, true);
    StartCoroutine(kDownloadingTaskName, DownloadInProgress());
  } else if (DownloadedCount() < GetMediaCount()) {
    Show(downloadingPopUp, true);
  }
}

platform::Task StartScreenControls::DownloadInProgress() {
  timeDownloading = 0;
  timeUntilTimeout = 30;
  textTick = 1;
  while (FeedsDownloading()) {
    // A step ends early once the last feed is in: the media are fetched already, and the rest of
    // the step would only hold back the confirmation and the end of a quick download.
    const double stepEnd = platform::Time::time() + 0.2;
    platform::WaitUntil step([stepEnd] { return platform::Time::time() >= stepEnd || !FeedsDownloading(); });
    co_await step;
    if (++textTick == 4) textTick = 0;
    timeDownloading += 0.2f;
    SetLabel(DownloadingText(Localisation::Current(), textTick));
    ShowProgress();
    if (timeUntilTimeout < timeDownloading) break;
  }

  if (!ReadyAnswersGiven()) co_await platform::WaitUntil(ReadyAnswersGiven);
  const DataParser* parser = DataParser::Instance();
  const double megabytes = ConvertBytesToMegabytes(parser ? parser->sizeOfPhotos : 0);
  if (bytesToDownload) bytesToDownload->text = DownloadSizeText(megabytes);
  platform::Log::Information("Photos to get " + std::to_string(GetMediaCount()));

  if (GetMediaCount() == DownloadedCount()) {
    userConfirmation = true;
  } else {
    Show(downloadConfirmationPopup, true);
    userConfirmation = false;
  }
  // A file that fails is never counted, so the phase also ends once every request has its answer.
  co_await platform::WaitUntil([this] {
    ShowProgress();
    return GetMediaCount() == DownloadedCount() || MediaSettled();
  });

  if (FeedsComplete() && GetMediaCount() <= DownloadedCount()) {
    SetLabel(Localisation::ChooseCurrent(kDownloadSucceeded, kDownloadSucceededEnglish));
    co_await platform::WaitUntil([this] { return userConfirmation; });
    Show(downloadingPopUp, false);
  } else {
    const APICaller* caller = APICaller::Instance();
    const std::string problem = caller ? caller->storageProblem() : std::string();
    SetLabel(problem.empty() ? Localisation::ChooseCurrent(kDownloadFailed, kDownloadFailedEnglish)
                             : Localisation::ChooseCurrent(kStorageFailed, kStorageFailedEnglish) + problem);
  }
}

void StartScreenControls::ShowProgress() {
  const std::int64_t total = TotalBytes(), delivered = DownloadedBytes();
  if (delivered == shownDelivered_ && total == shownTotal_) return;
  shownDelivered_ = delivered;
  shownTotal_ = total;
  if (downloadedSize) {
    std::string text = ProgressText(delivered, total);
    if (downloadedSize->text != text) downloadedSize->text = std::move(text);
  }
  if (!downloadProgressFill) return;
  // Sizes come from the feeds; a file larger than its feed said must not overfill the bar.
  const double share = total > 0 ? std::min(1.0, double(delivered) / double(total)) : 0;
  downloadProgressFill->SetAnchorMax({float(share), 1});
}

std::string StartScreenControls::ProgressText(std::int64_t deliveredBytes, std::int64_t totalBytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f / %.1f MB", ConvertBytesToMegabytes(deliveredBytes),
                ConvertBytesToMegabytes(totalBytes));
  return text;
}

std::string StartScreenControls::DownloadingText(const std::string& language, int tickIndex) {
  const std::string base = language == Localisation::kEnglish
                               ? "Downloading information about birds and locations"
                               : "Siunčiama informacija apie paukščius ir vietoves";
  switch (tickIndex) {
    case 0:
      return base + ".";
    case 1:
      return base + "..";
    case 2:
      return base + "...";
    case 3:
      return base;
    default:
      return Localisation::Choose(language, kDownloadingLabelStart, kDownloadingLabelStartEnglish);
  }
}

// The stores keep their counts as records arrive: asked every frame of a download, this costs the
// same for ten objects as for a thousand.
int StartScreenControls::GetMediaCount() {
  SetLabel(DownloadingText(Localisation::Current(), DownloadedCount() % 3));
  int count = 0;
  if (const auto* routes = state::RouteAndObjectManager::Instance()) {
    if (routes->routesData) count += routes->routesData->requestedMediaCount();
    if (routes->seasonsData) count += routes->seasonsData->requestedMediaCount();
  }
  if (const auto* birds = state::BirdManager::Instance(); birds && birds->birdsData)
    count += birds->birdsData->requestedMediaCount();
  return count;
}

double StartScreenControls::ConvertBytesToMegabytes(std::int64_t bytes) {
  // Single precision throughout, as the size has always been shown.
  const float kilobytes = static_cast<float>(bytes) * 0.0009765625f;
  const float megabytes = kilobytes * 0.0009765625f;
  return megabytes;
}

std::string StartScreenControls::DownloadSizeText(double megabytes) {
  // Hundredths as an integer: nearbyint rounds half to even, and the product is exact for any
  // value that came from single precision, so halfway cases are decided exactly.
  const long long hundredths = std::llrint(megabytes * 100);
  const long long whole = std::llabs(hundredths) / 100;
  const long long fraction = std::llabs(hundredths) % 100;
  std::string size = (hundredths < 0 ? "-" : "") + std::to_string(whole);
  if (fraction != 0) {
    size += "." + std::to_string(fraction / 10);
    if (fraction % 10 != 0) size += std::to_string(fraction % 10);
  }
  return "(" + size + " MB)";
}

void StartScreenControls::OpenRoutesScreen() {
  scene::Open(scene::kRoutes);
}

void StartScreenControls::OpenCollectionScreen() {
  scene::Open(scene::kCollection);
}

void StartScreenControls::TestQRScan() {
  scene::Open(scene::kQrScan);
}

void StartScreenControls::CloseDownloadingPopup() {
  StopCoroutine(kDownloadingTaskName);
  Show(downloadingPopUp, false);
}

void StartScreenControls::CloseConfirmationPopup() {
  userConfirmation = true;
  Show(downloadConfirmationPopup, false);
}

void StartScreenControls::SetLabel(const std::string& text) {
  if (downloadingLabel && downloadingLabel->text != text) downloadingLabel->text = text;
}

}  // namespace glendrow::screens
