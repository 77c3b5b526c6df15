// Whole headless runs of the app with a small QR scene of this test's own: the script's camera
// steps put codes in front of the app's camera, and the scene's scanner reads them.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/camera/QrCamera.h"
#include "platform/services/camera/QrScanner.h"
#include "platform/services/images/ImageCodec.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

using namespace platform;

// Runs the app on a scene with one label and one scanner, so that what a script holds before the
// camera can be read back as the text of Canvas/Result. Run writes the script, registers the scene
// and returns the exit code with the failure text. Scripts wait for the label to change, since the
// scanner is driven frame by frame from the probe's Update.
constexpr const char* kScene = "QrProbe";

// Scans from the moment its camera is ready and shows every code it reads.
class QrProbe : public Component {
 public:
  // Not owned, and set by BuildProbe. It is used without a null check as soon as a code is read.
  Text* result = nullptr;
  // Scanning is requested from the ready listener, not at once. Both callbacks hold this probe's
  // address, and the probe owns the scanner that keeps them.
  void Start() override {
    scanner_ = std::make_unique<QrScanner>();
    scanner_->camera().Play();
    scanner_->AddReadyListener([this] {
      scanner_->Scan([this](const std::string&, const std::string& value) { result->text = value; });
    });
  }
  void Update() override { scanner_->Update(); }

 private:
  // Empty until Start has run, and Update relies on that order.
  std::unique_ptr<QrScanner> scanner_;
};

// The label begins as "nothing", which the first test expects while no code has been in view.
void BuildProbe(Scene&) {
  GameObject& canvas = GameObject::CreateUI("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& label = GameObject::CreateUI("Result", &canvas);
  Text& text = label.AddComponent<Text>();
  text.text = "nothing";
  canvas.AddComponent<QrProbe>().result = &text;
}

class CameraAutomationTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir.str() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // The exit code and the failure of one run of `script` on the probe scene.
  std::pair<int, std::string> Run(const std::string& script, const std::string& cameraSource = "") {
    Settings settings;
    settings.headless = true;
    settings.scene = kScene;
    settings.screenWidth = 270;
    settings.screenHeight = 480;
    settings.dataFolder = dir.str() + "/data";
    settings.assetFolder = dir.str();
    settings.cameraSource = cameraSource;
    settings.scriptFile = Write("camera.script", script);
    // The app ends with this call, so the failure text is copied into the returned pair.
    App app(settings);
    // The scene has to be registered before Run, since the settings name it as the one to open.
    app.AddScene(kScene, BuildProbe);
    int code = app.Run();
    return {code, app.failure()};
  }
  test::TempDir dir;
};

TEST_F(CameraAutomationTest, ScriptedCodesAndPicturesReachTheScenesScanner) {
  const std::string picture = dir.str() + "/oak.png";
  ASSERT_TRUE(ImageCodec::EncodePng(*QrCamera::Card("Ąžuolas prie kelio"), picture));
  struct Case {
    std::string cameraSource;
    // What the label shows after 20 frames, before the script touches the camera: only the "qr:"
    // source has put a code in view by then.
    std::string before;
  } cases[] = {{"", "nothing"}, {"none", "nothing"}, {"qr:posted at the gate", "posted at the gate"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cameraSource);
    // Each awaited text differs from the one before it, so no wait can pass on what the label
    // already shows.
    auto [code, failure] =
        Run("frames 20\n"
            "expect-text Canvas/Result \"" +
                c.before +
                "\"\n"
                "camera-qr \"https://host/admin/lankytini-objektais/QR/12\"\n"
                "wait-until text Canvas/Result \"https://host/admin/lankytini-objektais/QR/12\" 1\n"
                "camera-image " +
                picture +
                "\n"
                "wait-until text Canvas/Result \"Ąžuolas prie kelio\" 1\n",
            c.cameraSource);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(failure, "");
  }
}

// The longest texts of each kind a code holds reach the scene's scanner whole.
TEST_F(CameraAutomationTest, CodesOfTheLongestTextsReachTheScenesScanner) {
  // The most characters a QR code can hold as digits, as alphanumeric text and as bytes.
  std::string digits(7089, '0'), letters(4296, 'A'), bytes(2953, 'a');
  // A step of 7 shares no factor with 10, 25 or 11, so each text goes through its whole alphabet:
  // the digits run 0, 7, 4, 1 and so on. Neighbours differ, so a lost or shifted piece would show.
  for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = char('0' + i * 7 % 10);
  for (std::size_t i = 0; i < letters.size(); ++i) letters[i] = "QR CODE$%*+-./:0123456789"[i * 7 % 25];
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = "glendrow?&="[i * 7 % 11];
  std::string script;
  for (const std::string& text : {digits, letters, bytes})
    script += "camera-qr \"" + text + "\"\nwait-until text Canvas/Result \"" + text + "\" 1\n";
  auto [code, failure] = Run(script);
  EXPECT_EQ(code, 0);
  // A failure could quote thousands of characters, so the report is cut to 200.
  EXPECT_EQ(failure.substr(0, 200), "");
}

// Code 1 marks a well-formed step that fails when it runs, code 2 a script refused for its
// wording. The 7090 digits are one over the limit. The file broken.png exists without being a
// picture, while missing.png is never created, and both give the same message.
TEST_F(CameraAutomationTest, CameraStepsThatCannotShowTheirPictureFail) {
  std::ofstream(dir.str() + "/broken.png") << "not a picture";
  struct Case {
    std::string step;
    int code;
    std::string failure;
  } cases[] = {
      {"camera-image " + dir.str() + "/broken.png", 1, "the picture file cannot be read"},
      {"camera-image " + dir.str() + "/missing.png", 1, "the picture file cannot be read"},
      {"camera-qr \"" + std::string(3500, 'x') + "\"", 1,
       "no QR code can hold this text: 3500 bytes, more than the 2953 a QR code holds"},
      {"camera-qr \"" + std::string(7090, '7') + "\"", 1,
       "no QR code can hold this text: 7090 digits, more than the 7089 a QR code holds"},
      {"camera-qr \"\"", 2, "expected \"TEXT\", not empty"},
      {"camera-image", 2, "expected FILE"},
  };
  for (const Case& c : cases) {
    auto [code, failure] = Run(c.step + "\n");
    EXPECT_EQ(code, c.code) << c.step.substr(0, 40);
    EXPECT_NE(failure.find(c.failure), std::string::npos) << failure.substr(0, 200);
  }
}

}  // namespace
}  // namespace glendrow::app
