#pragma once
// Over plain HTTP a client learns whether a server speaks HTTP/2 only from the first answer on a
// connection that asked to upgrade. Until it comes, further transfers to that origin wait here,
// so they share the one connection once it multiplexes instead of each opening one (libcurl
// would also attach a waiting transfer to a connection it only believes multiplexes). A first
// answer slow to come holds them no longer than kFirstAnswerWait: they then go as HTTP/1.1, as
// they do once the answer says the server stays on it. No curl here: transfers are opaque
// tickets, and the clock is the caller's.

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glendrow::platform {

class UpgradeGate {
 public:
  using Clock = std::chrono::steady_clock;
  using Ticket = const void*;
  enum class Protocol {
    Probe,  // asks to upgrade and tells the gate what the server answered
    Http2,  // the origin multiplexes: share its connection
    Http1,  // the origin stays on HTTP/1.1, or did not answer in time
  };
  static constexpr std::chrono::milliseconds kFirstAnswerWait{1000};

  // How a new transfer to `origin` goes now; none when it must wait for the first answer.
  std::optional<Protocol> Admit(const std::string& origin, Ticket ticket, Clock::time_point now);
  // The probe's first status line came.
  void Answered(const std::string& origin, bool multiplexes);
  // The probe ended (failed or was dropped) before any status line: the next one probes.
  void ProbeEnded(const std::string& origin, Clock::time_point now);
  // A waiting transfer was dropped.
  void Forget(Ticket ticket);
  // Waiting transfers free to go now, with how they go.
  std::vector<std::pair<Ticket, Protocol>> TakeReleased(Clock::time_point now);
  // When TakeReleased next has something to give without an answer coming.
  std::optional<Clock::time_point> nextDeadline() const;

 private:
  struct Origin {
    std::optional<Protocol> known;  // none while probing
    Clock::time_point probeStarted;
    std::deque<Ticket> waiting;
  };
  void Release(Origin& origin, Protocol protocol);

  std::map<std::string, Origin> origins_;
  std::vector<std::pair<Ticket, Protocol>> released_;
};

}  // namespace glendrow::platform
