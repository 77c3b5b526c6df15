#pragma once
// The run's log sink: every line goes on to the sink installed before it (stderr by default) and
// the most recent lines are kept, led by their level as on stderr, for the automation driver's log-tail step.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace glendrow::app {

class RecentLog : public platform::LogSink {
 public:
  static constexpr std::size_t kKept = 500;

  RecentLog();
  ~RecentLog() override;
  RecentLog(const RecentLog&) = delete;
  RecentLog& operator=(const RecentLog&) = delete;

  void Write(platform::LogLevel level, std::string_view message) override;
  // The last `count` lines, oldest first, each led by its level ("warning: ...").
  std::vector<std::string> Tail(std::size_t count) const;

 private:
  platform::LogSink* previous_;
  mutable std::mutex mutex_;  // lines may come from a helper thread
  std::deque<std::string> lines_;
};

}  // namespace glendrow::app
