#pragma once
// Shares on a desktop through its mail composer: xdg-email with the subject, the text as the
// body and each file attached. The program is started directly with an argument vector, so no
// shell ever reads a path or a text, and it is not waited for: finished composers are reaped
// without blocking at the next share and when this object goes. The title has no place in a
// mail and is not passed.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services/ShareSheet.h"

namespace glendrow::platform {

class DesktopShareSheet : public ShareSheet {
 public:
  static constexpr const char* kDefaultProgram = "xdg-email";

  // `program` is looked up on PATH unless it holds a slash.
  explicit DesktopShareSheet(std::string program = kDefaultProgram);
  ~DesktopShareSheet() override;
  DesktopShareSheet(const DesktopShareSheet&) = delete;
  DesktopShareSheet& operator=(const DesktopShareSheet&) = delete;

  // False, with a warning, when the program cannot be started.
  bool Share(const ShareRequest& request) override;
  // The arguments after the program's name.
  static std::vector<std::string> Arguments(const ShareRequest& request);
  // Blocks until every composer started so far has ended (tests; the app never waits).
  void WaitForAll();

 private:
  void ReapFinished();

  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace glendrow::platform
