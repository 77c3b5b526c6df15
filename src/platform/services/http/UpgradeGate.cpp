/*
 * Sorts transfers by origin while the protocol of that origin is unknown: the first ticket through
 * Admit probes and later ones queue. Answered, or the time-out in TakeReleased, settles the origin
 * and moves its whole queue to released_; ProbeEnded moves just one ticket there, as the next
 * probe. A queued ticket learns its protocol only through TakeReleased, so the caller calls it
 * after these events and at nextDeadline.
 */
#include "platform/services/http/UpgradeGate.h"

#include <algorithm>

namespace glendrow::platform {

std::optional<UpgradeGate::Protocol> UpgradeGate::Admit(const std::string& origin, Ticket ticket,
                                                        Clock::time_point now) {
  auto [found, fresh] = origins_.try_emplace(origin);
  Origin& o = found->second;
  if (fresh) {
    o.probeStarted = now;
    return Protocol::Probe;
  }
  if (o.known) return o.known;
  o.waiting.push_back(ticket);
  return std::nullopt;
}

void UpgradeGate::Answered(const std::string& origin, bool multiplexes) {
  auto found = origins_.find(origin);
  if (found == origins_.end()) return;
  // A late answer that says HTTP/2 still lets later transfers share the connection.
  if (!found->second.known || multiplexes)
    Release(found->second, multiplexes ? Protocol::Http2 : Protocol::Http1);
}

void UpgradeGate::ProbeEnded(const std::string& origin, Clock::time_point now) {
  auto found = origins_.find(origin);
  if (found == origins_.end() || found->second.known) return;
  Origin& o = found->second;
  if (o.waiting.empty()) {
    // With nobody waiting the origin is forgotten, so the next Admit inserts it afresh and becomes
    // the probe.
    origins_.erase(found);
    return;
  }
  released_.emplace_back(o.waiting.front(), Protocol::Probe);
  o.waiting.pop_front();
  // The new probe gets the full wait: had the first failed after 900 ms, the old start would leave
  // it 100 ms of the 1000.
  o.probeStarted = now;
}

void UpgradeGate::Forget(Ticket ticket) {
  for (auto& [name, origin] : origins_) std::erase(origin.waiting, ticket);
}

std::vector<std::pair<UpgradeGate::Ticket, UpgradeGate::Protocol>> UpgradeGate::TakeReleased(
    Clock::time_point now) {
  for (auto& [name, origin] : origins_) {
    if (!origin.known && now >= origin.probeStarted + kFirstAnswerWait) Release(origin, Protocol::Http1);
  }
  return std::exchange(released_, {});
}

std::optional<UpgradeGate::Clock::time_point> UpgradeGate::nextDeadline() const {
  std::optional<Clock::time_point> next;
  for (const auto& [name, origin] : origins_) {
    if (origin.known || origin.waiting.empty()) continue;
    const auto due = origin.probeStarted + kFirstAnswerWait;
    next = next ? std::min(*next, due) : due;
  }
  return next;
}

void UpgradeGate::Release(Origin& origin, Protocol protocol) {
  origin.known = protocol;
  for (Ticket ticket : origin.waiting) released_.emplace_back(ticket, protocol);
  origin.waiting.clear();
}

}  // namespace glendrow::platform
