#pragma once
// Http on libcurl's multi interface. One multi handle serves the whole run, so connections to a
// host are kept alive and reused. Poll() performs whatever the sockets allow and returns; name
// look-ups run on curl's resolver threads. Peers are verified: TLS certificate chain and host name,
// against the system CA bundle plus, when set, one private CA (both given to curl as one in-memory
// bundle, which every TLS backend reads). Redirects are followed to http and https only, never to
// file://. Unfinished requests still held when the client is destroyed end as failures.

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Http.h"

namespace glendrow::platform {

class CurlHttp : public Http {
 public:
  explicit CurlHttp(HttpSettings settings = {});
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  std::shared_ptr<HttpRequest> Get(const std::string& url) override;
  void Poll() override;

  // Transfers curl still holds; one dropped by all its holders goes at the next Poll().
  std::size_t activeTransfers() const { return transfers_.size(); }

 private:
  struct Transfer;

  void Configure(Transfer& transfer, const std::string& url);
  void Finish(Transfer& transfer, CURLcode result);
  void Remove(Transfer* transfer);
  void DropAbandoned();
  void LoadCaBundle();

  HttpSettings settings_;
  std::string caBundle_;
  CURLM* multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace glendrow::platform
