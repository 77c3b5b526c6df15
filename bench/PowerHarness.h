#pragma once
// Child processes for bench_power: a program started with extra environment and its output in a
// log file, its CPU time read from /proc while it runs (all its threads, live or ended), the
// virtual X display it runs on, and the counters PresentCounter shares with the bench.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "PowerCounters.h"

extern char** environ;

namespace glendrow::bench {

class ChildProcess {
 public:
  // Runs args[0] (searched on PATH) with `extraEnvironment` ("NAME=value") added; output to `log`.
  ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
               const std::string& log) {
    std::vector<std::string> environment(extraEnvironment);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> argv = Pointers(args), envp = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + args[0]);
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // User and system CPU seconds so far, from /proc while it runs, from its exit status after.
  double CpuSeconds() const {
    if (pid_ <= 0) return exitCpu_;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    if (line.rfind(')') == std::string::npos) return 0;  // already gone
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  // Waits up to `limit` for the exit; true (and the status) when it ended by itself.
  bool Wait(std::chrono::seconds limit, int* status = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (bool first = true; pid_ > 0 && (first || std::chrono::steady_clock::now() < deadline);
         first = false) {
      int s = 0;
      rusage usage{};
      if (wait4(pid_, &s, WNOHANG, &usage) == pid_) {
        pid_ = 0;
        exitCpu_ = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        if (status) *status = s;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pid_ == 0;
  }

  void Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    if (!Wait(std::chrono::seconds(10))) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }

 private:
  static double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }
  static std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const auto& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
  }
  pid_t pid_ = 0;
  double exitCpu_ = 0;  // once reaped: everything it used
};

// A counters file mapped into the bench; PresentCounter in the app maps the same file.
class SharedCounters {
 public:
  explicit SharedCounters(const std::string& path) : path_(path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::ftruncate(fd, sizeof(PowerCounters)) != 0) throw std::runtime_error("counters file");
    void* mapped = ::mmap(nullptr, sizeof(PowerCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) throw std::runtime_error("counters mmap");
    counters_ = static_cast<PowerCounters*>(mapped);
  }
  ~SharedCounters() { ::munmap(counters_, sizeof(PowerCounters)); }
  SharedCounters(const SharedCounters&) = delete;
  SharedCounters& operator=(const SharedCounters&) = delete;

  const std::string& path() const { return path_; }
  std::uint64_t presents() const { return counters_->presents.load(); }
  std::uint64_t motions() const { return counters_->motions.load(); }

 private:
  std::string path_;
  PowerCounters* counters_ = nullptr;
};

// Xvfb on a free display number, as a virtual machine without vsync would show the window.
class VirtualDisplay {
 public:
  VirtualDisplay(const std::string& log, const std::string& geometry = "1280x1024x24") {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", geometry,
                                 "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, log);
    ::close(fds[1]);
    char buffer[32] = {};
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    if (n <= 0) throw std::runtime_error("Xvfb did not start (is the xvfb package installed?); see " + log);
    display_ = ":" + std::string(buffer, buffer + n).substr(0, std::string(buffer).find('\n'));
  }
  const std::string& name() const { return display_; }
  const ChildProcess& server() const { return *server_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace glendrow::bench
