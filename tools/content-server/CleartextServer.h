#pragma once
// The plain-HTTP server. Each accepted connection's opening is read first: the HTTP/2 client
// preface (prior knowledge) or an HTTP/1.1 request asking to upgrade to h2c hands the connection
// to an H2Connection; anything else is served by cpp-httplib as HTTP/1.1, the bytes already read
// replayed to it first. With h2c off every connection is HTTP/1.1.

#include <httplib.h>

#include <string>

#include "Answer.h"

namespace glendrow::tools {

class CleartextServer : public httplib::Server {
 public:
  CleartextServer(const AnswerSource& answers, bool h2c) : answers_(answers), h2c_(h2c) {}

  // cpp-httplib listens with a backlog of 5: a client opening more connections at once than that
  // would see some of them wait out a SYN retry (a second). Called once bound.
  void WidenBacklog();

 private:
  // cpp-httplib calls this on the connection's own thread; it closes the socket.
  bool process_and_close_socket(socket_t sock) override;
  bool ServeHttp1(socket_t sock, std::string received);
  // True when a request comes before the keep-alive time runs out and the server is not stopping.
  bool AwaitRequest(socket_t sock) const;

  const AnswerSource& answers_;
  bool h2c_;
};

}  // namespace glendrow::tools
