#pragma once
// The platform log: plain messages at three levels, no time stamp or tag of our own.
// Output goes to one sink (stderr by default); tests install a LogCapture to read it.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace glendrow::platform {

enum class LogLevel { Information, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
 public:
  static void Information(std::string_view message) { Write(LogLevel::Information, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Installs a sink and returns the previous one (nullptr means stderr).
  static LogSink* SetSink(LogSink* sink);
};

struct LogLine {
  LogLevel level;
  std::string message;
  bool operator==(const LogLine&) const = default;
};

// Collects every line while it lives; restores the previous sink when destroyed.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view message) override;
  std::vector<LogLine> lines() const;
  std::vector<std::string> Messages(LogLevel level) const;
  int Count(std::string_view message) const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  LogSink* previous_;
};

}  // namespace glendrow::platform
