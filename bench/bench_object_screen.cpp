// The object screen with 20 photos of 4000 x 3000: the time from the scene load to its first frame
// drawn, the frame time while the carousel is swiped (a swipe to the next photo every 20 frames,
// a third of a second, the first lap decoding each photo, the second drawing decoded ones) with
// the zoomed view open and closed, and the peak resident memory. Drawn headless with the software
// renderer at phone size, pinned to one core (the first that `taskset` allows).
//
// Yardsticks in the same run: reading the 20 files from the disk, and libjpeg-turbo decoding one
// photo by itself, at full size and at the 1/4 scale that fits the screen. The photos are made in a
// child process and the yardsticks run after the peak is read, so the peak is the screen's own.

#include <sys/resource.h>
#include <sys/wait.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "Harness.h"
#include "HeadlessDrawing.h"
#include "OneCore.h"
#include "content/ContentStores.h"
#include "content/RouteJsonObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/render/SdlFontMetrics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/location/ScriptedLocation.h"
#include "screens/object/ObjectScene.h"
#include "screens/object/ObjectScreenControls.h"
#include "state/BirdManager.h"
#include "state/RouteAndObjectManager.h"
#include "support/JpegBytes.h"
#include "support/TempDir.h"

namespace {

using namespace glendrow;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr int kPhotos = 20;
constexpr int kFramesPerSwipe = 20;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Gradients with noise, different per photo: closer to a photo's entropy than flat colour.
Bytes PhotoLikeJpeg(int seed) {
  Bytes rgb(std::size_t(kWidth) * kHeight * 3);
  std::uint32_t state = 12345u + std::uint32_t(seed);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      state = state * 1664525u + 1013904223u;
      const int noise = int(state >> 27) - 16;
      std::uint8_t* p = &rgb[(std::size_t(y) * kWidth + x) * 3];
      p[0] = std::uint8_t(std::clamp(x * 255 / kWidth + noise + seed * 9, 0, 255));
      p[1] = std::uint8_t(std::clamp(y * 255 / kHeight + noise, 0, 255));
      p[2] = std::uint8_t(std::clamp((x + y) / 16 % 256 + noise, 0, 255));
    }
  }
  return test::EncodeJpeg(rgb, kWidth, kHeight, 3, 85, TJSAMP_420);
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct FrameTimes {
  std::vector<double> ms;
  void Add(double value) { ms.push_back(value); }
  void Print(const char* what) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms) sum += m;
    std::printf("%-44s mean %7.2f ms  median %7.2f ms  p99 %7.2f ms  max %7.2f ms  (%zu frames)\n", what,
                sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), ms.size());
  }
};

// libjpeg-turbo alone: one photo decoded at a scale (num/den), best of a few runs.
double TurboDecodeMs(const Bytes& jpeg, int num, int den) {
  tjhandle handle = tjInitDecompress();
  const tjscalingfactor factor{num, den};
  const int w = TJSCALED(kWidth, factor), h = TJSCALED(kHeight, factor);
  std::vector<std::uint8_t> out(std::size_t(w) * h * 4);
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    tjDecompress2(handle, jpeg.data(), jpeg.size(), out.data(), w, 0, h, TJPF_RGBA, TJFLAG_FASTDCT);
    best = std::min(best, Ms(Clock::now() - start));
  }
  tjDestroy(handle);
  return best;
}

class Bench {
 public:
  Bench() {
    renderer_ = bench::HeadlessScreen();
    platform::Localisation::SetInstance(&localisation_);
    platform::Location::SetInstance(&location_);
    location_.SetPosition(54.1, 24.4);
    if (renderer_) bench::AddDrawingHooks(engine_, *renderer_);
    engine_.scenes().Register("Start", [this](platform::Scene&) {
      auto& services = platform::GameObject::Create("Services");
      auto& routes = services.AddComponent<state::RouteAndObjectManager>();
      routes.routesData = &stores_.routes;
      routes.seasonsData = &stores_.seasons;
      services.AddComponent<state::BirdManager>().birdsData = &stores_.birds;
    });
    engine_.scenes().Register("Object",
                              [](platform::Scene&) { screens::ObjectScene::Build("https://maps.example"); });
  }
  ~Bench() {
    engine_.Shutdown();
    platform::Location::SetInstance(nullptr);
    platform::Localisation::SetInstance(nullptr);
    platform::FontMetrics::SetCurrent(nullptr);
  }
  bool ok() const { return renderer_ != nullptr; }

  void AddObject(const std::vector<std::string>& photoFiles) {
    content::RouteJsonObject route;
    route.routeobjs.push_back(
        {.name_lt = "Objektas", .name_en = "Object", .id = 1, .latitude = 54.06, .longitude = 24.4});
    stores_.routes.updateRouteData(route);
    auto& object = *(*stores_.routes.routes)[0]->routeObjects[0];
    for (const std::string& file : photoFiles) object.OnPhotoReceived(file);
    engine_.LoadFirstScene("Start");
    Frame();
    state::RouteAndObjectManager::Instance()->selectedRoute = 0;
    state::RouteAndObjectManager::Instance()->selectedObject = 0;
  }

  // Scene load to the end of the first frame drawing it.
  double OpenObjectScreen() {
    const auto start = Clock::now();
    engine_.scenes().LoadScene("Object");
    Frame();  // the load happens at the end of this frame
    Frame();  // set-up, layout and the first drawing of the object screen
    return Ms(Clock::now() - start);
  }

  screens::ObjectScreenControls& controls() {
    return *platform::FindObjectOfType<screens::ObjectScreenControls>();
  }

  // One swipe every kFramesPerSwipe frames; frames start every 16.7 ms, as the app's pacer starts
  // them, and photos decoded ahead share the core with them.
  void Swipe(int swipes, FrameTimes& times) {
    for (int i = 0; i < swipes * kFramesPerSwipe; ++i) {
      const auto start = Clock::now();
      if (i % kFramesPerSwipe == 0) controls().changePhoto(1);
      Frame();
      times.Add(Ms(Clock::now() - start));
      std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
    }
  }

  void Frame() {
    clock_.Advance(1.0 / 60);
    engine_.Frame();
  }

 private:
  content::ContentStores stores_;
  platform::Localisation localisation_{nullptr, std::string(platform::Localisation::kLithuanian)};
  platform::ScriptedLocation location_;
  std::unique_ptr<platform::SdlRenderer> renderer_;
  platform::ManualClock clock_;
  platform::Engine engine_{clock_};
};

}  // namespace

// Writes the photo files from a child process, so that making them leaves no mark on our peak.
bool WritePhotos(const std::vector<std::string>& files) {
  const pid_t child = fork();
  if (child == 0) {
    for (int i = 0; i < kPhotos; ++i) {
      const Bytes jpeg = PhotoLikeJpeg(i);
      std::ofstream(files[i], std::ios::binary)
          .write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    }
    _exit(0);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int main() {
  glendrow::bench::SayHarness("the object screen, built");
  PinToOneCore();
  test::TempDir dir;
  std::vector<std::string> files;
  for (int i = 0; i < kPhotos; ++i)
    files.push_back((dir.path() / ("photo" + std::to_string(i) + ".jpg")).string());
  if (!WritePhotos(files)) {
    std::fprintf(stderr, "could not write the photos\n");
    return 1;
  }
  std::printf("%d photos of %d x %d, %.1f MB of JPEG each\n", kPhotos, kWidth, kHeight,
              ReadFile(files[0]).size() / 1048576.0);

  double peak = 0;
  {
    Bench bench;
    if (!bench.ok()) {
      std::fprintf(stderr, "no headless renderer\n");
      return 1;
    }
    bench.AddObject(files);
    std::printf("scene load to the first frame drawn                  %7.2f ms\n", bench.OpenObjectScreen());

    FrameTimes firstLap, secondLap, zoomed;
    bench.Swipe(kPhotos, firstLap);
    bench.Swipe(kPhotos, secondLap);
    bench.controls().enableZoom();
    bench.Frame();
    bench.Swipe(kPhotos, zoomed);
    firstLap.Print("swiping, first lap (each photo decoded)");
    secondLap.Print("swiping, second lap (photos decoded before)");
    zoomed.Print("swiping in the zoomed view");
    const auto& shown = *bench.controls().photo->texture;
    std::printf("photo shown: native %d x %d, pixels %d x %d\n", shown.width(), shown.height(),
                shown.Pixels()->width, shown.Pixels()->height);
    peak = PeakRssMegabytes();
    std::printf("peak memory: %.1f MB (limit 300 MB): %s\n", peak, peak < 300 ? "ok" : "OVER");
  }

  const Bytes first = ReadFile(files[0]);
  const auto start = Clock::now();
  std::size_t read = 0;
  for (const auto& file : files) read += ReadFile(file).size();
  std::printf("yardstick: reading the 20 files from the disk        %7.2f ms (%zu bytes)\n",
              Ms(Clock::now() - start), read);
  std::printf("yardstick: libjpeg-turbo, one photo at full size     %7.2f ms\n", TurboDecodeMs(first, 1, 1));
  std::printf("yardstick: libjpeg-turbo, one photo at 1/4 (1000x750) %6.2f ms\n", TurboDecodeMs(first, 1, 4));
  return peak < 300 ? 0 : 1;
}
