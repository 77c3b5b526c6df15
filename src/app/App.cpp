#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <random>

#include "app/ArrivalAlert.h"
#include "app/Automation.h"
#include "app/BackDispatch.h"
#include "app/PlatformPick.h"
#include "app/SceneRegistry.h"
#include "content/APICaller.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FramePacer.h"
#include "platform/engine/FrameWaiter.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/render/SdlFontMetrics.h"
#include "platform/render/SdlFrameWaiter.h"
#include "platform/render/SdlInput.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/audio/SdlAudio.h"
#include "platform/services/camera/CameraFeed.h"
#include "platform/services/camera/ImageCamera.h"
#include "platform/services/camera/QrCamera.h"
#include "platform/services/http/TransferFrameWaiter.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/location/FixedLocation.h"
#include "platform/services/location/ReplayedLocation.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "platform/services/system/DesktopPhotoGallerySaver.h"
#include "platform/services/system/RecordingShareSheet.h"
#include "platform/services/system/RecordingUrlOpener.h"
#include "platform/services/system/Vibration.h"
#include "screens/gallery/PhotoGalleryControls.h"
#include "state/UnfinishedWrites.h"

namespace glendrow::app {
namespace {

using namespace platform;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
  stopRequested = 1;
}

// Ctrl-C or a TERM ends a headless run like a closed window: scenes shut down, preferences saved.
// (With a window SDL turns these signals into a quit event itself.)
class StopSignals {
 public:
  StopSignals() {
    stopRequested = 0;
    previousInt_ = std::signal(SIGINT, RequestStop);
    previousTerm_ = std::signal(SIGTERM, RequestStop);
  }
  ~StopSignals() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

std::filesystem::path PicturesFolder(const Settings& settings) {
  if (settings.headless) return std::filesystem::path(settings.dataFolder) / "Pictures";
  return DesktopPhotoGallerySaver::UserPicturesFolder();
}

}  // namespace

App::App(Settings settings) : settings_(std::move(settings)) {}

App::~App() {
  engine_.reset();
  if (Localisation::Instance() == localisation_.get()) Localisation::SetInstance(nullptr);
  if (Location::Instance() == location_.get() || Location::Instance() == &scriptedLocation_)
    Location::SetInstance(nullptr);
  if (Http::Instance() == http_.get()) Http::SetInstance(nullptr);
  if (UrlOpener::Instance() == urlOpener_.get()) UrlOpener::SetInstance(nullptr);
  if (ShareSheet::Instance() == shareSheet_.get()) ShareSheet::SetInstance(nullptr);
  if (PhotoGallerySaver::Instance() == gallerySaver_.get()) PhotoGallerySaver::SetInstance(nullptr);
  if (Audio::Instance() == audio_.get()) Audio::SetInstance(nullptr);
  if (Vibration::Instance() == vibration_.get()) Vibration::SetInstance(nullptr);
  if (CameraService::Instance() == camera_.get() || CameraService::Instance() == &scriptedCamera_)
    CameraService::SetInstance(nullptr);
  if (PreferenceStore::Instance() == preferences_.get()) PreferenceStore::SetInstance(nullptr);
  if (Files::Instance() == files_.get()) Files::SetInstance(nullptr);
  if (renderer_ && ScreenCapture::Current() == renderer_.get()) ScreenCapture::SetCurrent(nullptr);
  if (renderer_ && FontMetrics::Current() == &renderer_->Metrics()) FontMetrics::SetCurrent(nullptr);
}

void App::AddScene(const std::string& name, std::function<void(Scene&)> builder) {
  extraScenes_.emplace_back(name, std::move(builder));
}

int App::Fail(int exitCode, std::string message) {
  failure_ = std::move(message);
  std::cerr << "glendrow: " << failure_ << std::endl;
  return exitCode;
}

int App::Run() {
  if (int code = Open(); code != 0) return code;
  std::optional<StopSignals> signals;
  if (settings_.headless) signals.emplace();
  return Close(Loop());
}

int App::Close(int code) {
  engine_->Shutdown();
  if (!preferences_->Save()) Log::Warning("The preferences could not be saved");
  WriteFrameTimes();
  return code;
}

// A stepped clock runs frames back to back, but while a download is under way a frame that finds
// nothing to do (nothing asked for the next frame, no task went on, none waits for the next frame
// or is due) waits a moment: it spins no longer, and the clock cannot outrun the network by more
// than a step per wait (the start screen's 30 s feed phase lasts at least 1800 waits).
bool App::SteppedFrameIdle() {
  const std::uint64_t resumes = engine_->tasks().resumes();
  const bool resumed = std::exchange(resumesSeen_, resumes) != resumes;
  if (resumed || engine_->nextFrameRequested() || engine_->SecondsUntilTaskDue() <= 0) return false;
  const content::APICaller* caller = content::APICaller::Instance();
  return http_->activeTransfers() > 0 || (caller && !caller->MediaQueuesIdle());
}

// Wall time of each frame's work on the main thread, the pacer's waits left out; a frame after a
// script's `mark` step has that label after a tab, so a bench can pick out a screen's frames.
void App::WriteFrameTimes() const {
  if (settings_.frameTimesFile.empty()) return;
  std::ofstream out(settings_.frameTimesFile);
  for (std::size_t i = 0; i < frameMilliseconds_.size(); ++i) {
    out << frameMilliseconds_[i];
    if (frameMarkOf_[i] != 0) out << '\t' << frameMarks_[frameMarkOf_[i]];
    out << '\n';
  }
  if (!out) Log::Warning("The frame times could not be written to " + settings_.frameTimesFile);
}

int App::Open() {
  // Checked before anything is made, so that a mistyped scene or script leaves nothing behind.
  if (!KnowsScene(settings_.scene))
    return Fail(2, "setting 'scene': there is no scene named '" + settings_.scene + "'");
  std::optional<AutomationScript> script;
  if (!settings_.scriptFile.empty()) {
    script = AutomationScript::Load(settings_.scriptFile);
    if (!script->error.empty()) return Fail(2, "script " + settings_.scriptFile + " " + script->error);
  }
  if (!OpenServices() || !OpenScreen()) return 1;
  Random::InitState(settings_.randomSeed ? *settings_.randomSeed : std::random_device{}());
  content::APICaller::SetBaseAddress(settings_.contentBaseAddress);
  content::APICaller::SetFetchAhead(settings_.fetchAhead);
  if (settings_.headless && !settings_.scriptFile.empty() && settings_.pace == Settings::Pace::Fast) {
    auto stepped = std::make_unique<ManualClock>();
    steppedClock_ = stepped.get();
    clock_ = std::move(stepped);
  } else {
    clock_ = std::make_unique<SystemClock>();
  }
  engine_ = std::make_unique<Engine>(*clock_);
  InstallHooks();
  if (steppedClock_) {
    inputWaiter_ = std::make_unique<FrameWaiter>();
    waiter_ = std::make_unique<TransferFrameWaiter>(*inputWaiter_, *http_);
  } else {
    OpenPacer();
  }
  RegisterScenes(engine_->scenes(), stores_, settings_);
  if (settings_.sceneTest) RegisterTestScenes(engine_->scenes());
  for (auto& [name, builder] : extraScenes_) engine_->scenes().Register(name, builder);
  engine_->LoadFirstScene(settings_.scene);
  ArrivalAlert::Install(settings_.arrivalAlerts);
  if (script) {
    GameObject& driver = GameObject::Create("AutomationDriver");
    DontDestroyOnLoad(&driver);
    AutomationHooks hooks{[this](double lat, double lon) { SetLocation(lat, lon); },
                          [this](std::size_t count) { return log_.Tail(count); },
                          [this]() -> ScriptedCamera& { return CameraInFront(); }};
    automation_ = &driver.AddComponent<Automation>(std::move(*script), std::move(hooks));
  }
  return 0;
}

bool App::KnowsScene(const std::string& name) {
  SceneManager scenes;
  RegisterScenes(scenes, stores_, settings_);
  if (settings_.sceneTest) RegisterTestScenes(scenes);
  for (auto& [extra, builder] : extraScenes_) scenes.Register(extra, builder);
  return scenes.Has(name);
}

bool App::OpenServices() {
  const auto runStart = std::filesystem::file_time_type::clock::now();
  const std::string persistent = settings_.dataFolder + "/" + kPersistentFolder;
  if (!Files::CreateFolder(persistent)) {
    Fail(1, "setting 'data_folder': cannot create '" + persistent + "'");
    return false;
  }
  platform_pick::ApplyDeviceCulture();
  ImageCodec::SetPixelBudget(std::int64_t(settings_.maxImageMegapixels) * 1'000'000);
  Text::SetTextScale(settings_.textScale);
  files_ = std::make_unique<Files>(persistent, settings_.assetFolder);
  files_->SetAssetArrival(platform_pick::OpenAssetArrival(settings_.assetFolder));
  Files::SetInstance(files_.get());
  preferences_ = std::make_unique<PreferenceStore>(settings_.dataFolder + "/" + kPreferencesFile);
  if (preferences_->fileRefused()) {
    Fail(1, "cannot keep progress: '" + preferences_->file().string() + "' is not a regular file");
    return false;
  }
  PreferenceStore::SetInstance(preferences_.get());
  http_ = platform_pick::OpenHttp(settings_.http);
  Http::SetInstance(http_.get());
  const LocationSource& source = settings_.location;
  if (source.kind == LocationSource::Kind::Fixed)
    location_ = std::make_unique<FixedLocation>(source.latitude, source.longitude);
  else if (source.kind == LocationSource::Kind::Gpx)
    location_ = std::make_unique<ReplayedLocation>(source.gpxFile);
  else if (!settings_.headless)
    location_ = platform_pick::OpenDeviceLocation();
  Location::SetInstance(location_ ? location_.get() : &scriptedLocation_);
  OpenCamera();
  OpenAudio();
  vibration_ = platform_pick::OpenVibration();
  Vibration::SetInstance(vibration_.get());
  localisation_ = std::make_unique<Localisation>(preferences_.get(), settings_.language);
  Localisation::SetInstance(localisation_.get());
  // A headless run opens nothing on the machine's desktop; it logs the address instead, and the
  // screens, told nothing opens, say what the address holds.
  if (settings_.headless) {
    auto recorder = std::make_unique<RecordingUrlOpener>();
    recorder->canOpen = false;
    urlOpener_ = std::move(recorder);
  } else {
    urlOpener_ = platform_pick::OpenUrlOpener();
  }
  UrlOpener::SetInstance(urlOpener_.get());
  OpenShareAndGallery();
  state::UnfinishedWrites::Sweep(settings_.dataFolder,
                                 PicturesFolder(settings_) / screens::PhotoGalleryControls::kAlbum, runStart);
  return true;
}

// A headless run shares nothing on the machine's desktop (it logs the request) and saves into
// "Pictures" in the data folder, so a tour leaves the user's pictures alone.
void App::OpenShareAndGallery() {
  if (settings_.headless) {
    shareSheet_ = std::make_unique<RecordingShareSheet>();
    gallerySaver_ = std::make_unique<DesktopPhotoGallerySaver>(PicturesFolder(settings_));
  } else {
    shareSheet_ = platform_pick::OpenShareSheet();
    gallerySaver_ = platform_pick::OpenGallerySaver();
  }
  ShareSheet::SetInstance(shareSheet_.get());
  PhotoGallerySaver::SetInstance(gallerySaver_.get());
}

bool App::OpenScreen() {
  SdlRendererSettings screen;
  screen.width = settings_.screenWidth;
  screen.height = settings_.screenHeight;
  screen.headless = settings_.headless;
  screen.windowScale = settings_.windowScale;
  screen.renderer = platform_pick::WindowRenderer(
      settings_.renderer == Settings::Renderer::Software      ? RendererChoice::Software
      : settings_.renderer == Settings::Renderer::Accelerated ? RendererChoice::Accelerated
                                                              : RendererChoice::Auto);
  screen.screenFromDesktop = !settings_.screenSizeGiven && settings_.windowScale <= 0;
  renderer_ = SdlRenderer::Create(screen);
  if (!renderer_) {
    Fail(1, settings_.headless ? "cannot start the headless renderer"
                               : "cannot open a window (try --headless); the log above says why");
    return false;
  }
  // The screens lay out for the screen the renderer chose (a window may take the desktop's shape).
  Canvas::SetScreenSize(renderer_->screenWidth(), renderer_->screenHeight());
  FitDecodesToWindow();
  FontMetrics::SetCurrent(&renderer_->Metrics());
  ScreenCapture::SetCurrent(renderer_.get());
  if (!settings_.headless)
    input_ = std::make_unique<SdlInput>([this] { return SdlInput::MappingOf(*renderer_); });
  return true;
}

void App::InstallHooks() {
  engine_->AddHook(FramePhase::Input, [this] { PollInput(); });
  CameraFeed::AddFrameHook(*engine_);
  engine_->AddHook(FramePhase::Requests, [this] { http_->Poll(); });
  engine_->AddHook(FramePhase::Requests, [this] {
    if (audio_) audio_->Poll();
  });
  engine_->AddHook(FramePhase::Layout, [] { UiLayout::Run(); });
  engine_->AddHook(FramePhase::Render, [this] { Render(); });
}

void App::OpenPacer() {
  if (input_)
    inputWaiter_ = std::make_unique<SdlFrameWaiter>();
  else
    inputWaiter_ = std::make_unique<FrameWaiter>();
  waiter_ = std::make_unique<TransferFrameWaiter>(*inputWaiter_, *http_);
  const double rate = FramePacer::FrameRate(renderer_->DisplayRefreshRate(), settings_.maxFps);
  pacer_ = std::make_unique<FramePacer>(*clock_, *waiter_, rate);
  pacer_->AddActivity([this] { return http_->activeTransfers() > 0; });
  // Cached media are answered (and decoded) frame by frame with no transfer open; at the idle
  // rate the start screen would judge them missing and ask to download what is already here.
  pacer_->AddActivity([] {
    const content::APICaller* caller = content::APICaller::Instance();
    return caller && !caller->MediaQueuesIdle();
  });
}

// The one input hook of a run: the window's events are delivered (quit, the back key to the
// screens' back handlers, pointer events into the current EventSystem's queue beside what a script
// injected), then the EventSystem handles its queue, all within this frame's input phase.
void App::PollInput() {
  if (input_) {
    const std::vector<InputEvent> events = input_->Poll();
    if (!events.empty()) engine_->RequestNextFrame();  // what they start may show only next frame
    for (const InputEvent& event : events) {
      if (event.type == InputEvent::Type::Quit)
        engine_->Quit();
      else if (event.type == InputEvent::Type::Back)
        DispatchBack();
      else if (EventSystem* events = EventSystem::current())
        events->Inject(event);
    }
  }
  EventSystem::ProcessCurrent();
}

void App::FitDecodesToWindow() {
  const float width = float(renderer_->screenWidth()), height = float(renderer_->screenHeight());
  const Vector2 window = renderer_->headless() ? Vector2{width, height} : renderer_->WindowSize();
  const float scale = std::min({1.f, window.x / width, window.y / height});
  const int limitWidth = std::max(1, int(std::lround(width * scale)));
  const int limitHeight = std::max(1, int(std::lround(height * scale)));
  if (limitWidth != ImageCodec::displayWidth() || limitHeight != ImageCodec::displayHeight())
    ImageCodec::SetDisplayLimit(limitWidth, limitHeight);
}

void App::Render() {
  FitDecodesToWindow();                  // a window may be resized
  if (!renderer_->WantsFrame()) return;  // headless frames nobody captures are not drawn
  DrawList list;
  UiDrawListBuilder::Build(list);
  // A change on screen is often one of several: the loop stays paced until a frame repeats.
  if (renderer_->Draw(list)) engine_->RequestNextFrame();
}

void App::SetLocation(double latitude, double longitude) {
  // From the first scripted position on the reading is the script's; the service keeps the state
  // the app had brought it to (started or not, permission given or not).
  if (Location* current = Location::Instance(); current && current != &scriptedLocation_) {
    scriptedLocation_.SetStatus(current->status());
    scriptedLocation_.SetEnabledByUser(current->isEnabledByUser());
  }
  scriptedLocation_.SetPosition(latitude, longitude);
  Location::SetInstance(&scriptedLocation_);
}

void App::OpenCamera() {
  const std::string& source = settings_.cameraSource;
  if (source == "device" || source.starts_with("v4l2:"))
    camera_ = platform_pick::OpenDeviceCamera(source);
  else if (source.starts_with("image:"))
    camera_ = std::make_unique<ImageCamera>(source.substr(6));
  else if (source.starts_with("qr:"))
    camera_ = std::make_unique<QrCamera>(source.substr(3));
  if (camera_)
    CameraService::SetInstance(camera_.get());
  else if (source.empty() && settings_.headless)
    CameraService::SetInstance(&scriptedCamera_);
  else
    CameraService::SetInstance(nullptr);  // "none": the device has no camera
}

void App::OpenAudio() {
  // Without a sound device (or headless) guides still load and play, silently on the clock.
  audio_ = SdlAudio::Open(settings_.headless ? SdlAudio::Playback::Clock : SdlAudio::Playback::Device);
  Audio::SetInstance(audio_.get());
}

ScriptedCamera& App::CameraInFront() {
  // The scripted camera takes the configured one's place under the same names, so that a feed
  // that plays now opens its camera again on it.
  if (CameraService::Instance() != &scriptedCamera_) {
    if (std::vector<CameraDevice> devices = CameraService::Devices(); !devices.empty())
      scriptedCamera_.SetDevices(std::move(devices));
    CameraService::SetInstance(&scriptedCamera_);
  }
  return scriptedCamera_;
}

int App::Loop() {
  while (Step()) {
    if (pacer_) pacer_->WaitForNextFrame(*engine_);
    if (steppedClock_ && SteppedFrameIdle()) waiter_->Sleep(kSteppedIdleSeconds);
  }
  return Outcome();
}

bool App::Step() {
  if (engine_->quitRequested() || stopRequested) return false;
  if (steppedClock_) steppedClock_->Advance(kScriptFrameSeconds);
  engine_->FinishHeldWaits();
  const auto start = std::chrono::steady_clock::now();
  engine_->Frame();
  if (!settings_.frameTimesFile.empty()) {
    frameMilliseconds_.push_back(
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count());
    frameMarkOf_.push_back(CurrentMark());
  }
  return true;
}

std::size_t App::CurrentMark() {
  if (!automation_ || automation_->mark().empty()) return 0;
  if (frameMarks_.back() != automation_->mark()) frameMarks_.push_back(automation_->mark());
  return frameMarks_.size() - 1;
}

int App::Outcome() {
  if (!automation_) return 0;
  const AutomationResult& result = automation_->result();
  if (result.finished) {
    if (result.exitCode != 0) failure_ = result.failure;
    return result.exitCode;
  }
  const AutomationStep* step = automation_->currentStep();
  return Fail(1, step ? "script line " + std::to_string(step->line) + ": " + step->source +
                            ": the app ended before this step was done"
                      : "the app ended before the script began");
}

}  // namespace glendrow::app
