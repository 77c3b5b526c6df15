#pragma once
// Runs the built glendrow-content-server as a child process for the length of a test. The
// constructor waits (bounded) for the base address the server prints first and throws with a clear
// message when the binary is missing or the server does not come up; the destructor stops and
// reaps it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace glendrow::test {

class ContentServerProcess {
 public:
  static std::string BinaryPath() {
    return GLENDROW_BINARY_DIR "/tools/content-server/glendrow-content-server";
  }

  explicit ContentServerProcess(std::vector<std::string> args,
                                std::chrono::milliseconds startLimit = std::chrono::seconds(10)) {
    if (access(BinaryPath().c_str(), X_OK) != 0) {
      throw std::runtime_error("content server not built: " + BinaryPath() +
                               " (build the glendrow-content-server target)");
    }
    Spawn(args);
    baseUrl_ = ReadFirstLine(startLimit);
    if (baseUrl_.empty()) {
      Kill();
      throw std::runtime_error("content server did not print its address; exit status " +
                               std::to_string(exitStatus_));
    }
  }

  ~ContentServerProcess() { Kill(); }
  ContentServerProcess(const ContentServerProcess&) = delete;
  ContentServerProcess& operator=(const ContentServerProcess&) = delete;

  // "http://127.0.0.1:<port>/"
  const std::string& baseUrl() const { return baseUrl_; }

  // Sends a signal and waits for the exit; returns the wait status (see WIFEXITED), or -1 when the
  // process had to be killed after the limit.
  int Stop(int signal = SIGTERM, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    if (pid_ <= 0) return exitStatus_;
    kill(pid_, signal);
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) return Reaped(status);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    Reaped(status);
    return -1;
  }

 private:
  void Spawn(const std::vector<std::string>& args) {
    // Everything the child touches is prepared before fork: only async-signal-safe calls follow.
    std::vector<std::string> all{BinaryPath()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      // A test ended abruptly (a deadline, a crash) takes its server with it.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      dup2(fds[1], STDOUT_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }

  std::string ReadFirstLine(std::chrono::milliseconds limit) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready{out_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
      char c = 0;
      if (read(out_, &c, 1) != 1) break;
      if (c == '\n') return line;
      line += c;
    }
    return {};
  }

  void Kill() {
    if (pid_ > 0) Stop(SIGKILL);
    if (out_ >= 0) close(out_);
    out_ = -1;
  }

  int Reaped(int status) {
    pid_ = -1;
    exitStatus_ = status;
    return status;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int exitStatus_ = -1;
  std::string baseUrl_;
};

}  // namespace glendrow::test
