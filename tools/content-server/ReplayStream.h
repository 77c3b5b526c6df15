#pragma once
// cpp-httplib's view of a connection whose first bytes were already read (to tell the protocol):
// those bytes come first, then the socket's. Reads are buffered, as the request head is read a
// byte at a time; reads and writes wait no longer than their time-outs.

#include <httplib.h>

#include <string>

namespace glendrow::tools {

class ReplayStream : public httplib::Stream {
 public:
  ReplayStream(socket_t sock, std::string received, time_t readTimeoutSec, time_t writeTimeoutSec)
      : sock_(sock),
        buffer_(std::move(received)),
        readTimeoutSec_(readTimeoutSec),
        writeTimeoutSec_(writeTimeoutSec) {}

  bool hasBuffered() const { return at_ < buffer_.size(); }

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return sock_; }

 private:
  socket_t sock_;
  std::string buffer_;
  std::size_t at_ = 0;
  time_t readTimeoutSec_;
  time_t writeTimeoutSec_;
};

}  // namespace glendrow::tools
