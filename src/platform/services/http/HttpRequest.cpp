#include "platform/services/http/HttpRequest.h"

namespace glendrow::platform {

std::string HttpRequest::text() const {
  return std::string(bytes_.begin(), bytes_.end());
}

void HttpRequest::Complete(long responseCode, std::string error, std::vector<std::uint8_t> bytes,
                           bool lengthStated) {
  lengthStated_ = lengthStated;
  responseCode_ = responseCode;
  error_ = std::move(error);
  bytes_ = std::move(bytes);
  done_ = true;
}

}  // namespace glendrow::platform
