/*
 * Starts a program for a URL and remembers its pid until the child has been collected. Each open
 * reaps the finished children first, so the list stays short without a blocking wait.
 */
#include "platform/services/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

extern char** environ;

namespace glendrow::platform {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
  ReapFinished();
}

void DesktopUrlOpener::OpenURL(const std::string& url) {
  ReapFinished();
  // The argument vector needs writable char pointers, which the const members and parameters can't
  // give, so both strings are copied.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // glibc's posix_spawnp reports a program that cannot be run as its result, not as a child exit.
  const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning("No URL opener could be started (" + program_ + ": " + std::strerror(rc) +
                 "); not opened: " + url);
    return;
  }
  children_.push_back(pid);
}

void DesktopUrlOpener::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // A result of 0 means still running and keeps the pid for a later pass.
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

}  // namespace glendrow::platform
