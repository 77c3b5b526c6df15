#pragma once
// Serves a content folder with the content server's REST shape, for the demo and for tests:
//   GET /api/v1/<endpoint>   -> <root>/api/v1/<endpoint>.json
//   GET /storage/<id>/<file> -> <root>/storage/<id>/<file>
// Nothing outside the root is ever served: ".." segments, absolute paths and symlinks that lead
// out are refused. Fault switches make answers fail, wait, stall or break off, so clients can be
// tested against real sockets. Over plain HTTP a connection may also speak HTTP/2 (h2c, by an
// upgrade or by prior knowledge); every answer is decided once (Answer) whichever protocol
// carries it.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Answer.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace glendrow::tools {

struct ContentServerOptions {
  std::filesystem::path root;
  std::string host = "127.0.0.1";
  int port = 0;
  // Paths starting with the prefix are answered with the status.
  std::vector<std::pair<std::string, int>> failures;
  int delayMs = 0;
  // Paths starting with one of these are accepted and never answered.
  std::vector<std::string> stalls;
  // Paths starting with one of these get the full Content-Length but only half the body.
  std::vector<std::string> truncations;
  // Paths starting with one of these get no Content-Length and half the body, then a clean close.
  std::vector<std::string> cutShort;
  // Paths starting with one of these get no Content-Length and a body that never ends.
  std::vector<std::string> endless;
  // Both set: serve HTTPS with this certificate and key (PEM files).
  std::string tlsCert;
  std::string tlsKey;
  // Plain HTTP connections may switch to HTTP/2; off, they speak HTTP/1.1 only.
  bool h2c = true;
};

class ContentServer : private AnswerSource {
 public:
  explicit ContentServer(ContentServerOptions options);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Opens the listening socket; returns the base address ending in "/", or empty text and sets
  // error.
  std::string Bind(std::string& error);
  // Serves until Stop(); returns false when serving could not start.
  bool Run();
  // Safe from any thread, also before Run(); answers held back by stalls and delays end at once.
  void Stop();
  bool isStopping() const;

 private:
  Answer For(const std::string& path) const override;
  bool Stalls(const std::string& path) const override;
  std::chrono::milliseconds delay() const override { return std::chrono::milliseconds(options_.delayMs); }
  int stopFd() const override { return stopFd_; }

  void Handle(const httplib::Request& request, httplib::Response& response);
  Answer Serve(const std::string& path) const;
  // Waits; false when the server began stopping meanwhile.
  bool Wait(std::chrono::milliseconds duration);

  ContentServerOptions options_;
  std::filesystem::path canonicalRoot_;
  int stopFd_ = -1;
  std::unique_ptr<httplib::Server> server_;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopRequested_ = false;
};

}  // namespace glendrow::tools
