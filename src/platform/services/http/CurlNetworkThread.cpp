// CurlHttp's network thread: curl's multi handle driven as sockets and timers become ready, the
// transfers handed over by the caller's thread admitted (through the upgrade gate) and the
// finished ones handed back, and the callbacks curl makes while a transfer runs.

#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <mutex>
#include <type_traits>
#include <utility>

#include "platform/services/http/CurlHttp.h"
#include "platform/services/http/CurlTransfer.h"

namespace glendrow::platform {
namespace {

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

// Nice 5: on a busy core a frame that wakes preempts the bodies being written, and a frame's work
// is not cut into by the network thread's slices, while the transfers keep most of what is left.
void BelowTheFrames() {
#ifdef __linux__
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
#endif
}

}  // namespace

static_assert(std::is_same_v<curl_socket_t, int>, "sockets are kept as POSIX descriptors");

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

// The network thread: it sleeps in curl until a socket is ready, a timer of curl's is due or the
// caller's thread wakes it with new or cancelled transfers.
void CurlHttp::Run() {
  BelowTheFrames();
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
