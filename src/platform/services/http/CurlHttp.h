#pragma once
// Http on libcurl's multi interface, driven on a network thread of its own, so transfers move at
// the network's pace whatever the frame rate and a body written to its file never holds up a
// frame. One multi handle serves the whole run and every caller (the feeds and both media queues),
// so it is the one connection pool: at most maxConnectionsPerHost connections to a host, kept
// alive and reused, the transfers beyond them queued inside curl. Where the server offers HTTP/2
// (over TLS, or over plain HTTP by an upgrade, see UpgradeGate) transfers share one connection,
// all of them in flight at once. Requests are completed only on the caller's thread,
// in Poll(). Name look-ups run on curl's resolver threads. An answer's headers are acknowledged at
// once, so a server that holds a small body back until then (Nagle's algorithm) does not wait out
// the delayed-ACK timer. Peers are verified: TLS certificate chain and host name, against the
// system CA bundle plus, when set, one private CA (both given to curl as one in-memory bundle,
// which every TLS backend reads). Redirects are followed to http and https only, never to
// file://. Unfinished requests still held when the client is destroyed end as failures.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/http/Http.h"
#include "platform/services/http/UpgradeGate.h"

namespace glendrow::platform {

class CurlHttp : public Http {
 public:
  explicit CurlHttp(HttpSettings settings = {});
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  using Http::Get;
  std::shared_ptr<HttpRequest> Get(const std::string& url, std::size_t maxBytes) override;
  std::shared_ptr<HttpRequest> GetToFile(const std::string& url, std::size_t maxBytes,
                                         const std::string& file) override;
  void Poll() override;
  bool Wait(double seconds) override;

  // Transfers not yet reported; one dropped by all its holders goes at the next Poll().
  std::size_t activeTransfers() const override { return transfers_.size(); }
  // Connections curl holds open now.
  std::size_t openConnections() const { return openConnections_.load(); }

 private:
  struct Transfer;
  struct Outcome;
  // Curl's callbacks, which reach into this class; defined beside the curl calls.
  struct Callbacks;

  std::shared_ptr<HttpRequest> Start(std::shared_ptr<Transfer> transfer, const std::string& url);
  void Configure(Transfer& transfer, const std::string& url);
  void DropAbandoned();
  void LoadCaBundle();

  // On the network thread only.
  void Run();
  void TakeNewAndCancelled();
  void Admit(std::shared_ptr<Transfer> transfer);
  void Launch(std::shared_ptr<Transfer> transfer, UpgradeGate::Protocol protocol);
  void LaunchReleased();
  int PollTimeoutMs() const;
  void CollectFinished();
  void AcknowledgeAtOnce();
  // `result` is curl's CURLcode for the finished transfer.
  Outcome Describe(Transfer& transfer, int result);
  void Remove(Transfer& transfer);

  HttpSettings settings_;
  std::string caBundle_;
  void* multi_;  // curl's CURLM handle, opaque outside the .cpp
  // The caller's side: every transfer not yet reported.
  std::vector<std::shared_ptr<Transfer>> transfers_;
  // Handed between the threads under mutex_.
  std::mutex mutex_;
  std::condition_variable finishedChanged_;
  std::vector<std::shared_ptr<Transfer>> added_;
  std::vector<std::shared_ptr<Transfer>> cancelled_;
  std::vector<std::shared_ptr<Transfer>> finished_;
  bool stopping_ = false;
  // The network thread's side.
  std::vector<std::shared_ptr<Transfer>> running_;
  UpgradeGate upgrades_;
  std::vector<std::shared_ptr<Transfer>> waiting_;  // held by the gate, not yet given to curl
  std::vector<int> sockets_;                        // connections curl holds open
  std::atomic<std::size_t> openConnections_{0};
  std::thread network_;
};

}  // namespace glendrow::platform
