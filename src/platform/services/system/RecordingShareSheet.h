#pragma once
// A share sheet that only records and logs what it is given: for tests and headless runs, where
// nothing should open on the machine's desktop. `available` false plays a device without one.

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/system/ShareSheet.h"

namespace glendrow::platform {

class RecordingShareSheet : public ShareSheet {
 public:
  bool Share(const ShareRequest& request) override {
    if (!available) return false;
    requests.push_back(request);
    std::string files;
    for (const std::string& file : request.files) files += " " + file;
    Log::Information("Sharing \"" + request.subject + "\": " + request.text + " with" + files);
    return true;
  }

  bool available = true;
  std::vector<ShareRequest> requests;
};

}  // namespace glendrow::platform
