/*
 * Starts the opener program for a URL, and can tell beforehand whether that program is there.
 */
#include "platform/services/system/DesktopUrlOpener.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/engine/Log.h"

namespace glendrow::platform {

void DesktopUrlOpener::OpenURL(const std::string& url) {
  const int rc = openers_.Start(program_, {url});
  // Start returns the error number itself, so errno is not consulted.
  if (rc != 0)
    Log::Warning("No URL opener could be started (" + program_ + ": " + std::strerror(rc) +
                 "); not opened: " + url);
}

bool DesktopUrlOpener::CanOpen() const {
  // A name with a slash is a path, tested as it stands without searching PATH.
  if (program_.find('/') != std::string::npos) return access(program_.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  // Empty entries are skipped, and an unset PATH yields no folders, so the answer is false.
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/" + program_).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace glendrow::platform
