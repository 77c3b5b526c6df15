// The QR scanner on real pictures: codes drawn by zxing-cpp's writer, decoded by the scanner
// from a scripted camera's feed inside a component's Update on a hand-stepped engine.

#include "platform/services/camera/QrScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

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
  std::thread::id thread;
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
      results.push_back({Time::frameCount(), insideUpdate, type, text, std::this_thread::get_id()});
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

// `count` characters cycling through `alphabet`'s characters (UTF-8 sequences kept whole).
std::string Repeat(const std::vector<std::string>& alphabet, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += alphabet[i * 7 % alphabet.size()];
  return text;
}

const std::vector<std::string> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
const std::vector<std::string> kAlphanumerics = {"A", "Z", "0", "9", " ", "$", "%",
                                                 "*", "+", "-", ".", "/", ":", "Q"};
const std::vector<std::string> kAscii = {"a", "z", "0", "~", "?", "&", "=", "q"};
const std::vector<std::string> kLithuanian = {"ą", "č", "ę", "ė", "į", "š", "ų", "ū", "ž"};

// Each kind of text at the most the largest code holds reads back through the camera; one more
// character (or byte) is refused with a message naming the length and the limit of that kind.
TEST(QrScannerTest, TextsUpToTheLimitOfTheirKindReadBackAndLongerOnesAreRefused) {
  struct Case {
    std::string text;
    std::string refusal;  // empty: the code reads back
  };
  const Case cases[] = {
      {Repeat(kDigits, 7089), ""},
      {Repeat(kDigits, 7090), "7090 digits, more than the 7089 a QR code holds"},
      {Repeat(kAlphanumerics, 4096), ""},
      {Repeat(kAlphanumerics, 4296), ""},
      {Repeat(kAlphanumerics, 4297),
       "4297 characters of A-Z, 0-9, space and $%*+-./:, more than the 4296 a QR code holds"},
      {Repeat(kAscii, 2953), ""},
      {Repeat(kAscii, 2954), "2954 bytes, more than the 2953 a QR code holds"},
      {Repeat(kLithuanian, 1476), ""},
      {Repeat(kLithuanian, 1476) + "a", "2953 bytes, more than the 2952 a QR code holds of UTF-8 text"},
      {Repeat(kLithuanian, 1477), "2954 bytes, more than the 2952 a QR code holds of UTF-8 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12) + "… of " + std::to_string(c.text.size()) + " bytes");
    QrCard card = QrCamera::CardFor(c.text);
    ScannerFixture f;
    f.probe->ScanOnce();
    std::string why;
    const bool shown = f.camera.ShowQr(c.text, &why);
    if (!c.refusal.empty()) {
      EXPECT_FALSE(card.picture);
      EXPECT_EQ(card.error, "no QR code can hold this text: " + c.refusal);
      EXPECT_FALSE(shown);
      EXPECT_EQ(why, card.error);
      continue;
    }
    ASSERT_TRUE(card.picture) << card.error;
    EXPECT_GE(card.picture->width, QrCamera::kCardWidth);
    EXPECT_EQ(card.picture->width * QrCamera::kCardHeight, card.picture->height * QrCamera::kCardWidth)
        << "the camera's picture keeps its shape";
    ASSERT_TRUE(shown) << why;
    f.engine.Steps(2);
    ASSERT_EQ(f.probe->results.size(), 1u);
    EXPECT_TRUE(f.probe->results[0].text == c.text);
  }
  EXPECT_FALSE(QrCamera::Card("fits", 20, 20)) << "a picture too small for the code";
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

// On a stepped clock the scanner waits for each decode unless told not to, as the tests above
// rely on. Without waiting, the Update that starts a decode returns at once and the result comes at the
// first Update after the decode has ended, on the thread that calls Update.
TEST(QrScannerTest, DecodesOffTheMainThreadReportInOrderOnTheCallersThread) {
  ScannerFixture f({.decodeIntervalFrames = 1, .waitForDecode = false});
  const char* texts[] = {"first", "second", "third"};
  for (const char* text : texts) {
    f.probe->ScanOnce();
    ASSERT_TRUE(f.camera.ShowQr(text));
    const std::size_t before = f.probe->results.size();
    f.engine.Step();
    f.probe->scanner.WaitForDecode();
    EXPECT_EQ(f.probe->results.size(), before) << text << ": reported within the starting Update";
    f.engine.Step();
    ASSERT_EQ(f.probe->results.size(), before + 1) << text;
  }
  for (std::size_t i = 0; i < f.probe->results.size(); ++i) {
    EXPECT_EQ(f.probe->results[i].text, texts[i]);
    EXPECT_TRUE(f.probe->results[i].insideUpdate);
    EXPECT_EQ(f.probe->results[i].thread, std::this_thread::get_id());
  }
}

// A decode that ends after its scan was stopped or replaced reports nothing; the new scan reads
// the newer picture.
TEST(QrScannerTest, AResultOfAnEndedScanIsDropped) {
  for (bool restart : {false, true}) {
    ScannerFixture f({.decodeIntervalFrames = 1, .waitForDecode = false});
    f.probe->ScanOnce();
    ASSERT_TRUE(f.camera.ShowQr("old"));
    f.engine.Step();
    f.probe->scanner.Stop();
    if (restart) f.probe->ScanOnce();
    ASSERT_TRUE(f.camera.ShowQr("new"));
    f.probe->scanner.WaitForDecode();
    f.engine.Step();
    f.probe->scanner.WaitForDecode();
    f.engine.Step();
    if (!restart) {
      EXPECT_TRUE(f.probe->results.empty());
      continue;
    }
    ASSERT_EQ(f.probe->results.size(), 1u);
    EXPECT_EQ(f.probe->results[0].text, "new");
  }
}

// The scanner goes while a decode of a large picture runs; the decode must not write into it
// (an address-sanitizer build reports the use after free).
TEST(QrScannerTest, AScannerDestroyedWhileDecodingIsSafe) {
  for (int round = 0; round < 3; ++round) {
    ScannerFixture f({.decodeIntervalFrames = 1, .waitForDecode = false});
    bool reported = false;
    f.probe->scanner.Scan([&](const std::string&, const std::string&) { reported = true; });
    PixelBuffer large = Noise(1280, 720);
    f.camera.ShowPicture(std::move(large));
    f.engine.Step();
    Destroy(&f.probe->gameObject());
    f.engine.Step();
    EXPECT_FALSE(reported);
  }
}

}  // namespace
}  // namespace glendrow::platform
