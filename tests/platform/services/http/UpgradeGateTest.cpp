// The upgrade gate's decisions on a clock stepped by hand.

#include "platform/services/http/UpgradeGate.h"

#include <gtest/gtest.h>

namespace glendrow::platform {
namespace {

using Protocol = UpgradeGate::Protocol;
using Released = std::vector<std::pair<UpgradeGate::Ticket, Protocol>>;

const std::string kPark = "http://park.test:8080";
const int a = 0, b = 0, c = 0, d = 0;  // tickets: only their addresses count
const UpgradeGate::Clock::time_point t0{};

TEST(UpgradeGateTest, TheFirstAnswerSettlesHowTheWaitingAndLaterTransfersGo) {
  for (bool multiplexes : {true, false}) {
    SCOPED_TRACE(multiplexes ? "HTTP/2" : "HTTP/1.1");
    const Protocol settled = multiplexes ? Protocol::Http2 : Protocol::Http1;
    UpgradeGate gate;
    EXPECT_EQ(gate.Admit(kPark, &a, t0), Protocol::Probe);
    EXPECT_EQ(gate.Admit(kPark, &b, t0), std::nullopt);
    EXPECT_EQ(gate.Admit(kPark, &c, t0), std::nullopt);
    EXPECT_EQ(gate.Admit("http://other.test", &d, t0), Protocol::Probe) << "each origin probes for itself";
    EXPECT_TRUE(gate.TakeReleased(t0).empty());
    gate.Answered(kPark, multiplexes);
    EXPECT_EQ(gate.TakeReleased(t0), (Released{{&b, settled}, {&c, settled}}));
    EXPECT_EQ(gate.Admit(kPark, &d, t0), settled);
  }
}

// A first answer slow to come holds the others only so long; a late HTTP/2 answer still counts.
TEST(UpgradeGateTest, WaitingEndsAfterItsLimitAsHttp1) {
  UpgradeGate gate;
  gate.Admit(kPark, &a, t0);
  gate.Admit(kPark, &b, t0);
  const auto limit = t0 + UpgradeGate::kFirstAnswerWait;
  EXPECT_EQ(gate.nextDeadline(), limit);
  EXPECT_TRUE(gate.TakeReleased(limit - std::chrono::milliseconds(1)).empty());
  EXPECT_EQ(gate.TakeReleased(limit), (Released{{&b, Protocol::Http1}}));
  EXPECT_EQ(gate.nextDeadline(), std::nullopt);
  EXPECT_EQ(gate.Admit(kPark, &c, limit), Protocol::Http1);
  gate.Answered(kPark, true);
  EXPECT_EQ(gate.Admit(kPark, &d, limit), Protocol::Http2);
}

TEST(UpgradeGateTest, AProbeThatEndsUnansweredHandsTheProbeOn) {
  UpgradeGate gate;
  gate.Admit(kPark, &a, t0);
  gate.Admit(kPark, &b, t0);
  gate.Admit(kPark, &c, t0);
  gate.Forget(&b);
  const auto later = t0 + std::chrono::milliseconds(600);
  gate.ProbeEnded(kPark, later);
  EXPECT_EQ(gate.TakeReleased(later), (Released{{&c, Protocol::Probe}}));
  EXPECT_EQ(gate.Admit(kPark, &d, later), std::nullopt);
  EXPECT_EQ(gate.nextDeadline(), later + UpgradeGate::kFirstAnswerWait) << "the new probe's own limit";
  gate.Forget(&d);
  gate.ProbeEnded(kPark, later);
  EXPECT_EQ(gate.Admit(kPark, &a, later), Protocol::Probe) << "with none waiting, the next one probes";
}

}  // namespace
}  // namespace glendrow::platform
