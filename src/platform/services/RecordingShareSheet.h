#pragma once
// A share sheet that keeps every request (tests, headless tours); `available` false plays a
// device without one.

#include <vector>

#include "platform/services/ShareSheet.h"

namespace glendrow::platform {

class RecordingShareSheet : public ShareSheet {
 public:
  bool Share(const ShareRequest& request) override {
    if (available) requests.push_back(request);
    return available;
  }

  bool available = true;
  std::vector<ShareRequest> requests;
};

}  // namespace glendrow::platform
