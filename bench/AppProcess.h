#pragma once
// A program run as a whole process for the benches, as a user starts it: spawned with an argument
// vector, its output into a log file, waited for up to a limit. What it cost is read from the
// kernel once it has ended and before it is reaped: wall time from spawn to exit, CPU seconds and
// peak resident memory (wait4), and the bytes it sent to the storage layer (write_bytes less
// cancelled_write_bytes of /proc/PID/io, every thread included) and the bytes it read (rchar).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace glendrow::bench {

struct ProcessFigures {
  double seconds = 0;
  double cpuSeconds = 0;
  long peakKb = 0;
  long long storageBytes = 0;
  long long readBytes = 0;
  int exitCode = -1;
};

inline void ReadIoCounters(pid_t pid, ProcessFigures& figures) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long value = 0, written = 0, cancelled = 0;
  while (io >> key >> value) {
    if (key == "write_bytes:") written = value;
    if (key == "cancelled_write_bytes:") cancelled = value;
    if (key == "rchar:") figures.readBytes = value;
  }
  figures.storageBytes = written - cancelled;
}

// Runs `args` (args[0] searched on PATH), stdout and stderr to `log` ("/dev/null" for none).
inline ProcessFigures RunProcess(const std::vector<std::string>& args, const std::string& log,
                                 std::chrono::seconds limit = std::chrono::seconds(600)) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " + args[0]);
  // Waited for without reaping, so that /proc still holds its counters.
  siginfo_t info{};
  const auto deadline = start + limit;
  while (true) {
    info.si_pid = 0;
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) == 0 && info.si_pid == pid)
      break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      throw std::runtime_error(args[0] + " did not end within its limit; see " + log);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ProcessFigures figures;
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ReadIoCounters(pid, figures);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  figures.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  figures.peakKb = usage.ru_maxrss;
  figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return figures;
}

}  // namespace glendrow::bench
