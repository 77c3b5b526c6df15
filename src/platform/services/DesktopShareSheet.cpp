/*
 * Turns a share request into a child process and keeps the pid of each child not yet collected.
 * Share reaps first, builds the words through Arguments, then spawns and records the pid.
 * ReapFinished and WaitForAll work on that same list.
 */
#include "platform/services/DesktopShareSheet.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

extern char** environ;

namespace glendrow::platform {

DesktopShareSheet::DesktopShareSheet(std::string program) : program_(std::move(program)) {}

DesktopShareSheet::~DesktopShareSheet() {
  ReapFinished();
}

std::vector<std::string> DesktopShareSheet::Arguments(const ShareRequest& request) {
  std::vector<std::string> arguments = {"--utf8", "--subject", request.subject, "--body", request.text};
  for (const std::string& file : request.files) {
    arguments.push_back("--attach");
    arguments.push_back(file);
  }
  return arguments;
}

bool DesktopShareSheet::Share(const ShareRequest& request) {
  ReapFinished();
  std::vector<std::string> words = Arguments(request);
  words.insert(words.begin(), program_);
  std::vector<char*> argv;
  // The pointers go into the strings held by words, so words must be complete before this loop and
  // stay unchanged until the spawn returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // glibc's posix_spawnp reports a program that cannot be run as its result, not as a child exit.
  const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Warning("Sharing is not available: " + program_ + " could not be started (" + std::strerror(rc) +
                 ")");
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopShareSheet::WaitForAll() {
  for (pid_t pid : children_) {
    int status = 0;
    // A signal can interrupt the wait, so EINTR repeats it; another error, such as ECHILD, moves
    // on to the next pid.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

void DesktopShareSheet::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // A child still running gives 0 and stays listed; ECHILD means there is nothing left to
    // collect.
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

}  // namespace glendrow::platform
