#include "platform/services/system/DesktopUrlOpener.h"

#include <cstring>

#include "platform/engine/Log.h"

namespace glendrow::platform {

void DesktopUrlOpener::OpenURL(const std::string& url) {
  const int rc = openers_.Start(program_, {url});
  if (rc != 0)
    Log::Warning("No URL opener could be started (" + program_ + ": " + std::strerror(rc) +
                 "); not opened: " + url);
}

}  // namespace glendrow::platform
