#pragma once
// Desktop programs the app hands something to (a URL opener, a mail composer). Each is started
// directly with an argument vector, so no shell ever reads an argument, and is not waited for:
// finished ones are reaped without blocking at the next start and when this object goes.

#include <sys/types.h>

#include <string>
#include <vector>

namespace glendrow::platform {

class ChildPrograms {
 public:
  ChildPrograms() = default;
  ~ChildPrograms();
  ChildPrograms(const ChildPrograms&) = delete;
  ChildPrograms& operator=(const ChildPrograms&) = delete;

  // Starts `program` (looked up on PATH unless it holds a slash) with `arguments` after its name.
  // 0 when it started, else the error number of why it could not.
  int Start(const std::string& program, const std::vector<std::string>& arguments);
  // Programs started and not yet seen to end.
  std::size_t running() const { return children_.size(); }
  // Blocks until every program started so far has ended (tests; the app never waits).
  void WaitForAll();

 private:
  void ReapFinished();

  std::vector<pid_t> children_;
};

}  // namespace glendrow::platform
