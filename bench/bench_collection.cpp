// The collection screen with a long bird store: the time from loading scene "Collection" to its
// first frame drawn (the software renderer at phone size, headless) and the peak resident size,
// for 0, 14 and 500 birds with 512 x 512 PNG icons on disk, half of them collected. The yardstick,
// in the same run and on the same files: decoding the 500 icons alone, the way the store's
// textures decode (lazily, fitted to the screen, into the pixel cache). Each case runs in a
// child process of its own so that its peak resident size is its own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include "Harness.h"
#include "HeadlessDrawing.h"
#include "content/BirdsJsonObject.h"
#include "content/ContentStores.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/storage/PreferenceStore.h"
#include "screens/collection/CollectionScene.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "support/TempDir.h"

namespace {

using namespace glendrow;
using Clock = std::chrono::steady_clock;

constexpr int kIconCount = 500;
constexpr int kIconSize = 512;

// A bird-like blot on a clear ground, with noise in its colour so that PNG does not shrink it to
// nothing: icons of the size and kind the content server serves.
platform::PixelBuffer Icon(int seed) {
  platform::PixelBuffer p{kIconSize, kIconSize,
                          std::vector<std::uint8_t>(std::size_t(kIconSize) * kIconSize * 4)};
  std::uint32_t noise = 2166136261u ^ std::uint32_t(seed);
  const float c = kIconSize / 2.0f;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const float dx = (x - c) / (c * 0.9f), dy = (y - c) / (c * 0.6f);
      std::uint8_t* px = &p.rgba[(std::size_t(y) * kIconSize + x) * 4];
      const bool body = dx * dx + dy * dy < 1;
      px[0] = std::uint8_t((seed * 37 + x) & 0xff);
      px[1] = std::uint8_t((y + (noise >> 28)) & 0xff);
      px[2] = std::uint8_t((x ^ y) & 0xff);
      px[3] = body ? 255 : 0;
    }
  return p;
}

struct IconFiles {
  test::TempDir dir;
  std::vector<std::string> paths;
  IconFiles() {
    for (int i = 0; i < kIconCount; ++i) {
      paths.push_back((dir.path() / ("icon" + std::to_string(i) + ".png")).string());
      if (!platform::ImageCodec::EncodePng(Icon(i), paths.back())) std::abort();
    }
  }
};

const IconFiles& Icons() {
  static const IconFiles files;
  return files;
}

struct Measured {
  double milliseconds = 0;
  double peakMegabytes = 0;
};

// Runs `work` in a child process; it answers the milliseconds it measured, the parent adds the
// child's peak resident size.
Measured InChild(const std::function<double()>& work) {
  int channel[2];
  if (pipe(channel) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const double ms = work();
    if (write(channel[1], &ms, sizeof ms) != sizeof ms) _exit(1);
    _exit(0);
  }
  close(channel[1]);
  Measured result;
  if (read(channel[0], &result.milliseconds, sizeof result.milliseconds) != sizeof result.milliseconds)
    result.milliseconds = NAN;
  close(channel[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  result.peakMegabytes = usage.ru_maxrss / 1024.0;
  return result;
}

void Report(benchmark::State& state, const Measured& m) {
  state.SetIterationTime(m.milliseconds / 1000);
  state.counters["elapsed_ms"] = m.milliseconds;
  state.counters["peak_rss_MB"] = m.peakMegabytes;
}

double DecodeIconsAlone() {
  platform::ImageCodec::SetDisplayLimit(1080, 1920);
  const auto start = Clock::now();
  std::vector<std::shared_ptr<platform::Texture>> icons;
  for (const std::string& path : Icons().paths) {
    icons.push_back(platform::ImageCodec::DecodeFile(path));
    benchmark::DoNotOptimize(icons.back()->Pixels());
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A whole app's worth of the collection: the bird manager in a start scene, the store filled with
// file-backed icons, progress in a preference store, and the renderer drawing each frame.
double CollectionFirstFrame(int birds) {
  test::TempDir dir;
  platform::PreferenceStore prefs{dir.path() / "preferences.json"};
  platform::PreferenceStore::SetInstance(&prefs);
  platform::Localisation localisation{&prefs, "Lithuanian"};
  platform::Localisation::SetInstance(&localisation);
  platform::Canvas::SetScreenSize(1080, 1920);
  platform::ImageCodec::SetDisplayLimit(1080, 1920);
  platform::SdlRendererSettings settings;
  settings.headless = true;
  settings.renderEveryFrame = true;
  auto renderer = platform::SdlRenderer::Create(settings);
  if (!renderer) return NAN;

  content::ContentStores stores;
  platform::ManualClock clock;
  platform::Engine engine{clock};
  bench::AddDrawingHooks(engine, *renderer);
  engine.scenes().Register("Start", [&stores](platform::Scene&) {
    platform::GameObject::Create("BirdManager").AddComponent<state::BirdManager>().birdsData = &stores.birds;
  });
  engine.scenes().Register("Collection",
                           [&stores](platform::Scene&) { screens::CollectionScene::Build(stores); });
  engine.LoadFirstScene("Start");
  clock.Advance(1.0 / 60);
  engine.Frame();
  for (int i = 0; i < birds; ++i) {
    content::BirdsJsonObject record;
    record.id = i + 1;
    record.name_lt = record.name_en = "Paukštis";
    stores.birds.updateBirdData(record);
    stores.birds.birds->back()->OnPhotoReceived(Icons().paths[std::size_t(i)]);
    if (i % 2 == 0) state::PlayerData::Instance()->SaveBirdStatus(i + 1, true, false);
  }

  const auto start = Clock::now();
  engine.scenes().LoadScene("Collection");
  // The load happens at the end of this frame; the next one starts the screen, lays it out and draws it.
  for (int frame = 0; frame < 2; ++frame) {
    clock.Advance(1.0 / 60);
    engine.Frame();
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  engine.Shutdown();
  return ms;
}

void BM_DecodeIconsAlone(benchmark::State& state) {
  Icons();
  for (auto _ : state) Report(state, InChild(DecodeIconsAlone));
}
BENCHMARK(BM_DecodeIconsAlone)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CollectionFirstFrame(benchmark::State& state) {
  Icons();
  const int birds = int(state.range(0));
  for (auto _ : state) Report(state, InChild([birds] { return CollectionFirstFrame(birds); }));
}
BENCHMARK(BM_CollectionFirstFrame)
    ->Arg(0)
    ->Arg(14)
    ->Arg(kIconCount)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return glendrow::bench::RunHarnessBenchmarks(argc, argv, "the collection screen, built");
}
