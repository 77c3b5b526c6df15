#pragma once
// The HTTP client service. Get() starts a transfer and returns at once; Poll() drives every transfer
// without blocking and is called once per frame, so completions arrive between frames on the main
// thread. A caller awaits a request by watching isDone(). Dropping the last holder of an unfinished
// request cancels it.

#include <memory>
#include <string>

#include "platform/services/HttpRequest.h"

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

  virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
  virtual void Poll() = 0;

  static Http* Instance() { return instance_; }
  static void SetInstance(Http* http) { instance_ = http; }

 private:
  inline static Http* instance_ = nullptr;
};

}  // namespace glendrow::platform
