// The QR scanner on real pictures: codes drawn by zxing-cpp's writer, decoded by the scanner
// from a scripted camera's feed inside a component's Update on a hand-stepped engine.

#include "platform/services/camera/QrScanner.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Yield.h"
#include "platform/services/camera/QrCamera.h"
#include "platform/services/camera/ScriptedCamera.h"

namespace glendrow::platform {
namespace {

struct Result {
  long frame;
  bool insideUpdate;
  std::string type, text;
};

// Drives its scanner from Update, as a screen controller does, and records what comes out.
class ScanProbe : public Component {
 public:
  explicit ScanProbe(QrScannerSettings settings) : scanner(settings) {}
  void Awake() override {
    scanner.camera().Play();
    scanner.AddReadyListener([this] { readyFrames.push_back(Time::frameCount()); });
  }
  void Update() override {
    insideUpdate = true;
    scanner.Update();
    insideUpdate = false;
  }
  void ScanOnce() {
    scanner.Scan([this](const std::string& type, const std::string& text) {
      results.push_back({Time::frameCount(), insideUpdate, type, text});
      scanner.Stop();
    });
  }
  QrScanner scanner;
  bool insideUpdate = false;
  std::vector<Result> results;
  std::vector<long> readyFrames;
};

struct ScannerFixture {
  explicit ScannerFixture(QrScannerSettings settings = {}) {
    CameraService::SetInstance(&camera);
    CameraFeed::AddFrameHook(engine.engine);
    probe = &GameObject::Create("Scanner").AddComponent<ScanProbe>(settings);
  }
  ~ScannerFixture() {
    engine.engine.Shutdown();
    CameraService::SetInstance(nullptr);
  }
  ScriptedCamera camera;
  test::EngineFixture engine;
  ScanProbe* probe = nullptr;
};

PixelBuffer Grey(int width, int height, std::uint8_t level) {
  return {width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, level)};
}

PixelBuffer Noise(int width, int height) {
  std::mt19937 random(7);
  PixelBuffer p = Grey(width, height, 0);
  for (auto& byte : p.rgba) byte = std::uint8_t(random() & 0x80 ? 255 : 0);
  return p;
}

const char* kTexts[] = {
    "https://host/admin/lankytini-objektais/QR/12",
    "https://glendrow.example/admin/lankytini-objektais/QR/2147483647",
    "12",
    "Ąžuolynas prie Šventosios: čia gyvena genys, žuvėdra ir į pievą atskrenda gervė",
    "https://host/admin/lankytini-objektais/QR/12?from=https%3A%2F%2Fglendrow.example%2Fapi%2Fv1%2Froutes"
    "&name=Kuršių+nerija&track=0123456789012345678901234567890123456789012345678901234567890123456789",
};

TEST(QrScannerTest, GeneratedCodesRoundTripThroughTheFeed) {
  for (const char* text : kTexts) {
    auto card = QrCamera::Card(text);
    ASSERT_TRUE(card) << text;
    auto decoded = QrScanner::Decode(*card);
    ASSERT_TRUE(decoded) << text;
    EXPECT_EQ(decoded->text, text);
    EXPECT_EQ(decoded->type, "QRCode");

    ScannerFixture f;
    f.probe->ScanOnce();
    ASSERT_TRUE(f.camera.ShowQr(text));
    f.engine.Steps(2);
    ASSERT_EQ(f.probe->results.size(), 1u) << text;
    EXPECT_EQ(f.probe->results[0].text, text);
  }
}

TEST(QrScannerTest, PicturesWithoutACodeAndMalformedPixelsGiveNoResult) {
  PixelBuffer shortBuffer = Grey(40, 40, 255);
  shortBuffer.rgba.resize(100);
  PixelBuffer cropped = *QrCamera::Card(kTexts[0]);
  cropped.height /= 3;  // the top third: card and ground, no whole code
  cropped.rgba.resize(std::size_t(cropped.width) * cropped.height * 4);
  const PixelBuffer pictures[] = {
      Grey(640, 480, 255), Grey(640, 480, 0),     Noise(320, 240),         cropped,
      shortBuffer,         PixelBuffer{0, 0, {}}, PixelBuffer{-5, 10, {}}, PixelBuffer{1, 1, {0, 0, 0, 255}},
  };
  for (const PixelBuffer& picture : pictures) {
    EXPECT_FALSE(QrScanner::Decode(picture)) << picture.width << "x" << picture.height;
    ScannerFixture f({1});
    f.probe->ScanOnce();
    f.camera.ShowPicture(picture);
    f.engine.Steps(3);
    EXPECT_TRUE(f.probe->results.empty());
  }
}

TEST(QrScannerTest, TextsNoCodeCanHoldAreRefused) {
  ScriptedCamera camera;
  const std::string tooLong(3500, 'x');
  EXPECT_FALSE(QrCamera::Card(tooLong));
  EXPECT_FALSE(QrCamera::Card("fits", 20, 20)) << "a picture too small for the code";
  EXPECT_FALSE(camera.ShowQr(tooLong));
}

// A picture shown at any point of a frame is reported only from a later Update.
TEST(QrScannerTest, ResultsAndTheReadyEventComeFromWithinUpdate) {
  ScannerFixture f({1});
  f.probe->ScanOnce();
  f.engine.Steps(3);
  EXPECT_TRUE(f.probe->readyFrames.empty()) << "no picture yet, so not ready";

  struct ShowLate : Component {
    ScriptedCamera* camera;
    long frame = 0;
    void LateUpdate() override {
      if (Time::frameCount() == frame) camera->ShowQr("late");
    }
  };
  auto& late = GameObject::Create("Late").AddComponent<ShowLate>();
  late.camera = &f.camera;
  late.frame = Time::frameCount() + 1;
  f.engine.Step();
  EXPECT_TRUE(f.probe->results.empty());
  f.engine.Step();
  ASSERT_EQ(f.probe->results.size(), 1u);
  EXPECT_EQ(f.probe->results[0].frame, late.frame + 1);
  EXPECT_TRUE(f.probe->results[0].insideUpdate);
  EXPECT_EQ(f.probe->readyFrames, std::vector<long>{late.frame + 1});

  // From a task (after Update in the frame order), over a blank picture already decoded.
  f.camera.ShowPicture(Grey(64, 64, 255));
  f.probe->ScanOnce();
  f.engine.Step();
  ASSERT_EQ(f.probe->results.size(), 1u);
  f.probe->StartCoroutine([](ScriptedCamera& camera) -> Task {
    co_await NextFrame{};
    camera.ShowQr("from a task");
  }(f.camera));
  f.engine.Steps(3);
  ASSERT_EQ(f.probe->results.size(), 2u);
  EXPECT_EQ(f.probe->results[1].text, "from a task");
  EXPECT_TRUE(f.probe->results[1].insideUpdate);
  EXPECT_EQ(f.probe->readyFrames.size(), 1u) << "ready is announced once";
}

// Updates are counted from 1; the blank picture is decoded at the first one.
TEST(QrScannerTest, PicturesAreDecodedAtMostEveryIntervalFrames) {
  struct Case {
    int interval;
    int shownAfterUpdate;
    long resultAtUpdate;
  } cases[] = {{5, 1, 6}, {5, 3, 6}, {5, 5, 6}, {5, 8, 9}, {1, 1, 2}, {3, 6, 7}};
  for (const Case& c : cases) {
    ScannerFixture f({c.interval});
    f.camera.ShowPicture(Grey(64, 64, 255));
    f.probe->ScanOnce();
    const long first = Time::frameCount() + 1;
    for (int update = 1; update <= 12; ++update) {
      f.engine.Step();
      if (update == c.shownAfterUpdate) f.camera.ShowQr("rate");
    }
    ASSERT_EQ(f.probe->results.size(), 1u) << c.interval << " " << c.shownAfterUpdate;
    EXPECT_EQ(f.probe->results[0].frame - first + 1, c.resultAtUpdate)
        << c.interval << " " << c.shownAfterUpdate;
  }
}

TEST(QrScannerTest, ANewScanReadsTheSamePictureAgainAndStopEndsIt) {
  ScannerFixture f({2});
  f.camera.ShowQr("again");
  int results = 0;
  // Restarts itself from the handler, as the manual check-in path does.
  std::function<void(const std::string&, const std::string&)> restart = [&](const std::string&,
                                                                            const std::string&) {
    ++results;
    f.probe->scanner.Stop();
    f.probe->scanner.Scan(restart);
  };
  f.probe->scanner.Scan(restart);
  f.engine.Steps(6);
  EXPECT_EQ(results, 3) << "one result every two frames";
  f.probe->scanner.Stop();
  f.engine.Steps(6);
  EXPECT_EQ(results, 3);
  EXPECT_FALSE(f.probe->scanner.scanning());

  f.probe->ScanOnce();
  f.engine.Steps(6);
  EXPECT_EQ(f.probe->results.size(), 1u) << "a scan that stops itself reports once";
}

}  // namespace
}  // namespace glendrow::platform
