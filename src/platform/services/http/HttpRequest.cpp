/*
 * Both ways of completing a request store the whole outcome, then mark it done, then run the
 * callback, so the callback reads a finished request.
 */
#include "platform/services/http/HttpRequest.h"

#include <utility>

namespace glendrow::platform {

std::string HttpRequest::text() const {
  return std::string(bytes_.begin(), bytes_.end());
}

// A callback set before completion replaces an earlier one, which then never runs.
void HttpRequest::WhenDone(std::function<void()> callback) {
  whenDone_ = std::move(callback);
  if (done_) Finished();
}

void HttpRequest::Complete(long responseCode, std::string error, std::vector<std::uint8_t> bytes,
                           bool lengthStated) {
  // Taken before the move below, which leaves `bytes` with nothing to count.
  bodySize_ = bytes.size();
  bytes_ = std::move(bytes);
  CompleteInFile(responseCode, std::move(error), bodySize_, lengthStated);
}

void HttpRequest::CompleteInFile(long responseCode, std::string error, std::uint64_t bodySize,
                                 bool lengthStated, int errorNumber) {
  lengthStated_ = lengthStated;
  responseCode_ = responseCode;
  error_ = std::move(error);
  errorNumber_ = errorNumber;
  bodySize_ = bodySize;
  done_ = true;
  Finished();
}

// The callback is taken out first: it may drop the request or set a new one.
void HttpRequest::Finished() {
  if (auto callback = std::exchange(whenDone_, nullptr)) callback();
}

}  // namespace glendrow::platform
