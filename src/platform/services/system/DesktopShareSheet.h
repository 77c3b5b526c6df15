#pragma once
// Shares on a desktop through its mail composer: xdg-email with the subject, the text as the
// body and each file attached, started as a child program (no shell, not waited for). The title
// has no place in a mail and is not passed.

#include <string>
#include <vector>

#include "platform/services/system/ChildPrograms.h"
#include "platform/services/system/ShareSheet.h"

namespace glendrow::platform {

class DesktopShareSheet : public ShareSheet {
 public:
  static constexpr const char* kDefaultProgram = "xdg-email";

  // `program` is looked up on PATH unless it holds a slash.
  explicit DesktopShareSheet(std::string program = kDefaultProgram) : program_(std::move(program)) {}

  // False, with a warning, when the program cannot be started.
  bool Share(const ShareRequest& request) override;
  // The arguments after the program's name.
  static std::vector<std::string> Arguments(const ShareRequest& request);
  ChildPrograms& composers() { return composers_; }

 private:
  std::string program_;
  ChildPrograms composers_;
};

}  // namespace glendrow::platform
