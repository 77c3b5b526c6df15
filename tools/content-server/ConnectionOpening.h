#pragma once
// The first bytes of a plain-HTTP connection, read until it is clear which protocol the client
// speaks: the HTTP/2 client preface, or an HTTP/1.1 request head, which may ask to upgrade to h2c
// (a GET or HEAD without a body, "Upgrade: h2c", one HTTP2-Settings header, both named in
// Connection). Nothing is parsed beyond what that choice needs.

#include <chrono>
#include <string>

namespace glendrow::tools {

struct ConnectionOpening {
  enum class Kind { Http1, Preface, Upgrade, Closed };

  Kind kind = Kind::Http1;
  // Every byte read so far, the opening included.
  std::string received;
  // An upgrade's request: its method, target, decoded HTTP2-Settings, and where its head ends.
  std::string method;
  std::string target;
  std::string settings;
  std::size_t headLength = 0;

  // Reads from `sock` until the kind is known, the head grows past `maxHead`, `limit` passes or
  // `stopFd` turns readable (Closed when nothing came or the client went away).
  static ConnectionOpening Read(int sock, int stopFd, std::chrono::milliseconds limit, std::size_t maxHead);
  // Decides from the bytes in `received` alone; false while more are needed.
  bool Classify(std::size_t maxHead);
};

}  // namespace glendrow::tools
