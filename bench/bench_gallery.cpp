// The photo gallery with 300 photos of 1080 x 1920, drawn headless by the software renderer: time
// from loading the scene to its first page drawn, frame times while gliding page to page, and the
// peak resident size. The yardstick, in the same run: reading and decoding one photo alone. Pinned
// to one core (the first that `taskset` allows); gliding frames start every 16.7 ms, as the app's
// pacer starts them.
//
//   build/rel/bench/bench_gallery

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "Harness.h"
#include "HeadlessDrawing.h"
#include "OneCore.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/render/SdlFontMetrics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/images/PixelCache.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "screens/gallery/GalleryScene.h"
#include "screens/gallery/PhotoGalleryControls.h"
#include "support/TempDir.h"
#include "widgets/ScrollSnapRect.h"

namespace {

using namespace glendrow::platform;
using WallClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kPhotos = 300;

double Milliseconds(WallClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Linux counts ru_maxrss in kilobytes, so 307200 comes out as 300 MB. It is a high-water mark for
// the whole process and does not go down when memory is freed.
double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// A capture-like picture: gradients with noise, so PNG sizes and decode times are honest.
PixelBuffer PhotoPixels() {
  // The buffer is sized on the next line from its own width and height, at four bytes a pixel:
  // 1080 * 1920 * 4 = 8294400 bytes.
  PixelBuffer p{1080, 1920, {}};
  p.rgba.resize(std::size_t(p.width) * p.height * 4);
  std::uint32_t seed = 12345;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top four bits give 0 to 15, so the noise runs from -8 to 7. The fixed seed makes the
      // same picture on every run.
      const int noise = int(seed >> 28) - 8;
      std::uint8_t* px = &p.rgba[(std::size_t(y) * p.width + x) * 4];
      // Without the clamp the noise would wrap at the edges: at x = 0 a noise of -8 would be
      // stored as 248, a bright speck on the dark side.
      px[0] = std::uint8_t(std::clamp(x * 255 / p.width + noise, 0, 255));
      px[1] = std::uint8_t(std::clamp(y * 255 / p.height + noise, 0, 255));
      px[2] = std::uint8_t(std::clamp((x + y) % 256 + noise, 0, 255));
      px[3] = 255;
    }
  return p;
}

// Encodes one picture and copies the file under the other names, which spares 299 PNG encodings.
// The result lists the paths in the order they were made, the encoded one first.
std::vector<std::string> WritePhotos(const fs::path& folder) {
  const fs::path first = folder / "Screenshot01-01-2021-00-00-00.png";
  ImageCodec::EncodePng(PhotoPixels(), first.string());
  std::vector<std::string> paths{first.string()};
  for (int i = 1; i < kPhotos; ++i) {
    char name[64];
    // The index is spread over two fields to keep names distinct and in sorted order: 61 gives
    // 01-01 and 299 gives 04-59. Index 0 would give the name of the first file, so the loop starts
    // at 1.
    std::snprintf(name, sizeof name, "Screenshot01-01-2021-%02d-%02d-00.png", i / 60, i % 60);
    fs::copy_file(first, folder / name);
    paths.push_back((folder / name).string());
  }
  return paths;
}

// Times reading and decoding together, five times over, and answers the middle run, so that one
// slow run does not move the yardstick.
double DecodeOnePhoto(const std::string& path) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    const auto start = WallClock::now();
    auto bytes = Files::ReadBytes(path);
    auto pixels = ImageCodec::DecodePixels(*bytes, ImageCodec::displayWidth(), ImageCodec::displayHeight());
    runs.push_back(Milliseconds(WallClock::now() - start));
    if (!pixels) std::fprintf(stderr, "the yardstick photo did not decode\n");
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// Takes its own copy to sort, so the caller's frames keep their order. The list must hold at least
// one value. With 200 values a share of 0.5 picks index 100; a share of 1.0 would give 200, which
// is held to 199, the largest.
double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(share * values.size()))];
}

}  // namespace

// Exits with 0 when the peak stays under 300 MB, 2 when it does not, and 1 when there is no
// renderer.
int main() {
  glendrow::bench::SayHarness("the gallery screen, built");
  PinToOneCore();
  glendrow::test::TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  const std::vector<std::string> photos = WritePhotos(data);
  std::printf("%d photos of 1080 x 1920, %.1f KB each on disk\n", kPhotos, fs::file_size(photos[0]) / 1024.0);

  Files files(data.string(), dir.str());
  Files::SetInstance(&files);
  PreferenceStore prefs(dir.path() / "preferences.json");
  PreferenceStore::SetInstance(&prefs);
  Localisation localisation(&prefs, std::string(Localisation::kEnglish));
  Localisation::SetInstance(&localisation);
  auto renderer = glendrow::bench::HeadlessScreen();
  if (!renderer) return 1;

  const double yardstick = DecodeOnePhoto(photos[0]);
  // The scene load below is then timed from an empty pixel cache, whatever ran before it.
  PixelCache::Instance().Clear();

  // The clock is moved by hand, 1/60 s before each frame, so the engine's time does not depend on
  // how long drawing takes.
  ManualClock clock;
  Engine engine(clock);
  engine.AddHook(FramePhase::Layout, [] { UiLayout::Run(); });
  engine.AddHook(FramePhase::Render, [&] {
    DrawList list;
    UiDrawListBuilder::Build(list);
    renderer->Draw(list);
  });
  engine.scenes().Register("Gallery", [](Scene&) { glendrow::screens::GalleryScene::Build(); });

  // The measured span covers both the load and the one frame that draws the page.
  const auto loadStart = WallClock::now();
  engine.LoadFirstScene("Gallery");
  clock.Advance(1.0 / 60);
  engine.Frame();
  const double firstPage = Milliseconds(WallClock::now() - loadStart);

  auto* controls = FindObjectOfType<glendrow::screens::PhotoGalleryControls>();
  // Half a second on the first page before the first swipe, as a visitor looks at it.
  for (int frame = 0; frame < 30; ++frame) {
    const auto start = WallClock::now();
    clock.Advance(1.0 / 60);
    engine.Frame();
    // The wait counts from the start of the frame: 5 ms of work leaves about 11.7 ms of sleep, and
    // a frame over 16.667 ms goes straight on to the next.
    std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
  }
  std::vector<double> frames;
  for (int page = 1; page <= 20; ++page) {
    controls->scrollSnapRect->NextScreen();
    // Each glide runs to its end before the next swipe, so the frames of all 20 pages land in one
    // list.
    while (controls->scrollSnapRect->gliding()) {
      const auto start = WallClock::now();
      clock.Advance(1.0 / 60);
      engine.Frame();
      // Recorded before the sleep, so that the figure is the work alone and not the pacing.
      frames.push_back(Milliseconds(WallClock::now() - start));
      std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));  // the app's pace
    }
  }
  // Read before the shutdown, while the scene is still up.
  const double cachedMegabytes = PixelCache::Instance().bytes() / 1048576.0;
  engine.Shutdown();

  std::printf("yardstick: one photo read and decoded at display size   %8.1f ms (median of 5)\n", yardstick);
  std::printf("gallery: scene load to first page drawn                  %8.1f ms (%.1f yardsticks)\n",
              firstPage, firstPage / yardstick);
  std::printf("gallery: frames while gliding over 20 pages: %zu, median %.1f ms, p95 %.1f ms, max %.1f ms\n",
              frames.size(), Percentile(frames, 0.5), Percentile(frames, 0.95), Percentile(frames, 1.0));
  std::printf("gallery: pixel cache %.1f MB of %.1f MB budget; peak resident %.1f MB (limit 300 MB)\n",
              cachedMegabytes, PixelCache::Instance().budget() / 1048576.0, PeakRssMegabytes());
  // The instances are locals of main, so the global pointers are cleared before those objects go
  // out of scope.
  Localisation::SetInstance(nullptr);
  PreferenceStore::SetInstance(nullptr);
  Files::SetInstance(nullptr);
  FontMetrics::SetCurrent(nullptr);
  return PeakRssMegabytes() < 300 ? 0 : 2;
}
