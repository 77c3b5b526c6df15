#pragma once
// One GET and, once it has finished, its outcome. The Http implementation that created the request
// fills it in through Complete(); everyone else only reads it.

#include <cstdint>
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
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::string text() const;
  // Moves the body out, for a caller that is done with the request.
  std::vector<std::uint8_t> takeBytes() { return std::move(bytes_); }
  // True when the answer stated its length (Content-Length) and the body was checked against it;
  // false for a body that simply ended when the connection closed.
  bool lengthStated() const { return lengthStated_; }

  void Complete(long responseCode, std::string error, std::vector<std::uint8_t> bytes,
                bool lengthStated = false);

 private:
  std::string url_;
  bool done_ = false;
  long responseCode_ = 0;
  std::string error_;
  std::vector<std::uint8_t> bytes_;
  bool lengthStated_ = false;
};

}  // namespace glendrow::platform
