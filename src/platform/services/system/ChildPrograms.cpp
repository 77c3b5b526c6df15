/*
 * Spawns programs and keeps their process ids in children_ until waitpid has collected them, so
 * that ended ones do not pile up as zombies. Start and the destructor collect without blocking,
 * and a program still running at destruction simply runs on.
 */
#include "platform/services/system/ChildPrograms.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace glendrow::platform {

ChildPrograms::~ChildPrograms() {
  ReapFinished();
}

int ChildPrograms::Start(const std::string& program, const std::vector<std::string>& arguments) {
  ReapFinished();
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), program);
  // These pointers lead into words, which must not change until the spawn returns.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // glibc's posix_spawnp reports a program that cannot be run as its result, not as a child exit.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc == 0) children_.push_back(pid);
  return rc;
}

void ChildPrograms::WaitForAll() {
  for (pid_t pid : children_) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

void ChildPrograms::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // A running child answers 0 and is kept; ECHILD means there is no such child left to wait for.
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

}  // namespace glendrow::platform
