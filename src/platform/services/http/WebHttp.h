#pragma once
// Http in a browser, on the page's fetch() (its body read as a stream). Every event of a transfer
// (the answer's status, each piece of the body, its end) is only noted as it comes from the
// browser's event loop; Poll() hands finished requests over, between frames on the main thread
// as everywhere. The body size cap is checked piece by piece and cuts the transfer off; the
// connect time-out (no answer yet) and the stall limit (no byte for stallSeconds) are checked by
// Poll against the clock and abort the transfer. Errors read as the desktop's do. "file://"
// addresses read the page's own file system. Dropping the last holder of a request aborts it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/http/Http.h"

namespace glendrow::platform {

class WebHttp : public Http {
 public:
  explicit WebHttp(HttpSettings settings = {});
  ~WebHttp() override;
  WebHttp(const WebHttp&) = delete;
  WebHttp& operator=(const WebHttp&) = delete;

  using Http::Get;
  std::shared_ptr<HttpRequest> Get(const std::string& url, std::size_t maxBytes) override;
  std::shared_ptr<HttpRequest> GetToFile(const std::string& url, std::size_t maxBytes,
                                         const std::string& file) override;
  void Poll() override;
  // The page's thread never waits: the browser wakes it for the next frame.
  bool Wait(double) override { return false; }
  std::size_t activeTransfers() const override { return transfers_.size(); }

  // The browser's events, by transfer id (called from the page's script).
  static void OnAnswer(int id, int status, const char* statusText, double contentLength);
  // False when the transfer is to stop (the piece would pass the size cap).
  static bool OnPiece(int id, const std::uint8_t* data, std::size_t size);
  static void OnEnd(int id, bool failed);

 private:
  struct Transfer {
    std::weak_ptr<HttpRequest> request;
    std::size_t maxBytes = kNoLimit;
    std::vector<std::uint8_t> body;
    std::string file;          // the body's file, for GetToFile; empty: the body stays in memory
    std::FILE* out = nullptr;  // open while the body goes to `file`
    std::uint64_t size = 0;
    int errorNumber = 0;
    double startedMs = 0;
    double lastByteMs = 0;
    bool answered = false;
    long status = 0;
    std::string statusLine;
    double statedLength = -1;
    bool ended = false;
    std::string error;  // set when it ended in failure
  };

  static Transfer* Find(int id);
  void Finish(int id, Transfer& transfer);
  void Abort(int id, Transfer& transfer, std::string error);
  void CheckClock(int id, Transfer& transfer, double nowMs);
  std::shared_ptr<HttpRequest> Start(const std::string& url, std::size_t maxBytes, std::string file);
  std::shared_ptr<HttpRequest> ReadFile(const std::string& url);
  static bool Store(Transfer& transfer, const std::uint8_t* data, std::size_t size);

  HttpSettings settings_;
  int nextId_ = 1;
  std::map<int, Transfer> transfers_;
  std::vector<std::shared_ptr<HttpRequest>> fileAnswers_;  // completed at the next Poll
  std::vector<std::pair<std::shared_ptr<HttpRequest>, std::vector<std::uint8_t>>> fileBodies_;
  inline static WebHttp* current_ = nullptr;
};

}  // namespace glendrow::platform
