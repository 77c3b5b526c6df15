#pragma once
// Opens URLs on a desktop by starting the desktop's opener program (xdg-open) with the URL as its
// one argument. The program is started directly with an argument vector, so no shell ever reads
// the URL, and it is not waited for: finished openers are reaped without blocking at the next
// open and when this object goes.

#include <sys/types.h>
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace glendrow::platform {

class DesktopUrlOpener : public UrlOpener {
 public:
  static constexpr const char* kDefaultProgram = "xdg-open";

  // `program` is looked up on PATH unless it holds a slash.
  explicit DesktopUrlOpener(std::string program = kDefaultProgram);
  ~DesktopUrlOpener() override;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  void OpenURL(const std::string& url) override;
  // Openers started and not yet seen to end.
  std::size_t running() const { return children_.size(); }

 private:
  void ReapFinished();

  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace glendrow::platform
