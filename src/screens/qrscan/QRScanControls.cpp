#include "screens/qrscan/QRScanControls.h"

#include "content/ObjectQrCode.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/system/Vibration.h"
#include "screens/common/CameraCover.h"
#include "screens/common/MiniGameScenes.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {
namespace {

using platform::Time;

float RealTimeNow() {
  return static_cast<float>(Time::realtimeSinceStartup());
}

std::shared_ptr<content::RouteSubCategory> SelectedObject() {
  auto* manager = state::RouteAndObjectManager::Instance();
  return manager ? manager->GetSelectedObject() : nullptr;
}

}  // namespace

void QRScanControls::Start() {
  if (!Wired()) return;
  scanner = std::make_unique<platform::QrScanner>();
  startedAt_ = RealTimeNow();
  scanner->camera().Play();
  scanner->AddReadyListener([this] { OnCameraReady(); });
  if (!scanner->camera().isPlaying()) {
    platform::Log::Warning("No camera could be started for the QR scan");
    ShowNumberEntry();
  }
}

bool QRScanControls::Wired() const {
  return SceneWiring(*this, "QRScanControls")
      .Need("TextHeader", TextHeader)
      .Need("Image", Image)
      .Need("fit", fit)
      .Need("screenAnimator", screenAnimator)
      .Need("numberEntry", numberEntry)
      .Need("typedNumber", typedNumber)
      .Complete();
}

// A camera that comes after all (one put in front later) takes the number entry's place.
void QRScanControls::OnCameraReady() {
  if (Image) {
    // A camera picture has nothing to show through: its every new frame is copied, not blended.
    scanner->camera().texture()->SetOpaque(true);
    Image->texture = scanner->camera().texture();
    Image->gameObject().SetActive(true);
  }
  numberEntry->SetActive(false);
  cameraReady_ = true;
  RestartTime = RealTimeNow();
}

void QRScanControls::Update() {
  if (!scanner) return;
  scanner->Update();
  // A camera that opened but shows nothing (broken, or its access refused) is as good as none.
  if (!cameraReady_ && !numberEntry->activeSelf() && RealTimeNow() - startedAt_ >= noPictureWait)
    ShowNumberEntry();
  if (RestartTime != 0 && RestartTime < RealTimeNow()) {
    StartScanner();
    RestartTime = 0;
  }
  LayOutPreview();
}

// The picture covers the screen in its own proportions (cropped, never stretched), turned back
// upright and mirrored as the camera reports; the fitter records the proportions shown.
void QRScanControls::LayOutPreview() {
  if (!Image || !fit) return;
  const platform::CameraFeed& camera = scanner->camera();
  fit->aspectRatio =
      CameraCover::Apply(*Image, camera.videoRotationAngle(), camera.videoVerticallyMirrored()).shownAspect;
}

void QRScanControls::StartScanner() {
  scanner->Scan(
      [this](const std::string& type, const std::string& value) { OnAutomaticResult(type, value); });
}

void QRScanControls::OnAutomaticResult(const std::string&, const std::string& value) {
  if (scanner) scanner->Stop();
  RestartTime = RestartTime + (RealTimeNow() + restartDelay);
  platform::Vibration::VibrateDevice();
  if (IsExpectedCode(value)) {
    screenAnimator->Play(fadeState);
    return;
  }
  ShowWrongCode();
}

void QRScanControls::ShowWrongCode() {
  const bool english = platform::Localisation::Current() == platform::Localisation::kEnglish;
  TextHeader->text = english ? wrongCodeEnglish : wrongCodeLithuanian;
}

void QRScanControls::ClickStart() {
  platform::Log::Information("Scan started ");
  if (!scanner) {
    platform::Log::Warning("No valid camera - Click Start");
    return;
  }
  scanner->Scan([this](const std::string& type, const std::string& value) { OnManualResult(type, value); });
}

void QRScanControls::OnManualResult(const std::string&, const std::string& value) {
  if (scanner) scanner->Stop();
  platform::Vibration::VibrateDevice();
  if (IsExpectedCode(value)) {
    OpenMiniGameScreen();
    return;
  }
  TextHeader->text = platform::Localisation::ChooseCurrent(wrongCodeManual, wrongCodeManualEnglish);
  ClickStart();
}

void QRScanControls::ClickStop() {
  if (scanner)
    scanner->Stop();
  else
    platform::Log::Warning("No valid camera - Click Stop");
}

void QRScanControls::ClickBack() {
  StartCoroutine(StopCamera([] { scene::Open(scene::kObject); }));
}

platform::Task QRScanControls::StopCamera(std::function<void()> callback) {
  Image = nullptr;
  scanner.reset();
  co_await platform::WaitForSeconds(stopCameraWait);
  callback();
}

void QRScanControls::OpenMiniGameScreen() {
  const auto object = SelectedObject();
  scene::Open(scene::MiniGameOf(object ? object->enviroment_id : 0));
}

// The empty preview would be a blank card; the entry stands in its place.
void QRScanControls::ShowNumberEntry() {
  if (Image) Image->gameObject().SetActive(false);
  numberEntry->SetActive(true);
  typedNumber->text = typedDigits_;
}

void QRScanControls::TypeDigit(int digit) {
  if (digit < 0 || digit > 9 || typedDigits_.size() >= maxTypedDigits) return;
  typedDigits_ += char('0' + digit);
  typedNumber->text = typedDigits_;
}

void QRScanControls::EraseDigit() {
  if (!typedDigits_.empty()) typedDigits_.pop_back();
  typedNumber->text = typedDigits_;
}

// The poster prints the id as the code ends with it: decimal, no sign, no leading zeros, so the
// typed number is compared as exactly as a scanned code.
void QRScanControls::CheckInByNumber() {
  const auto object = SelectedObject();
  const bool right = object && !typedDigits_.empty() && typedDigits_ == std::to_string(object->id);
  typedDigits_.clear();
  typedNumber->text = typedDigits_;
  if (!right) {
    ShowWrongCode();
    return;
  }
  screenAnimator->Play(fadeState);
}

bool QRScanControls::IsExpectedCode(const std::string& value) {
  const auto object = SelectedObject();
  return object && content::ObjectQrCode::Matches(value, object->id);
}

}  // namespace glendrow::screens
