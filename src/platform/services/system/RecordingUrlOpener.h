#pragma once
// A URL opener that only records and logs the addresses it is given: for tests and headless runs,
// where nothing should open on the machine's desktop.

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/system/UrlOpener.h"

namespace glendrow::platform {

class RecordingUrlOpener : public UrlOpener {
 public:
  void OpenURL(const std::string& url) override {
    opened.push_back(url);
    Log::Information("Opening URL: " + url);
  }

  bool CanOpen() const override { return canOpen; }

  std::vector<std::string> opened;
  // A headless run records addresses that nothing on screen opens.
  bool canOpen = true;
};

}  // namespace glendrow::platform
