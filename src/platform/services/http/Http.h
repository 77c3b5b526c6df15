#pragma once
// The HTTP client service. Get() starts a transfer and returns at once; Poll() drives every transfer
// without blocking and is called once per frame, so completions arrive between frames on the main
// thread. A caller awaits a request by watching isDone(). Dropping the last holder of an unfinished
// request cancels it.

#include <cstddef>
#include <limits>
#include <memory>
#include <string>

#include "platform/services/http/HttpRequest.h"

namespace glendrow::platform {

struct HttpSettings {
  long connectTimeoutSeconds = 15;
  // A transfer that moves less than one byte per second for this long fails.
  long stallSeconds = 30;
  // An extra certificate authority (PEM) trusted besides the system store.
  std::string caFile;
};

class Http {
 public:
  virtual ~Http() = default;

  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  std::shared_ptr<HttpRequest> Get(const std::string& url) { return Get(url, kNoLimit); }
  // A body that grows past maxBytes ends the transfer as a failure, so an endless answer cannot
  // fill the memory.
  virtual std::shared_ptr<HttpRequest> Get(const std::string& url, std::size_t maxBytes) = 0;
  virtual void Poll() = 0;

  // The error text of a body cut off at maxBytes.
  static std::string TooLarge(std::size_t maxBytes) {
    return "body larger than " + std::to_string(maxBytes) + " bytes";
  }

  static Http* Instance() { return instance_; }
  static void SetInstance(Http* http) { instance_ = http; }

 private:
  inline static Http* instance_ = nullptr;
};

}  // namespace glendrow::platform
