#pragma once
// One HTTP/2 connection over cleartext (h2c), on the thread cpp-httplib gave the connection.
// Every stream is answered on its own: a request's delay is a timer of this connection's loop,
// not a sleep, and a stalled stream only waits, so neither holds up the other streams. Answers
// are the server's Answer, sent as HTTP/2: a truncated body ends in a reset of its stream (the
// connection and its other streams go on), one cut short ends cleanly. When the server stops,
// answers still held back get a 503, endless bodies are reset and the connection says GOAWAY.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Answer.h"
#include "ConnectionOpening.h"

struct nghttp2_session;

namespace glendrow::tools {

class H2Connection {
 public:
  // `writeLimit`: how long a client may leave the socket unwritable before it is given up.
  H2Connection(int sock, const AnswerSource& answers, std::chrono::seconds writeLimit);
  ~H2Connection();
  H2Connection(const H2Connection&) = delete;
  H2Connection& operator=(const H2Connection&) = delete;

  // Prior knowledge: `received` begins with the client's connection preface.
  void ServeWithPreface(const std::string& received);
  // An HTTP/1.1 request asked to upgrade: it is answered "101 Switching Protocols" and then, as
  // stream 1, like any other.
  void ServeUpgraded(const ConnectionOpening& opening);

 private:
  struct Stream;
  struct Callbacks;
  using Clock = std::chrono::steady_clock;

  bool Open();
  void Run(std::string_view received);
  // A request is complete; its answer is due after the server's delay.
  void Requested(std::int32_t id);
  void AnswerDue();
  void Respond(std::int32_t id, Answer answer);
  void BeginStopping();
  // False once the connection is gone.
  bool Feed(std::string_view bytes);
  bool Receive();
  bool Flush();
  bool Finished() const;
  int PollTimeoutMs() const;

  int sock_;
  const AnswerSource& answers_;
  std::chrono::seconds writeLimit_;
  nghttp2_session* session_ = nullptr;
  std::map<std::int32_t, Stream> streams_;
  std::multimap<Clock::time_point, std::int32_t> due_;
  std::string out_;    // produced, not yet sent
  bool held_ = false;  // nothing from nghttp2 goes out yet
  bool stopping_ = false;
};

}  // namespace glendrow::tools
