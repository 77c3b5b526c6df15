/*
 * Gives cpp-httplib a stream that hands out the bytes held in buffer_ first and then reads the
 * socket. at_ marks how far buffer_ has been consumed, and read goes back to the socket only when
 * it is used up, so bytes keep their order. Each wait for the socket goes through Ready.
 */
#include "ReplayStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace glendrow::tools {

namespace {

constexpr std::size_t kRefill = 4096;

// A hang-up or socket error counts as ready, so the recv or send that follows reports it; an
// invalid descriptor does not.
bool Ready(socket_t sock, short events, time_t seconds) {
  pollfd ready{sock, events, 0};
  return poll(&ready, 1, static_cast<int>(seconds * 1000)) > 0 && !(ready.revents & POLLNVAL);
}

void Describe(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

bool ReplayStream::is_readable() const {
  return hasBuffered() || Ready(sock_, POLLIN, readTimeoutSec_);
}

bool ReplayStream::is_writable() const {
  return Ready(sock_, POLLOUT, writeTimeoutSec_);
}

ssize_t ReplayStream::read(char* ptr, size_t size) {
  if (!hasBuffered()) {
    if (!is_readable()) return -1;
    // Large reads go straight into the caller's memory. A smaller one, say 1 byte with 1000
    // waiting, takes all 1000 in one recv and leaves 999 for later calls.
    if (size >= kRefill) return recv(sock_, ptr, size, 0);
    buffer_.resize(kRefill);
    const ssize_t got = recv(sock_, buffer_.data(), kRefill, 0);
    // A failed recv gives -1, which must become an empty buffer, or the resized bytes would pass
    // as data.
    buffer_.resize(std::max<ssize_t>(got, 0));
    at_ = 0;
    if (got <= 0) return got;
  }
  const std::size_t n = std::min(size, buffer_.size() - at_);
  std::memcpy(ptr, buffer_.data() + at_, n);
  at_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t ReplayStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  return send(sock_, ptr, size, MSG_NOSIGNAL);
}

void ReplayStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

void ReplayStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

}  // namespace glendrow::tools
