#include "platform/services/http/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/http/CurlTransfer.h"

namespace glendrow::platform {
namespace {

constexpr long kMaxRedirects = 10;
constexpr long kReadBuffer = 100 * 1024;

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plain-HTTP addresses only: over TLS the handshake tells at once whether a connection multiplexes.
std::string PlainOrigin(const std::string& url) {
  constexpr std::string_view kScheme = "http://";
  if (!url.starts_with(kScheme)) return {};
  return url.substr(0, url.find('/', kScheme.size()));
}

std::string SystemCaBundlePath() {
  CURL* probe = curl_easy_init();
  if (!probe) return {};
  char* path = nullptr;
  curl_easy_getinfo(probe, CURLINFO_CAINFO, &path);
  std::string result = path ? path : "";
  curl_easy_cleanup(probe);
  return result;
}

}  // namespace

CurlHttp::CurlHttp(HttpSettings settings) : settings_(std::move(settings)) {
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!settings_.caFile.empty()) LoadCaBundle();
  if (!multi_) return;
  curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, std::max(1L, settings_.maxConnectionsPerHost));
  curl_multi_setopt(multi_, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
  network_ = std::thread([this] { Run(); });
}

CurlHttp::~CurlHttp() {
  if (network_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    network_.join();
  }
  for (auto& transfer : transfers_) {
    // One handed over just before the stop never reached the network thread's multi handle.
    if (transfer->easy) curl_easy_cleanup(std::exchange(transfer->easy, nullptr));
    transfer->DiscardFile();
    if (auto request = transfer->request.lock()) request->Complete(0, "request cancelled", {});
  }
  if (multi_) curl_multi_cleanup(multi_);
}

// Giving curl its own bundle replaces the system one on some backends, so the system bundle is
// copied in first and the private CA appended.
void CurlHttp::LoadCaBundle() {
  std::string privateCa = ReadWholeFile(settings_.caFile);
  if (privateCa.empty()) {
    Log::Error("Could not read the CA file " + settings_.caFile);
    return;
  }
  std::string systemPath = SystemCaBundlePath();
  std::string system = systemPath.empty() ? std::string() : ReadWholeFile(systemPath);
  if (system.empty()) Log::Warning("No system CA bundle found; trusting only " + settings_.caFile);
  caBundle_ = system + "\n" + privateCa + "\n";
}

std::shared_ptr<HttpRequest> CurlHttp::Get(const std::string& url, std::size_t maxBytes) {
  auto transfer = std::make_shared<Transfer>();
  transfer->maxBytes = maxBytes;
  return Start(std::move(transfer), url);
}

std::shared_ptr<HttpRequest> CurlHttp::GetToFile(const std::string& url, std::size_t maxBytes,
                                                 const std::string& file) {
  auto transfer = std::make_shared<Transfer>();
  transfer->maxBytes = maxBytes;
  transfer->filePath = file;
  return Start(std::move(transfer), url);
}

// The transfer is handed to the network thread, which sends the request at once.
std::shared_ptr<HttpRequest> CurlHttp::Start(std::shared_ptr<Transfer> transfer, const std::string& url) {
  auto request = std::make_shared<HttpRequest>(url);
  transfer->owner = this;
  transfer->request = request;
  transfer->easy = curl_easy_init();
  if (!transfer->easy || !network_.joinable()) {
    if (transfer->easy) curl_easy_cleanup(transfer->easy);
    transfer->DiscardFile();
    request->Complete(0, "could not start a transfer", {});
    return request;
  }
  Configure(*transfer, url);
  transfers_.push_back(transfer);
  {
    std::lock_guard lock(mutex_);
    added_.push_back(std::move(transfer));
  }
  curl_multi_wakeup(multi_);
  return request;
}

void CurlHttp::Configure(Transfer& transfer, const std::string& url) {
  CURL* easy = transfer.easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Callbacks::WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, Callbacks::ReadHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, Callbacks::OpenSocket);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, Callbacks::CloseSocket);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The curl tool's own size. With the default 16 KB, libcurl 7.88 often misses the end of an
  // answer on a connection upgraded to HTTP/2 until its next timer, a second later.
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReadBuffer);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings_.stallSeconds);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // A server may offer HTTP/2 over TLS: transfers started together then wait for the first
  // connection and share it instead of each opening one. Plain HTTP is settled by the upgrade
  // gate as the transfer starts (Launch).
  transfer.origin = PlainOrigin(url);
  if (url.starts_with("https://")) {
    curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_2TLS);
  }
  if (!caBundle_.empty()) {
    curl_blob blob{caBundle_.data(), caBundle_.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
  }
}

// A request's WhenDone callback may start the next transfer at once.
void CurlHttp::Poll() {
  DropAbandoned();
  if (transfers_.empty()) return;
  std::vector<std::shared_ptr<Transfer>> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(finished_);
  }
  for (const auto& transfer : finished) {
    std::erase(transfers_, transfer);
    std::shared_ptr<HttpRequest> request = transfer->request.lock();
    if (!request) {
      transfer->DiscardFile();
      continue;
    }
    Outcome& outcome = transfer->outcome;
    if (!transfer->filePath.empty())
      request->CompleteInFile(outcome.status, std::move(outcome.error), transfer->received,
                              outcome.lengthStated, transfer->fileError);
    else
      request->Complete(outcome.status, std::move(outcome.error), std::move(transfer->body),
                        outcome.lengthStated);
  }
}

bool CurlHttp::Wait(double seconds) {
  DropAbandoned();
  if (transfers_.empty()) return false;
  std::unique_lock lock(mutex_);
  finishedChanged_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)),
                            [this] { return !finished_.empty(); });
  return true;
}

void CurlHttp::DropAbandoned() {
  std::vector<std::shared_ptr<Transfer>> abandoned;
  for (const auto& transfer : transfers_)
    if (transfer->request.expired()) abandoned.push_back(transfer);
  if (abandoned.empty()) return;
  std::erase_if(transfers_, [](const auto& transfer) { return transfer->request.expired(); });
  {
    std::lock_guard lock(mutex_);
    cancelled_.insert(cancelled_.end(), abandoned.begin(), abandoned.end());
  }
  curl_multi_wakeup(multi_);
}

}  // namespace glendrow::platform
