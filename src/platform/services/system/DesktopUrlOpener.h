#pragma once
// Opens URLs on a desktop by starting the desktop's opener program (xdg-open) with the URL as its
// one argument, as a child program: no shell ever reads the URL, and it is not waited for.

#include <string>

#include "platform/services/system/ChildPrograms.h"
#include "platform/services/system/UrlOpener.h"

namespace glendrow::platform {

class DesktopUrlOpener : public UrlOpener {
 public:
  static constexpr const char* kDefaultProgram = "xdg-open";

  // `program` is looked up on PATH unless it holds a slash.
  explicit DesktopUrlOpener(std::string program = kDefaultProgram) : program_(std::move(program)) {}

  void OpenURL(const std::string& url) override;
  // The opener program is there to start (on PATH, or at its path).
  bool CanOpen() const override;
  // Openers started and not yet seen to end.
  std::size_t running() const { return openers_.running(); }

 private:
  std::string program_;
  ChildPrograms openers_;
};

}  // namespace glendrow::platform
