#pragma once
// Http on libcurl's multi interface. One multi handle serves the whole run, so connections to a
// host are kept alive and reused, and over TLS transfers share one HTTP/2 connection where the
// server offers it. Get() already sends what it can, and Poll() performs whatever the
// sockets allow and returns; name look-ups run on curl's resolver threads. An answer's headers are
// acknowledged at once, so a server that holds a small body back until then (Nagle's algorithm)
// does not wait out the delayed-ACK timer. Peers are verified: TLS certificate chain and host name,
// against the system CA bundle plus, when set, one private CA (both given to curl as one in-memory
// bundle, which every TLS backend reads). Redirects are followed to http and https only, never to
// file://. Unfinished requests still held when the client is destroyed end as failures.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/http/Http.h"

namespace glendrow::platform {

class CurlHttp : public Http {
 public:
  explicit CurlHttp(HttpSettings settings = {});
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  using Http::Get;
  std::shared_ptr<HttpRequest> Get(const std::string& url, std::size_t maxBytes) override;
  void Poll() override;

  // Transfers curl still holds; one dropped by all its holders goes at the next Poll().
  std::size_t activeTransfers() const { return transfers_.size(); }

 private:
  struct Transfer;
  // Curl's callbacks, which reach into this class; defined beside the curl calls.
  struct Callbacks;

  void AcknowledgeAtOnce();
  void Configure(Transfer& transfer, const std::string& url);
  // `result` is curl's CURLcode for the finished transfer.
  void Finish(Transfer& transfer, int result);
  void Remove(Transfer* transfer);
  void DropAbandoned();
  void LoadCaBundle();

  HttpSettings settings_;
  std::string caBundle_;
  void* multi_;  // curl's CURLM handle, opaque outside the .cpp
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<int> sockets_;  // connections curl holds open
};

}  // namespace glendrow::platform
