// The camera screen: the frame time with a live 1280 x 720 camera feed and 14 stickers (median and
// 99th percentile, on one core), the time from the shutter to the photo on disk and to its
// thumbnail shown, and the peak resident memory with 500 birds in the strip. Drawn headless with
// the software renderer at phone size; the clock follows real time, so the screen's own wait for
// the photo file (at least one second) is part of the thumbnail's time.
//
// Yardsticks in the same run: libpng writing the same 1080 x 1920 picture to the same disk by
// itself, and for memory the same process with 14 birds, beside the icons' own pixel bytes.

#include <png.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Harness.h"
#include "HeadlessDrawing.h"
#include "OneCore.h"
#include "content/BirdsJsonObject.h"
#include "content/ContentStores.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SdlFontMetrics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/camera/CameraFeed.h"
#include "platform/services/camera/ScriptedCamera.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "screens/armode/ARModeControlls.h"
#include "screens/armode/ARModeScene.h"
#include "screens/common/BirdListItem.h"
#include "state/BirdManager.h"
#include "state/PhotoFiles.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"
#include "support/TempDir.h"

namespace {

using namespace glendrow;
using Clock = std::chrono::steady_clock;

constexpr int kStickers = 14;
constexpr int kFeedWidth = 1280;
constexpr int kFeedHeight = 720;
constexpr int kIconSize = 128;
constexpr int kFrames = 600;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A moving gradient: every frame of the feed differs from the one before.
platform::PixelBuffer FeedPicture(int frame) {
  platform::PixelBuffer p{kFeedWidth, kFeedHeight, {}};
  p.rgba.resize(std::size_t(kFeedWidth) * kFeedHeight * 4);
  for (int y = 0; y < kFeedHeight; ++y)
    for (int x = 0; x < kFeedWidth; ++x) {
      std::uint8_t* px = &p.rgba[(std::size_t(y) * kFeedWidth + x) * 4];
      px[0] = std::uint8_t(x + frame), px[1] = std::uint8_t(y - frame), px[2] = std::uint8_t((x + y) / 4),
      px[3] = 255;
    }
  return p;
}

class Bench {
 public:
  explicit Bench(int birds) {
    std::filesystem::create_directories(photos_);
    renderer_ = bench::HeadlessScreen();
    if (!renderer_) return;
    platform::ScreenCapture::SetCurrent(renderer_.get());
    platform::PreferenceStore::SetInstance(&prefs_);
    platform::Localisation::SetInstance(&localisation_);
    platform::Files::SetInstance(&files_);
    platform::CameraService::SetInstance(&camera_);
    platform::CameraFeed::AddFrameHook(engine_);
    bench::AddDrawingHooks(engine_, *renderer_);
    engine_.scenes().Register("Start", [this](platform::Scene&) {
      auto& services = platform::GameObject::Create("Services");
      services.AddComponent<state::RouteAndObjectManager>().routesData = &stores_.routes;
      services.AddComponent<state::BirdManager>().birdsData = &stores_.birds;
    });
    engine_.scenes().Register("ARMode", [this](platform::Scene&) { screens::ARModeScene::Build(stores_); });
    AddBirds(birds);
    camera_.ShowPicture(FeedPicture(0));
    engine_.LoadFirstScene("Start");
    Frame();
    state::BirdManager::Instance()->selectedCollectionBirdTexture = (*stores_.birds.birds)[0]->icon;
    engine_.scenes().LoadScene("ARMode");
    Frame(), Frame();
  }
  ~Bench() {
    engine_.Shutdown();
    platform::CameraService::SetInstance(nullptr);
    platform::Files::SetInstance(nullptr);
    platform::Localisation::SetInstance(nullptr);
    platform::PreferenceStore::SetInstance(nullptr);
    platform::ScreenCapture::SetCurrent(nullptr);
    platform::FontMetrics::SetCurrent(nullptr);
  }
  bool ok() const { return renderer_ != nullptr; }
  screens::ARModeControlls& controls() { return *platform::FindObjectOfType<screens::ARModeControlls>(); }

  void AddBirds(int count) {
    for (int id = 1; id <= count; ++id) {
      content::BirdsJsonObject bird;
      bird.id = id, bird.name_lt = "Paukštis", bird.name_en = "Bird";
      stores_.birds.updateBirdData(bird);
      (*stores_.birds.birds).back()->icon =
          platform::MemoryTexture::Solid(kIconSize, kIconSize, 0x336699ff + std::uint32_t(id) * 0x10100);
      state::PlayerData::Instance()->SaveBirdStatus(id, true, false);
    }
  }
  void PlaceStickers() {
    for (int i = 1; i < kStickers; ++i) controls().spawnedBirds[i]->ChangePhotoBirdTexture();
    Frame();
  }

  // One frame; the engine's clock moves by the real time since the previous frame began.
  double Frame() {
    const auto start = Clock::now();
    clock_.Advance(std::chrono::duration<double>(start - lastFrame_).count());
    lastFrame_ = start;
    engine_.Frame();
    return Ms(Clock::now() - start);
  }
  void NextFeedPicture(int frame) { camera_.ShowPicture(FeedPicture(frame)); }

  // Shutter to the photo on disk and to the thumbnail showing it.
  std::pair<double, double> Shoot() {
    auto* thumbnail = controls().gallery->GetComponent<platform::RawImage>();
    const auto before = thumbnail->texture;
    const auto start = Clock::now();
    controls().ScreenShot();
    double onDisk = -1;
    while (thumbnail->texture == before || !controls().gallery->activeSelf()) {
      Frame();
      if (onDisk < 0 && state::PhotoFiles::List(photos_.string()).size() > shots_)
        onDisk = Ms(Clock::now() - start);
      if (Ms(Clock::now() - start) > 20000) return {onDisk, -1};
    }
    ++shots_;
    return {onDisk, Ms(Clock::now() - start)};
  }
  std::string photosFolder() const { return photos_.string(); }

 private:
  test::TempDir dir_;
  std::filesystem::path photos_ = dir_.path() / "files";
  platform::Files files_{photos_.string(), dir_.str()};
  platform::PreferenceStore prefs_{dir_.path() / "preferences.json"};
  platform::Localisation localisation_{nullptr, std::string(platform::Localisation::kLithuanian)};
  platform::ScriptedCamera camera_;
  content::ContentStores stores_;
  std::unique_ptr<platform::SdlRenderer> renderer_;
  platform::ManualClock clock_;
  platform::Engine engine_{clock_};
  Clock::time_point lastFrame_ = Clock::now();
  std::size_t shots_ = 0;
};

// libpng alone writing the same picture the capture writes, best of three.
double LibpngWriteMs(const platform::PixelBuffer& pixels, const std::string& path) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels.width), image.height = png_uint_32(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    const auto start = Clock::now();
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.rgba.data(), 0, nullptr)) return -1;
    best = std::min(best, Ms(Clock::now() - start));
  }
  return best;
}

// The peak resident memory of a child process that opens the screen with `birds` in the strip.
double PeakOfScreenWith(int birds) {
  const pid_t child = fork();
  if (child == 0) {
    Bench bench(birds);
    if (!bench.ok()) _exit(1);
    for (int i = 0; i < 30; ++i) bench.Frame();
    _exit(bench.controls().spawnedBirds.size() == std::size_t(std::max(birds, 1)) ? 0 : 2);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main() {
  glendrow::bench::SayHarness("the camera screen, built");
  const double peak14 = PeakOfScreenWith(kStickers);
  const double peak500 = PeakOfScreenWith(500);
  PinToOneCore();
  Bench bench(kStickers);
  if (!bench.ok()) {
    std::fprintf(stderr, "no headless renderer\n");
    return 1;
  }
  bench.PlaceStickers();
  std::vector<double> frames;
  for (int i = 0; i < kFrames; ++i) {
    bench.NextFeedPicture(i + 1);  // made outside the timed frame, as a camera would deliver it
    frames.push_back(bench.Frame());
  }
  std::sort(frames.begin(), frames.end());
  std::printf(
      "frame, live %dx%d feed, %d stickers: median %6.2f ms  p99 %6.2f ms  max %6.2f ms (%d frames)\n",
      kFeedWidth, kFeedHeight, bench.controls().spawnedBirdCount, frames[frames.size() / 2],
      frames[frames.size() * 99 / 100], frames.back(), kFrames);

  for (int shot = 0; shot < 3; ++shot) {
    const auto [onDisk, shown] = bench.Shoot();
    std::printf("shot %d: shutter to file on disk %7.2f ms, to thumbnail shown %7.2f ms\n", shot + 1, onDisk,
                shown);
  }
  const auto screen = platform::ScreenCapture::Current()->ReadLastFrame();
  const std::string yardstick = bench.photosFolder() + "/yardstick.png.out";
  std::printf("yardstick: libpng writing the same %dx%d picture alone %7.2f ms\n", screen.width,
              screen.height, LibpngWriteMs(screen, yardstick));
  std::printf(
      "peak memory: 14 birds %.1f MB, 500 birds %.1f MB (the 486 more icons hold %.1f MB of pixels)\n",
      peak14, peak500, 486.0 * kIconSize * kIconSize * 4 / 1048576);
  return peak14 > 0 && peak500 > 0 ? 0 : 1;
}
