/*
 * Turns a share request into a mail composer's command line and starts it.
 */
#include "platform/services/system/DesktopShareSheet.h"

#include <cstring>

#include "platform/engine/Log.h"

namespace glendrow::platform {

// Each option and its value are separate entries, so spaces need no quoting. Two files give nine
// entries: five fixed and two for each file.
std::vector<std::string> DesktopShareSheet::Arguments(const ShareRequest& request) {
  std::vector<std::string> arguments = {"--utf8", "--subject", request.subject, "--body", request.text};
  for (const std::string& file : request.files) {
    arguments.push_back("--attach");
    arguments.push_back(file);
  }
  return arguments;
}

bool DesktopShareSheet::Share(const ShareRequest& request) {
  const int rc = composers_.Start(program_, Arguments(request));
  // Covers only the start; a composer that fails later still counts as shared.
  if (rc != 0) {
    Log::Warning("Sharing is not available: " + program_ + " could not be started (" + std::strerror(rc) +
                 ")");
    return false;
  }
  return true;
}

}  // namespace glendrow::platform
