/*
 * Picks a protocol for each accepted connection and serves it to its end. The opening bytes,
 * already taken off the socket, are handed on with the connection, since no later read would see
 * them. The HTTP/1.1 loop and the opening's reader both watch the stop descriptor.
 */
#include "CleartextServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "ConnectionOpening.h"
#include "H2Connection.h"
#include "ReplayStream.h"

namespace glendrow::tools {

void CleartextServer::WidenBacklog() {
  ::listen(svr_sock_.load(), SOMAXCONN);
}

bool CleartextServer::process_and_close_socket(socket_t sock) {
  using Kind = ConnectionOpening::Kind;
  ConnectionOpening opening = ConnectionOpening::Read(
      sock, answers_.stopFd(), std::chrono::seconds(keep_alive_timeout_sec_), CPPHTTPLIB_HEADER_MAX_LENGTH);
  const std::chrono::seconds writeLimit(write_timeout_sec_);
  bool served = true;
  // With h2c off, a preface or an upgrade request falls through to HTTP/1.1 like any other bytes.
  if (h2c_ && opening.kind == Kind::Preface)
    H2Connection(sock, answers_, writeLimit).ServeWithPreface(opening.received);
  else if (h2c_ && opening.kind == Kind::Upgrade)
    H2Connection(sock, answers_, writeLimit).ServeUpgraded(opening);
  else if (opening.kind != Kind::Closed)
    served = ServeHttp1(sock, std::move(opening.received));
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return served;
}

// cpp-httplib's own keep-alive loop, but on a stream that replays the opening bytes first.
bool CleartextServer::ServeHttp1(socket_t sock, std::string received) {
  ReplayStream stream(sock, std::move(received), read_timeout_sec_, write_timeout_sec_);
  bool served = false;
  for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
    // Buffered bytes are checked first because poll cannot see what has already left the socket.
    if (!stream.hasBuffered() && !AwaitRequest(sock)) break;
    bool closed = false;
    // The last permitted request is flagged so that cpp-httplib announces the close.
    served = process_request(stream, left == 1, closed, nullptr);
    if (!served || closed) break;
  }
  return served;
}

bool CleartextServer::AwaitRequest(socket_t sock) const {
  pollfd ready[2] = {{sock, POLLIN, 0}, {answers_.stopFd(), POLLIN, 0}};
  const int timeoutMs = static_cast<int>(keep_alive_timeout_sec_ * 1000);
  // Stopping wins even when a request is also ready.
  return poll(ready, 2, timeoutMs) > 0 && ready[0].revents && !ready[1].revents;
}

}  // namespace glendrow::tools
