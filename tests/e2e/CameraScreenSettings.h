#pragma once
// The camera screen's whole-app runs: headless at half the phone screen, data and assets in the
// test's folder, driven by a script.

#include <string>

#include "app/Settings.h"
#include "support/TempDir.h"

namespace glendrow::app {

inline Settings CameraScreenSettings(const test::TempDir& dir, const std::string& script) {
  Settings settings;
  settings.headless = true;
  settings.scene = "ARMode";
  settings.screenWidth = 540;
  settings.screenHeight = 960;
  settings.dataFolder = dir.str() + "/data";
  settings.assetFolder = dir.str();
  settings.scriptFile = script;
  return settings;
}

}  // namespace glendrow::app
