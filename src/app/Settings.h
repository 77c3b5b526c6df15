#pragma once
// What one run of glendrow is set to. Values come from built-in defaults, then glendrow.toml
// (--config FILE, else ./glendrow.toml when it exists), then the command-line flags, each layer
// overriding the one before. Every value is checked before the app starts: a bad one stops the run
// with one line naming the setting.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/http/Http.h"

namespace glendrow::app {

struct LocationSource {
  enum class Kind { None, Fixed, Gpx };
  Kind kind = Kind::None;
  double latitude = 0;
  double longitude = 0;
  std::string gpxFile;
};

struct Settings {
  static constexpr const char* kDefaultContentBaseAddress = "https://glendrow.example/";

  std::string contentBaseAddress = kDefaultContentBaseAddress;
  std::string dataFolder;   // persistent data, preferences, photos
  std::string assetFolder;  // read-only files installed with the app
  std::string mapServiceAddress = "https://www.google.com";
  int screenWidth = 1080;
  int screenHeight = 1920;
  float windowScale = 0;  // 0 fits the window to the desktop
  float textScale = 1;    // every text's size times this, as far as its box allows
  bool headless = false;
  bool screenSizeGiven = false;  // else a window takes the desktop's shape (headless keeps 1080 x 1920)
  // How a headless script run's clock goes: Fast steps a fixed 1/60 s a frame, as quick as the
  // machine allows; Realtime follows the wall clock, for tours against servers that take their time.
  enum class Pace { Fast, Realtime };
  Pace pace = Pace::Fast;
  int maxFps = 0;  // frames per second at most; 0: the display's refresh rate
  // Which SDL renderer draws a window: Auto takes the accelerated one unless its GL driver
  // rasterises in software (slower than SDL's own software renderer on the same CPU).
  enum class Renderer { Auto, Software, Accelerated };
  Renderer renderer = Renderer::Auto;
  std::string frameTimesFile;  // when set, each frame's main-thread milliseconds are written there at exit
  std::optional<std::string> language;  // for this run only; else the remembered one
  LocationSource location;
  // A silent vibration when the visitor first comes within reach of an object of the selected route.
  bool arrivalAlerts = true;
  // "none", "device", "v4l2:PATH", "image:FILE" or "qr:TEXT"; empty: a scripted camera with
  // nothing in front of it when headless, else none.
  std::string cameraSource;
  std::optional<std::uint32_t> randomSeed;
  int maxImageMegapixels = 50;  // pictures claiming more pixels are not decoded
  platform::HttpSettings http;
  int fetchAhead = 8;  // media files each queue fetches at once
  std::string scriptFile;
  std::string scene = "Start";
  bool sceneTest = false;  // registers the driver's own test scene
};

// What the process knows about its surroundings; tests pass their own.
struct SettingsEnvironment {
  std::string xdgDataHome;
  std::string home;
  std::string workingFolder;
  std::string programFolder;
  static SettingsEnvironment OfProcess(const char* argv0);
};

struct SettingsResult {
  std::optional<Settings> settings;  // set when the app is to run
  int exitCode = 0;
  std::string message;  // help text (exit code 0) or the one-line error
};

SettingsResult ReadSettings(const std::vector<std::string>& args, const SettingsEnvironment& environment);

}  // namespace glendrow::app
