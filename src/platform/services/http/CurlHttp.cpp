#include "platform/services/http/CurlHttp.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <type_traits>
#include <utility>

#include "platform/engine/Log.h"

namespace glendrow::platform {

struct CurlHttp::Outcome {
  long status = 0;
  std::string error;
  bool lengthStated = false;
};

// Filled in on the network thread; the caller's thread reads it once the transfer is finished.
struct CurlHttp::Transfer {
  CurlHttp* owner = nullptr;
  CURL* easy = nullptr;
  std::weak_ptr<HttpRequest> request;
  std::vector<std::uint8_t> body;
  std::size_t received = 0;
  std::size_t maxBytes = Http::kNoLimit;
  bool tooLarge = false;
  // A body written to a file as it comes; fileError is the errno of a write that failed.
  std::string filePath;
  int file = -1;
  int fileError = 0;
  std::string statusLine;
  // "http://host:port" for a plain-HTTP transfer, which goes through the upgrade gate.
  std::string origin;
  bool probe = false;  // its first status line tells the gate whether the origin speaks HTTP/2
  char errorText[CURL_ERROR_SIZE] = {};
  Outcome outcome;

  bool ownsFile = false;  // the file was made for this body, so it may be removed

  // Made here, on the network thread, so that creating a file never holds up the caller's frame.
  // A name already taken is not overwritten.
  bool CreateFile() {
    if (filePath.empty()) return true;
    file = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file >= 0) return ownsFile = true;
    fileError = errno;
    outcome.error = "cannot create " + filePath + ": " + std::strerror(fileError);
    return false;
  }

  // A body that will not be delivered leaves no file behind.
  void DiscardFile() {
    if (file >= 0) ::close(std::exchange(file, -1));
    if (ownsFile) ::unlink(filePath.c_str());
  }
};

namespace {

constexpr long kMaxRedirects = 10;
constexpr long kReadBuffer = 100 * 1024;

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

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

static_assert(std::is_same_v<curl_socket_t, int>, "sockets are kept as POSIX descriptors");

struct CurlHttp::Callbacks {
  static size_t WriteBody(char* data, size_t size, size_t count, void* user);
  static size_t ReadHeader(char* data, size_t size, size_t count, void* user);
  static curl_socket_t OpenSocket(void* client, curlsocktype purpose, curl_sockaddr* address);
  static int CloseSocket(void* client, curl_socket_t socket);
};

// Returning less than was given makes curl end the transfer with a write error.
size_t CurlHttp::Callbacks::WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (bytes > transfer->maxBytes - transfer->received) {
    transfer->tooLarge = true;
    return 0;
  }
  if (transfer->file < 0) {
    transfer->body.insert(transfer->body.end(), data, data + bytes);
  } else if (!WriteAll(transfer->file, data, bytes)) {
    transfer->fileError = errno ? errno : EIO;
    return 0;
  }
  transfer->received += bytes;
  return bytes;
}

// Keeps the last status line: after a redirect or an interim answer, the final one counts.
size_t CurlHttp::Callbacks::ReadHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    transfer->owner->AcknowledgeAtOnce();
    if (std::exchange(transfer->probe, false))
      transfer->owner->upgrades_.Answered(transfer->origin,
                                          line.starts_with("HTTP/2") || line.starts_with("HTTP/1.1 101"));
    // An HTTP/2 status comes as "HTTP/2 404 ", with no reason phrase after the space.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
      line.remove_suffix(1);
    transfer->statusLine = std::string(line);
  }
  return size * count;
}

// The sockets are curl's usual ones; they are only noted, so that their acknowledgements can be
// hurried.
curl_socket_t CurlHttp::Callbacks::OpenSocket(void* client, curlsocktype purpose, curl_sockaddr* address) {
  curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
  auto* http = static_cast<CurlHttp*>(client);
  if (socket != CURL_SOCKET_BAD && purpose == CURLSOCKTYPE_IPCXN) {
    http->sockets_.push_back(socket);
    http->openConnections_ = http->sockets_.size();
  }
  return socket;
}

int CurlHttp::Callbacks::CloseSocket(void* client, curl_socket_t socket) {
  auto* http = static_cast<CurlHttp*>(client);
  std::erase(http->sockets_, socket);
  http->openConnections_ = http->sockets_.size();
  return ::close(socket);
}

// Called as an answer's headers arrive. A server that writes its headers and a small body
// separately with Nagle's algorithm on holds the body back until the headers are acknowledged,
// which the delayed-ACK timer would put off for some 40 ms per file. Curl does not tell which
// connection a running transfer uses, so every open one acknowledges what it has now.
void CurlHttp::AcknowledgeAtOnce() {
#ifdef TCP_QUICKACK
  const int on = 1;
  for (curl_socket_t socket : sockets_) setsockopt(socket, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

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

// The network thread: it sleeps in curl until a socket is ready, a timer of curl's is due or the
// caller's thread wakes it with new or cancelled transfers.
void CurlHttp::Run() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    TakeNewAndCancelled();
    int running = 0;
    curl_multi_perform(multi_, &running);
    CollectFinished();
    LaunchReleased();
    curl_multi_poll(multi_, nullptr, 0, PollTimeoutMs(), nullptr);
  }
  for (const auto& transfer : running_) {
    Remove(*transfer);
    transfer->DiscardFile();
  }
  running_.clear();
  for (const auto& transfer : waiting_) transfer->DiscardFile();
  waiting_.clear();
}

// A transfer the gate lets go is handed to curl: asking to upgrade, sharing a multiplexed
// connection, or as plain HTTP/1.1 (with up to maxConnectionsPerHost connections).
void CurlHttp::Launch(std::shared_ptr<Transfer> transfer, UpgradeGate::Protocol protocol) {
  using Protocol = UpgradeGate::Protocol;
  CURL* easy = transfer->easy;
  if (!transfer->origin.empty()) {
    transfer->probe = protocol == Protocol::Probe;
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION,
                     protocol == Protocol::Http1 ? CURL_HTTP_VERSION_1_1 : CURL_HTTP_VERSION_2_0);
    curl_easy_setopt(easy, CURLOPT_PIPEWAIT, protocol == Protocol::Http2 ? 1L : 0L);
  }
  if (curl_multi_add_handle(multi_, easy) == CURLM_OK) {
    running_.push_back(std::move(transfer));
    return;
  }
  if (transfer->probe) upgrades_.ProbeEnded(transfer->origin, std::chrono::steady_clock::now());
  transfer->outcome.error = "could not start a transfer";
  transfer->DiscardFile();
  curl_easy_cleanup(std::exchange(transfer->easy, nullptr));
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(transfer));
}

void CurlHttp::Admit(std::shared_ptr<Transfer> transfer) {
  if (transfer->origin.empty()) return Launch(std::move(transfer), UpgradeGate::Protocol::Http2);
  auto protocol = upgrades_.Admit(transfer->origin, transfer.get(), std::chrono::steady_clock::now());
  if (protocol) return Launch(std::move(transfer), *protocol);
  waiting_.push_back(std::move(transfer));
}

void CurlHttp::LaunchReleased() {
  for (const auto& released : upgrades_.TakeReleased(std::chrono::steady_clock::now())) {
    auto found = std::find_if(waiting_.begin(), waiting_.end(),
                              [&](const auto& t) { return t.get() == released.first; });
    if (found == waiting_.end()) continue;
    std::shared_ptr<Transfer> transfer = std::move(*found);
    waiting_.erase(found);
    Launch(std::move(transfer), released.second);
  }
}

// Curl's own timers are at most a second apart; a transfer held by the gate may be due sooner.
int CurlHttp::PollTimeoutMs() const {
  using namespace std::chrono;
  auto wait = milliseconds(1000);
  if (auto deadline = upgrades_.nextDeadline())
    wait = std::clamp(duration_cast<milliseconds>(*deadline - steady_clock::now()) + milliseconds(1),
                      milliseconds(0), wait);
  return static_cast<int>(wait.count());
}

void CurlHttp::TakeNewAndCancelled() {
  std::vector<std::shared_ptr<Transfer>> added, cancelled;
  {
    std::lock_guard lock(mutex_);
    added.swap(added_);
    cancelled.swap(cancelled_);
  }
  for (auto& transfer : added) {
    if (transfer->CreateFile()) {
      Admit(std::move(transfer));
      continue;
    }
    transfer->DiscardFile();
    curl_easy_cleanup(std::exchange(transfer->easy, nullptr));
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(transfer));
  }
  for (const auto& transfer : cancelled) {
    if (std::find(waiting_.begin(), waiting_.end(), transfer) != waiting_.end()) {
      upgrades_.Forget(transfer.get());
      std::erase(waiting_, transfer);
      transfer->DiscardFile();
      continue;
    }
    if (std::find(running_.begin(), running_.end(), transfer) == running_.end()) continue;
    if (transfer->probe) upgrades_.ProbeEnded(transfer->origin, std::chrono::steady_clock::now());
    Remove(*transfer);
    transfer->DiscardFile();
    std::erase(running_, transfer);
  }
}

void CurlHttp::CollectFinished() {
  std::vector<std::shared_ptr<Transfer>> finished;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* done = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
    auto found =
        std::find_if(running_.begin(), running_.end(), [done](const auto& t) { return t.get() == done; });
    if (found == running_.end()) continue;
    if (done->probe) upgrades_.ProbeEnded(done->origin, std::chrono::steady_clock::now());
    done->outcome = Describe(*done, message->data.result);
    Remove(*done);
    finished.push_back(std::move(*found));
    running_.erase(found);
  }
  if (finished.empty()) return;
  {
    std::lock_guard lock(mutex_);
    finished_.insert(finished_.end(), finished.begin(), finished.end());
  }
  finishedChanged_.notify_all();
}

// A body in a file is closed here; a failed one is removed, so no partial body is left behind.
CurlHttp::Outcome CurlHttp::Describe(Transfer& transfer, int result) {
  Outcome outcome;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
  curl_off_t stated = -1;
  curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stated);
  outcome.lengthStated = stated >= 0;
  std::string& error = outcome.error;
  if (transfer.tooLarge) {
    error = TooLarge(transfer.maxBytes);
  } else if (transfer.fileError != 0) {
    error = "cannot write " + transfer.filePath + ": " + std::strerror(transfer.fileError);
  } else if (result != CURLE_OK) {
    error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(static_cast<CURLcode>(result));
  } else if (outcome.status >= 400) {
    error =
        transfer.statusLine.empty() ? "HTTP status " + std::to_string(outcome.status) : transfer.statusLine;
  } else if (stated >= 0 && static_cast<curl_off_t>(transfer.received) != stated) {
    // Curl reads no further than the stated length and reports a short body itself; this also
    // covers a body that a proxy or a decoder changed on the way.
    error =
        "body of " + std::to_string(transfer.received) + " bytes, Content-Length " + std::to_string(stated);
  }
  if (transfer.file >= 0) {
    const bool closed = ::close(std::exchange(transfer.file, -1)) == 0;
    if (!closed && error.empty()) {
      transfer.fileError = errno;
      error = "cannot write " + transfer.filePath + ": " + std::strerror(transfer.fileError);
    }
    if (!error.empty()) transfer.DiscardFile();
  }
  return outcome;
}

void CurlHttp::Remove(Transfer& transfer) {
  curl_multi_remove_handle(multi_, transfer.easy);
  curl_easy_cleanup(std::exchange(transfer.easy, nullptr));
}

}  // namespace glendrow::platform
