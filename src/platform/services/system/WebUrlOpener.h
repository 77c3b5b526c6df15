#pragma once
// Opens an address in a new tab or the phone's map application (window.open). A browser allows
// that only shortly after the visitor's tap (its user activation), which is when the app opens
// links: the tap's frame follows the tap's event at once.

#include "platform/services/system/UrlOpener.h"

namespace glendrow::platform {

class WebUrlOpener : public UrlOpener {
 public:
  void OpenURL(const std::string& url) override;
};

}  // namespace glendrow::platform
