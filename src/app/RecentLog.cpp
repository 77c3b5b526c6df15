/*
 * Puts itself in as the log sink when built and restores the earlier sink when destroyed, so sinks
 * installed on top of it must be removed first.
 */
#include "app/RecentLog.h"

#include <algorithm>
#include <cstdio>

namespace glendrow::app {
namespace {

const char* LevelName(platform::LogLevel level) {
  switch (level) {
    case platform::LogLevel::Information:
      return "info";
    case platform::LogLevel::Warning:
      return "warning";
    case platform::LogLevel::Error:
      return "error";
  }
  return "log";
}

}  // namespace

RecentLog::RecentLog() : previous_(platform::Log::SetSink(this)) {}

RecentLog::~RecentLog() {
  platform::Log::SetSink(previous_);
}

void RecentLog::Write(platform::LogLevel level, std::string_view message) {
  std::string line = std::string(LevelName(level)) + ": " + std::string(message);
  // Held while forwarding as well as storing, so lines from several threads are passed on and kept
  // in the same order. The earlier sink must not log from its own Write, which would need this
  // same mutex.
  std::lock_guard lock(mutex_);
  if (previous_)
    previous_->Write(level, message);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
  lines_.push_back(std::move(line));
  if (lines_.size() > kKept) lines_.pop_front();
}

std::vector<std::string> RecentLog::Tail(std::size_t count) const {
  std::lock_guard lock(mutex_);
  count = std::min(count, lines_.size());
  return {lines_.end() - static_cast<std::ptrdiff_t>(count), lines_.end()};
}

}  // namespace glendrow::app
