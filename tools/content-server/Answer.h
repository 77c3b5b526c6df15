#pragma once
// What the server answers to one request, decided once and sent by whichever protocol the
// connection speaks, so HTTP/1.1 and HTTP/2 give the same statuses, headers and bodies and fail
// in the same places.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "FileBody.h"

namespace glendrow::tools {

struct Answer {
  enum class Body {
    Text,       // `text`, its length declared
    Whole,      // the file, its length declared
    Truncated,  // the whole length declared, half the file sent, then the answer broken off
    CutShort,   // no length declared, half the file sent, then a clean end
    Endless,    // no length declared, a body that never ends
  };

  int status = 200;
  std::string type = "text/plain";
  Body body = Body::Text;
  std::string text;
  std::uint64_t size = 0;  // the file's whole length
  std::shared_ptr<FileBody> file;

  // The status number itself as the body, as every failure is answered.
  static Answer Status(int status) {
    return {status, "text/plain", Body::Text, std::to_string(status) + "\n"};
  }
  // cpp-httplib sends an empty file without a length, so both protocols do.
  bool declaresLength() const {
    return body == Body::Text || ((body == Body::Whole || body == Body::Truncated) && size > 0);
  }
  std::uint64_t declaredLength() const { return body == Body::Text ? text.size() : size; }
};

// What a connection asks of the server, whatever protocol it speaks.
class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  // The answer to a path once its delay is over; a stalled path is never asked.
  virtual Answer For(const std::string& path) const = 0;
  virtual bool Stalls(const std::string& path) const = 0;
  virtual std::chrono::milliseconds delay() const = 0;
  // A descriptor that turns readable when the server begins stopping and stays so.
  virtual int stopFd() const = 0;
};

}  // namespace glendrow::tools
