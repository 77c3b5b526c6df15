/*
 * Sends a message to the installed sink, or to stderr when there is none, and implements a sink
 * that stores lines for later queries. The sink pointer is atomic, while stderr and the stored
 * lines are guarded by mutexes. A capture puts back the sink it found, so nested captures must end
 * in the reverse order of their creation.
 */
#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>

namespace glendrow::platform {
namespace {

// Not owned: a sink has to stay alive for as long as it is installed here.
std::atomic<LogSink*> currentSink{nullptr};
std::mutex stderrMutex;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Information:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (LogSink* sink = currentSink.load()) {
    sink->Write(level, message);
    return;
  }
  std::lock_guard lock(stderrMutex);
  // The length is passed explicitly because a string_view need not end in a null character.
  std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

LogSink* Log::SetSink(LogSink* sink) {
  return currentSink.exchange(sink);
}

// previous_ is the last member declared, so the mutex and the line list already exist when SetSink
// makes this object reachable.
LogCapture::LogCapture() : previous_(Log::SetSink(this)) {}

LogCapture::~LogCapture() {
  Log::SetSink(previous_);
}

void LogCapture::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(message)});
}

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == level) out.push_back(line.message);
  return out;
}

// Counts lines whose whole text equals the message, at any level; Contains accepts a part of a
// line.
int LogCapture::Count(std::string_view message) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& line : lines_) n += line.message == message ? 1 : 0;
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_)
    if (line.message.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace glendrow::platform
