#pragma once
// One run of glendrow: wires the platform services from the settings, registers the scenes,
// opens the first one and runs frames until the window closes, something asks to quit, or the
// automation script ends. A clean end shuts the scenes down and saves the preference store.
//
// Headless runs of a script step a clock by a fixed 1/60 s a frame instead of reading the system
// clock, so a tour takes the same frames every time and runs as fast as the machine allows; all
// time the app reads, real-time waits included, comes from that clock. Every other run paces its
// frames to the display and sleeps while nothing happens (FramePacer).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/RecentLog.h"
#include "app/Settings.h"
#include "content/ContentStores.h"
#include "platform/services/camera/ScriptedCamera.h"
#include "platform/services/location/ScriptedLocation.h"

namespace glendrow::platform {
class CameraService;
class Clock;
class Engine;
class Files;
class Http;
class FramePacer;
class FrameWaiter;
class Localisation;
class Location;
class ManualClock;
class PreferenceStore;
class SdlAudio;
class Scene;
class SdlInput;
class SdlRenderer;
class UrlOpener;
class Vibration;
class ShareSheet;
class PhotoGallerySaver;
}  // namespace glendrow::platform

namespace glendrow::app {

class Automation;

class App {
 public:
  static constexpr double kScriptFrameSeconds = 1.0 / 60;
  // How long a stepped frame that finds nothing to do during a download waits for the next one.
  static constexpr double kSteppedIdleSeconds = 0.0005;
  static constexpr const char* kPersistentFolder = "files";
  static constexpr const char* kPreferencesFile = "preferences.json";

  explicit App(Settings settings);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The exit code: 0 after a clean run, 1 when a script step failed or the app could not start,
  // 2 for a bad scene name or script.
  int Run();
  // Run in three parts, for a host that owns the frame loop (a browser calls Step once a frame and
  // must never be blocked): Open as Run begins (non-zero: the exit code, nothing to step), Step
  // for one frame (false once the run is over, with no frame made), Close with Outcome() at the end.
  int Open();
  bool Step();
  int Outcome();
  int Close(int code);
  // Registers a scene beside the app's own before Run (a test's own scene).
  void AddScene(const std::string& name, std::function<void(platform::Scene&)> builder);
  // Why the run failed, as printed to stderr; empty after a clean run.
  const std::string& failure() const { return failure_; }

 private:
  bool KnowsScene(const std::string& name);
  bool OpenServices();
  bool OpenScreen();
  void InstallHooks();
  void OpenPacer();
  int Loop();
  void WriteFrameTimes() const;
  std::size_t CurrentMark();
  bool SteppedFrameIdle();
  void PollInput();
  void Render();
  // Photos are decoded at the size the window shows the screen at, never above the screen's own.
  void FitDecodesToWindow();
  void SetLocation(double latitude, double longitude);
  void OpenCamera();
  void OpenAudio();
  void OpenShareAndGallery();
  platform::ScriptedCamera& CameraInFront();
  int Fail(int exitCode, std::string message);

  Settings settings_;
  RecentLog log_;
  std::unique_ptr<platform::Files> files_;
  std::unique_ptr<platform::PreferenceStore> preferences_;
  std::unique_ptr<platform::Http> http_;
  std::unique_ptr<platform::Location> location_;
  platform::ScriptedLocation scriptedLocation_;
  std::unique_ptr<platform::CameraService> camera_;
  platform::ScriptedCamera scriptedCamera_;
  std::unique_ptr<platform::Localisation> localisation_;
  std::unique_ptr<platform::UrlOpener> urlOpener_;
  std::unique_ptr<platform::ShareSheet> shareSheet_;
  std::unique_ptr<platform::PhotoGallerySaver> gallerySaver_;
  std::unique_ptr<platform::SdlAudio> audio_;
  std::unique_ptr<platform::Vibration> vibration_;
  std::unique_ptr<platform::SdlRenderer> renderer_;
  std::unique_ptr<platform::SdlInput> input_;
  content::ContentStores stores_;
  std::unique_ptr<platform::Clock> clock_;
  platform::ManualClock* steppedClock_ = nullptr;
  // The loop's waiter between frames: the input source's, with the transfers driven while it sleeps.
  std::unique_ptr<platform::FrameWaiter> inputWaiter_;
  std::unique_ptr<platform::FrameWaiter> waiter_;
  std::unique_ptr<platform::FramePacer> pacer_;  // null for a stepped clock: those frames are not paced
  std::unique_ptr<platform::Engine> engine_;     // last: its scenes go before everything they use
  Automation* automation_ = nullptr;
  std::string failure_;
  std::vector<float> frameMilliseconds_;
  // The script's mark at each frame, as an index into frameMarks_ (0: none).
  std::vector<std::size_t> frameMarkOf_;
  std::vector<std::string> frameMarks_{std::string()};
  std::uint64_t resumesSeen_ = 0;
  std::vector<std::pair<std::string, std::function<void(platform::Scene&)>>> extraScenes_;
};

}  // namespace glendrow::app
