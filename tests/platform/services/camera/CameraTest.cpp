// Camera services and the live feed on a real engine: picture files through the image camera,
// the scripted camera's picture, rotation and mirroring, service changes while playing, and the
// paths where no camera can be had.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/camera/CameraFeed.h"
#include "platform/services/camera/ImageCamera.h"
#include "platform/services/camera/QrCamera.h"
#include "platform/services/camera/QrScanner.h"
#include "platform/services/camera/ScriptedCamera.h"
#include "platform/services/camera/V4l2Camera.h"
#include "platform/services/images/ImageCodec.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

// Every pixel different, so a shifted, flipped or swapped picture shows.
PixelBuffer Pattern(int width, int height) {
  PixelBuffer p{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows from the top, four bytes a pixel: in an 8 x 6 picture, x = 1, y = 2 starts at byte (2
      // * 8 + 1) * 4 = 68.
      std::uint8_t* px = &p.rgba[(std::size_t(y) * width + x) * 4];
      // Red grows with x and green with y, so swapped axes show as swapped channels. At a width of
      // 8 the red steps are 0, 31, 63 and so on up to 223; they stay distinct while a side is at
      // most 255 pixels.
      px[0] = std::uint8_t(x * 255 / width), px[1] = std::uint8_t(y * 255 / height);
      px[2] = std::uint8_t((x + y) % 2 ? 200 : 40), px[3] = 255;
    }
  return p;
}

// Installs a service for the length of a test and lets the feeds update in the engine's frames.
// The service is not owned: declare it before the fixture, so that it is uninstalled before it is
// destroyed. Null is allowed and leaves no service installed.
struct CameraFixture {
  explicit CameraFixture(CameraService* service) {
    CameraService::SetInstance(service);
    CameraFeed::AddFrameHook(engine.engine);
  }
  ~CameraFixture() { CameraService::SetInstance(nullptr); }
  test::EngineFixture engine;
};

TEST(ImageCameraTest, FeedShowsThePictureFileFittedToTheRequestedSize) {
  test::TempDir dir;
  const PixelBuffer original = Pattern(8, 6);
  const std::string path = dir.str() + "/front.png";
  ASSERT_TRUE(ImageCodec::EncodePng(original, path));
  ImageCamera camera(path);
  CameraFixture f(&camera);
  EXPECT_EQ(camera.devices(), (std::vector<CameraDevice>{{"image", false}}));

  struct Case {
    int requestedWidth, requestedHeight, width, height;
  } cases[] = {{0, 0, 8, 6}, {16, 16, 8, 6}, {4, 4, 4, 3}};
  // A request of 0 x 0 keeps the file's size, and a larger one does not enlarge it. A smaller one
  // keeps the proportions: 8 x 6 into 4 x 4 is scaled by 4 / 8, giving 4 x 3.
  for (const Case& c : cases) {
    CameraFeed feed("image", c.requestedWidth, c.requestedHeight);
    feed.Play();
    ASSERT_TRUE(feed.isPlaying());
    // Play opens the camera, but the picture arrives with the next engine frame.
    EXPECT_FALSE(feed.hasFrame());
    f.engine.Step();
    EXPECT_TRUE(feed.didUpdateThisFrame());
    auto pixels = feed.texture()->Pixels();
    EXPECT_EQ(feed.texture()->width(), c.width);
    ASSERT_EQ(pixels->height, c.height);
    // PNG is lossless, so an unscaled picture must match byte for byte; a scaled one is checked by
    // its size.
    if (c.width == original.width) {
      EXPECT_EQ(pixels->rgba, original.rgba);
    }
    f.engine.Step();
    EXPECT_FALSE(feed.didUpdateThisFrame()) << "a still picture is a new frame only once";
  }
}

TEST(ImageCameraTest, UnreadablePicturesOpenNoCamera) {
  test::TempDir dir;
  std::ofstream(dir.str() + "/garbage.png") << "not a picture at all";
  for (std::string path : {dir.str() + "/garbage.png", dir.str() + "/missing.png"}) {
    ImageCamera camera(path);
    CameraFixture f(&camera);
    // Capturing starts once the camera exists, so the message has to come from using it, not from
    // constructing it.
    LogCapture log;
    CameraFeed feed;
    feed.Play();
    f.engine.Steps(2);
    EXPECT_FALSE(feed.isPlaying()) << path;
    EXPECT_FALSE(feed.hasFrame()) << path;
    EXPECT_TRUE(log.Contains("could not be read")) << path;
  }
}

TEST(ScriptedCameraTest, PictureReplacementsAreNewFramesOfTheSameTexture) {
  ScriptedCamera camera;
  CameraFixture f(&camera);
  CameraFeed feed;
  feed.Play();
  // Held from before the first picture, to show that later ones go into this same object, even
  // when their size changes from 5 x 3 to 2 x 2.
  const auto texture = feed.texture();
  f.engine.Step();
  EXPECT_TRUE(feed.isPlaying());
  EXPECT_FALSE(feed.hasFrame()) << "nothing is in front of the camera yet";

  camera.ShowPicture(Pattern(5, 3));
  f.engine.Step();
  EXPECT_TRUE(feed.didUpdateThisFrame());
  EXPECT_EQ(feed.texture()->Pixels()->rgba, Pattern(5, 3).rgba);
  // Code that holds the texture can tell new contents by a higher version, as the pointer stays
  // the same.
  const auto version = texture->version();
  f.engine.Step();
  EXPECT_FALSE(feed.didUpdateThisFrame());

  camera.ShowPicture(Pattern(2, 2));
  f.engine.Step();
  EXPECT_EQ(feed.texture(), texture);
  EXPECT_GT(texture->version(), version);
  EXPECT_EQ(texture->width(), 2);

  feed.Stop();
  camera.ShowPicture(Pattern(7, 7));
  f.engine.Step();
  EXPECT_FALSE(feed.isPlaying());
  EXPECT_EQ(texture->width(), 2) << "a stopped feed takes no pictures";
}

TEST(ScriptedCameraTest, RotationAndMirroringAreReportedAsSet) {
  struct Case {
    int angle;
    bool mirrored;
  } cases[] = {{0, false}, {90, true}, {180, false}, {270, true}};
  for (const Case& c : cases) {
    ScriptedCamera camera;
    CameraFixture f(&camera);
    camera.SetRotationAngle(c.angle);
    camera.SetVerticallyMirrored(c.mirrored);
    QrScanner scanner;
    scanner.camera().Play();
    EXPECT_EQ(scanner.camera().videoRotationAngle(), c.angle);
    EXPECT_EQ(scanner.camera().videoVerticallyMirrored(), c.mirrored);
    // The preview is turned against the camera's angle: 90 gives -90. For 0 the expected value is
    // -0.0f, which compares equal to 0.
    EXPECT_EQ(scanner.previewRotation(), -float(c.angle));
  }
}

TEST(ScriptedCameraTest, DevicesAreCountedAndOpenedByName) {
  ScriptedCamera camera;
  camera.SetDevices({{"Front", true}, {"Back", false}});
  CameraFixture f(&camera);
  EXPECT_EQ(CameraService::Devices(), (std::vector<CameraDevice>{{"Front", true}, {"Back", false}}));
  // Installing the service and setting its devices read no list; the one call to Devices reads it
  // once.
  EXPECT_EQ(camera.deviceReads(), 1);
  EXPECT_NE(camera.Open("Back", 0, 0), nullptr);
  // An empty name takes a camera without choosing one, while a name that is not in the list opens
  // none.
  EXPECT_NE(camera.Open("", 0, 0), nullptr);
  EXPECT_EQ(camera.Open("Side", 0, 0), nullptr);

  struct Case {
    std::vector<CameraDevice> devices;
    // The scanner takes the first device whose flag is false, so Back wins over Wide. If every
    // flag is true it falls back to the first device, and with no devices the name is empty.
    std::string scannerCamera;
  } cases[] = {
      {{{"Front", true}, {"Back", false}, {"Wide", false}}, "Back"},
      {{{"Selfie", true}, {"Other selfie", true}}, "Selfie"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    camera.SetDevices(c.devices);
    EXPECT_EQ(QrScanner().camera().deviceName(), c.scannerCamera);
  }
}

TEST(CameraFeedTest, PlayingFeedFollowsTheInstalledService) {
  // Both stand before the fixture, so they outlive their time as the installed service. Their
  // pictures differ in width, 3 against 4, which tells whose frame the feed shows.
  ScriptedCamera first, second;
  first.ShowPicture(Pattern(3, 3));
  second.ShowPicture(Pattern(4, 2));
  CameraFixture f(nullptr);
  CameraFeed feed(ScriptedCamera::kDefaultDeviceName);
  // Play is called this once, with no service installed. The feed remembers that it should play,
  // and the engine frames below start it, move it to the second camera and stop it as the service
  // changes.
  feed.Play();
  f.engine.Step();
  EXPECT_FALSE(feed.isPlaying()) << "no service: no camera";

  CameraService::SetInstance(&first);
  f.engine.Step();
  EXPECT_TRUE(feed.isPlaying());
  EXPECT_EQ(feed.texture()->width(), 3);

  CameraService::SetInstance(&second);
  f.engine.Step();
  EXPECT_EQ(feed.texture()->width(), 4);

  CameraService::SetInstance(nullptr);
  f.engine.Step();
  EXPECT_FALSE(feed.isPlaying());
}

TEST(CameraFeedTest, QrCameraSourceShowsItsCard) {
  QrCamera camera("https://glendrow.example/admin/lankytini-objektais/QR/7");
  CameraFixture f(&camera);
  CameraFeed feed;
  feed.Play();
  f.engine.Step();
  ASSERT_TRUE(feed.hasFrame());
  EXPECT_EQ(feed.texture()->width(), QrCamera::kCardWidth);
  EXPECT_EQ(feed.texture()->height(), QrCamera::kCardHeight);
  // The card's camera does not answer to the name that the image camera uses for its device.
  EXPECT_EQ(camera.Open("image", 0, 0), nullptr);
}

TEST(V4l2CameraTest, PathsWithoutACaptureDeviceGiveNoCamera) {
  test::TempDir dir;
  const std::string plainFile = dir.str() + "/video0";
  std::ofstream(plainFile) << "not a device";
  // Three ways to fail: a path that does not exist, a regular file, and a character device that
  // opens but does not answer video requests.
  V4l2Camera camera({dir.str() + "/video9", plainFile, "/dev/null"});
  CameraFixture f(&camera);
  EXPECT_TRUE(camera.devices().empty());
  EXPECT_EQ(camera.Open("", 0, 0), nullptr);
  // A name outside the paths given to the constructor is not opened either.
  EXPECT_EQ(camera.Open("/dev/video-elsewhere", 0, 0), nullptr);
  LogCapture log;
  // Naming the plain file outright skips the empty device list, so the failure has to show when
  // the feed tries to play.
  CameraFeed feed(plainFile);
  feed.Play();
  f.engine.Step();
  EXPECT_FALSE(feed.isPlaying());
  EXPECT_TRUE(log.Contains("could not be started")) << "the plain file is not streamed";
}

}  // namespace
}  // namespace glendrow::platform
