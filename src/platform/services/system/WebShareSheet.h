#pragma once
// The phone's share sheet through the browser's navigator.share, with the photos as files where
// the browser can share files; elsewhere (a desktop browser) the first photo is offered as a
// download, so the visitor can still pass it on. False only when there is nothing to hand over.

#include "platform/services/system/ShareSheet.h"

namespace glendrow::platform {

class WebShareSheet : public ShareSheet {
 public:
  bool Share(const ShareRequest& request) override;
};

}  // namespace glendrow::platform
