// QR check-in costs: decoding one 1280 x 720 camera picture with a code and without one, by the
// app's scanner and by zxing-cpp called directly (the yardstick), and the QR check-in screen's
// whole frame (camera refresh, scanner, layout, software render at phone size) while a scan
// runs on pictures without a code, pinned to one core. The frame reports its median and 99th
// percentile; it must stay under 16.7 ms.

#include <benchmark/benchmark.h>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "Harness.h"
#include "OneCore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/render/SdlFontMetrics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/camera/CameraFeed.h"
#include "platform/services/camera/QrCamera.h"
#include "platform/services/camera/QrScanner.h"
#include "platform/services/camera/ScriptedCamera.h"
#include "screens/qrscan/QRScanControls.h"
#include "screens/qrscan/QRScanScene.h"

namespace {

using namespace glendrow::platform;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A picture with a camera's grain: gradients and noise, nothing a decoder can latch on to.
PixelBuffer Scenery(std::uint32_t seed) {
  PixelBuffer p{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight * 4)};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = int(seed >> 27) - 16;
      std::uint8_t* px = &p.rgba[(std::size_t(y) * kWidth + x) * 4];
      px[0] = std::uint8_t(std::clamp(x * 255 / kWidth + noise, 0, 255));
      px[1] = std::uint8_t(std::clamp(y * 255 / kHeight + noise, 0, 255));
      px[2] = std::uint8_t(std::clamp((x + y) % 256 + noise, 0, 255));
      px[3] = 255;
    }
  return p;
}

const std::string kCode = "https://glendrow.example/admin/lankytini-objektais/QR/12";

PixelBuffer Picture(bool withCode) {
  return withCode ? *QrCamera::Card(kCode, kWidth, kHeight) : Scenery(7);
}

void BM_ScannerDecode(benchmark::State& state) {
  const PixelBuffer picture = Picture(state.range(0) != 0);
  bool found = false;
  for (auto _ : state) found = QrScanner::Decode(picture).has_value();
  if (found != (state.range(0) != 0)) state.SkipWithError("the decode result is not the expected one");
}
BENCHMARK(BM_ScannerDecode)->ArgName("code")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ZxingAlone(benchmark::State& state) {
  const PixelBuffer picture = Picture(state.range(0) != 0);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  std::size_t found = 0;
  for (auto _ : state) {
    ZXing::ImageView view(picture.rgba.data(), picture.width, picture.height, ZXing::ImageFormat::RGBX);
    found = ZXing::ReadBarcodes(view, hints).size();
    benchmark::DoNotOptimize(found);
  }
  if ((found > 0) != (state.range(0) != 0)) state.SkipWithError("the decode result is not the expected one");
}
BENCHMARK(BM_ZxingAlone)->ArgName("code")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The screen on its own engine and renderer, the camera delivering a new picture every second
// frame (30 pictures a second at 60 frames), the automatic scan running throughout. Frames start
// every 16.7 ms, as the app's pacer starts them; the scanner's decodes share the core with them.
void BM_QrScanScreenFrame(benchmark::State& state) {
  PinToOneCore();

  SdlRendererSettings settings;
  settings.headless = true;
  settings.renderEveryFrame = true;
  auto renderer = SdlRenderer::Create(settings);
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  FontMetrics::SetCurrent(&renderer->Metrics());
  Canvas::SetScreenSize(settings.width, settings.height);
  ScriptedCamera camera;
  CameraService::SetInstance(&camera);
  const PixelBuffer pictures[2] = {Scenery(1), Scenery(2)};
  camera.ShowPicture(pictures[0]);

  SystemClock clock;
  Engine engine(clock);
  CameraFeed::AddFrameHook(engine);
  engine.AddHook(FramePhase::Layout, [] { UiLayout::Run(); });
  engine.AddHook(FramePhase::Render, [&renderer] {
    DrawList list;
    UiDrawListBuilder::Build(list);
    renderer->Draw(list);
  });
  engine.scenes().Register("QRScan", [](Scene&) { glendrow::screens::QRScanScene::Build(); });
  engine.LoadFirstScene("QRScan");

  std::vector<double> frames;
  long scanningFrames = 0;
  for (auto _ : state) {
    for (int i = 0; i < 600; ++i) {
      if (i % 2 == 0) camera.ShowPicture(pictures[(i / 2) % 2]);
      const auto start = std::chrono::steady_clock::now();
      engine.Frame();
      frames.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
      auto* controls = FindObjectOfType<glendrow::screens::QRScanControls>();
      if (controls && controls->scanner && controls->scanner->scanning()) ++scanningFrames;
    }
  }
  auto* controls = FindObjectOfType<glendrow::screens::QRScanControls>();
  const long decodes = controls && controls->scanner ? controls->scanner->decodesEnded() : 0;
  engine.Shutdown();
  CameraService::SetInstance(nullptr);
  FontMetrics::SetCurrent(nullptr);

  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["max_ms"] = frames.back();
  state.counters["scanning_share"] = double(scanningFrames) / double(frames.size());
  state.counters["decodes_per_s"] = double(decodes) / (double(frames.size()) / 60.0);
}
BENCHMARK(BM_QrScanScreenFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return glendrow::bench::RunHarnessBenchmarks(argc, argv, "the QR check-in screen and the scanner, built");
}
