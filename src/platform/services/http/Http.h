#pragma once
// The HTTP client service. Get() starts a transfer and returns at once; Poll() drives every transfer
// without blocking and is called once per frame, so completions arrive on the main thread. Between
// frames the loop may wait in Wait() and Poll() again, so transfers finish (and a request's WhenDone
// callback runs) as their answers come rather than once a frame. A caller awaits a request by
// watching isDone() or through WhenDone. Dropping the last holder of an unfinished request cancels it.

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
  // Connections open at once to one host; transfers beyond them wait for one to come free. Over
  // HTTP/2 they share one connection instead.
  long maxConnectionsPerHost = 6;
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
  // As Get, but the body is written to `file` as it arrives and never held in memory; the request
  // then tells only its size. The file is created for the body (one already there is an error and
  // is left alone), and a failed transfer removes it.
  virtual std::shared_ptr<HttpRequest> GetToFile(const std::string& url, std::size_t maxBytes,
                                                 const std::string& file) = 0;
  virtual void Poll() = 0;
  // Waits up to `seconds` for a transfer to have something to do; false at once when no transfer
  // could wake it (the caller then sleeps in its own way). Poll() does the work.
  virtual bool Wait(double seconds) = 0;
  // Transfers still under way, so the frame loop keeps pace while answers arrive.
  virtual std::size_t activeTransfers() const { return 0; }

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
