#pragma once
// One GET and, once it has finished, its outcome. The Http implementation that created the request
// fills it in through Complete() or CompleteInFile(); everyone else only reads it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glendrow::platform {

class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // 0 when no HTTP answer arrived (transfer failure, file:// address).
  long responseCode() const { return responseCode_; }
  // Empty on success; the transfer's failure text, or the status line for a status of 400 and above.
  const std::string& error() const { return error_; }
  // The errno behind a body that could not be written to its file, else 0.
  int errorNumber() const { return errorNumber_; }
  // The body held in memory; empty for a body written to a file.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // The body's length, in memory or in its file.
  std::uint64_t bodySize() const { return bodySize_; }
  std::string text() const;
  // Moves the body out, for a caller that is done with the request.
  std::vector<std::uint8_t> takeBytes() { return std::move(bytes_); }
  // True when the answer stated its length (Content-Length) and the body was checked against it;
  // false for a body that simply ended when the connection closed.
  bool lengthStated() const { return lengthStated_; }

  // Called once, by whoever completes the request, right after it is done (at once when it is
  // done already). The transfer layer calls it as the answer arrives, which may be between frames.
  void WhenDone(std::function<void()> callback);

  void Complete(long responseCode, std::string error, std::vector<std::uint8_t> bytes,
                bool lengthStated = false);
  // A body that went to its file as it arrived: only its size is kept here.
  void CompleteInFile(long responseCode, std::string error, std::uint64_t bodySize, bool lengthStated,
                      int errorNumber = 0);

 private:
  void Finished();

  std::string url_;
  bool done_ = false;
  long responseCode_ = 0;
  std::string error_;
  int errorNumber_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t bodySize_ = 0;
  bool lengthStated_ = false;
  std::function<void()> whenDone_;
};

}  // namespace glendrow::platform
