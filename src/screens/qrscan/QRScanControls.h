#pragma once
// The QR check-in screen: the live camera picture through the QR scanner, and a scan that
// accepts only the code posted at the selected object. The automatic path scans from the frame
// after the camera is ready; every result stops the scan, vibrates and schedules the next scan 2
// seconds of real time later; the right code plays "BlackFade", whose end calls
// OpenMiniGameScreen. The manual path (ClickStart) opens the mini game at once on the right code
// and scans again at once after a wrong one. Back releases the camera before "Object" opens.
//
// Without a camera (none, one that cannot be opened, or one that has shown no picture
// noPictureWait seconds of real time after the screen came up) the screen says so and offers the
// number printed on the object's poster instead: the right number checks in as the right code
// does (the fade, then the mini game), a wrong one shows the wrong-code message.
//
// Results and the ready event come out of the scanner's Update, called from this component's
// Update, so every handler runs on the main thread inside the frame.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"
#include "platform/services/camera/QrScanner.h"

namespace glendrow::platform {
class Animator;
class AspectRatioFitter;
class GameObject;
class RawImage;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class QRScanControls : public platform::Component {
 public:
  static constexpr const char* fadeState = "BlackFade";
  static constexpr float restartDelay = 2;
  static constexpr double stopCameraWait = 0.1;
  static constexpr const char* wrongCodeEnglish = "Wrong QR code. Try again";
  static constexpr const char* wrongCodeLithuanian = "Netinkamas QR kodas. Bandykite dar kartą";
  static constexpr const char* wrongCodeManual = "Netinkamas kodas. Bandykite dar kartą";
  static constexpr const char* wrongCodeManualEnglish = "Wrong code. Try again";
  static constexpr float noPictureWait = 3;
  // Longer than any 32-bit id.
  static constexpr std::size_t maxTypedDigits = 10;

  std::unique_ptr<platform::QrScanner> scanner;
  // Scene settings.
  platform::Text* TextHeader = nullptr;
  platform::RawImage* Image = nullptr;
  platform::AspectRatioFitter* fit = nullptr;
  platform::Animator* screenAnimator = nullptr;  // plays "BlackFade"
  platform::GameObject* numberEntry = nullptr;   // notice, typed number and digit pad
  platform::Text* typedNumber = nullptr;

  float RestartTime = 0;  // real time of the next automatic scan; 0: none pending

  void Start() override;
  void Update() override;
  // Whether the builder set every scene setting above (logged once when not).
  bool Wired() const;

  void StartScanner();
  void OpenMiniGameScreen();
  void ClickStart();
  void ClickStop();
  void ClickBack();
  platform::Task StopCamera(std::function<void()> callback);

  // The check-in by the poster's number.
  void ShowNumberEntry();
  void TypeDigit(int digit);
  void EraseDigit();
  void CheckInByNumber();

  // What the scanner hands the two paths; public so that any text can be tried on them.
  void OnAutomaticResult(const std::string& codeType, const std::string& value);
  void OnManualResult(const std::string& codeType, const std::string& value);
  // The selected object's code matches exactly; nothing matches without a selected object.
  static bool IsExpectedCode(const std::string& value);

 private:
  void OnCameraReady();
  void LayOutPreview();
  void ShowWrongCode();

  std::string typedDigits_;
  bool cameraReady_ = false;
  float startedAt_ = 0;  // real time
};

}  // namespace glendrow::screens
