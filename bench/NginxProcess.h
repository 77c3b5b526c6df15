/*
 * Runs a private nginx as a child process and ties its life to one object. The constructor picks a
 * port, writes it into the config, spawns the server and then polls that port, so a client can
 * connect as soon as construction returns. The same port goes into the config, the base URL and
 * the poll. Destruction stops the child and reaps it.
 */
#pragma once
// nginx serving a content folder on loopback for the length of a bench, with a config of its own
// in a temp folder: no system service or system config is touched. Run as root, nginx hands its
// workers to nobody, so the served folder and its parents must be readable by all.

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace glendrow::bench {

class NginxProcess {
 public:
  NginxProcess(const std::filesystem::path& served, const std::filesystem::path& work) {
    const int port = FreePort();
    std::filesystem::create_directories(work / "temp");
    const auto config = work / "nginx.conf";
    std::ofstream(config) << Config(served, work, port);
    std::vector<std::string> args = {
        "nginx", "-p", work.string(), "-c", config.string(), "-e", (work / "error.log").string()};
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // returns; the null ends the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // /usr/sbin is often not on an ordinary user's PATH, so it is tried first; the bare name makes
    // posix_spawnp search PATH.
    const std::string binary = std::filesystem::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "nginx";
    if (posix_spawnp(&pid_, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start nginx (install nginx-light)");
    baseUrl_ = "http://127.0.0.1:" + std::to_string(port) + "/";
    if (!WaitForPort(port))
      throw std::runtime_error("nginx did not come up; see " + (work / "error.log").string());
  }
  ~NginxProcess() {
    // The wait blocks until the master process has exited, which leaves no zombie behind.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // A copy would signal and reap the same pid a second time.
  NginxProcess(const NginxProcess&) = delete;
  NginxProcess& operator=(const NginxProcess&) = delete;

  const std::string& baseUrl() const { return baseUrl_; }

 private:
  static std::string Config(const std::filesystem::path& served, const std::filesystem::path& work,
                            int port) {
    const std::string temp = (work / "temp").string();
    std::string user = geteuid() == 0 ? "user nobody nogroup;\n" : "";
    // "daemon off" keeps the master under the spawned pid, which the destructor signals. The temp
    // paths stay in the work folder, so nginx needs no write access to its built-in ones. Under
    // /api/v1/ a request for /api/v1/birds is answered from api/v1/birds.json in the served
    // folder, or with 404.
    return user + "daemon off;\nworker_processes 2;\npid " + (work / "nginx.pid").string() + ";\nerror_log " +
           (work / "error.log").string() +
           ";\nevents { worker_connections 512; }\nhttp {\n  access_log off;\n  sendfile on;\n"
           "  tcp_nopush on;\n  tcp_nodelay on;\n  keepalive_requests 100000;\n"
           "  client_body_temp_path " +
           temp + ";\n  proxy_temp_path " + temp + ";\n  fastcgi_temp_path " + temp +
           ";\n  uwsgi_temp_path " + temp + ";\n  scgi_temp_path " + temp +
           ";\n  types { image/jpeg jpg; image/png png; audio/wav wav; application/json json; }\n"
           "  server {\n    listen 127.0.0.1:" +
           std::to_string(port) + ";\n    root " + served.string() +
           ";\n    location /api/v1/ { default_type application/json; try_files $uri.json =404; }\n  }\n}\n";
  }

  // A port the kernel just handed out; nginx binds it a moment later.
  static int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero here, which asks the kernel for a free one; getsockname then reads
    // which it chose.
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }

  static bool WaitForPort(int port) {
    // 500 tries with 10 ms between them give nginx about five seconds; each takes a fresh socket,
    // as one whose connect failed cannot portably be used again.
    for (int i = 0; i < 500; ++i) {
      int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(port));
      const bool up = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      close(s);
      if (up) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  pid_t pid_ = -1;
  std::string baseUrl_;
};

}  // namespace glendrow::bench
