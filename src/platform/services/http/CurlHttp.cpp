#include "platform/services/http/CurlHttp.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <type_traits>

#include "platform/engine/Log.h"

namespace glendrow::platform {

struct CurlHttp::Transfer {
  CurlHttp* owner = nullptr;
  CURL* easy = nullptr;
  std::weak_ptr<HttpRequest> request;
  std::vector<std::uint8_t> body;
  std::size_t maxBytes = Http::kNoLimit;
  bool tooLarge = false;
  std::string statusLine;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr long kMaxRedirects = 10;

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  if (bytes > transfer->maxBytes - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  return bytes;
}

// Keeps the last status line: after a redirect or an interim answer, the final one counts.
size_t CurlHttp::Callbacks::ReadHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    transfer->owner->AcknowledgeAtOnce();
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    transfer->statusLine = std::string(line);
  }
  return size * count;
}

// The sockets are curl's usual ones; they are only noted, so that their acknowledgements can be
// hurried.
curl_socket_t CurlHttp::Callbacks::OpenSocket(void* client, curlsocktype purpose, curl_sockaddr* address) {
  curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
  if (socket != CURL_SOCKET_BAD && purpose == CURLSOCKTYPE_IPCXN)
    static_cast<CurlHttp*>(client)->sockets_.push_back(socket);
  return socket;
}

int CurlHttp::Callbacks::CloseSocket(void* client, curl_socket_t socket) {
  std::erase(static_cast<CurlHttp*>(client)->sockets_, socket);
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
}

CurlHttp::~CurlHttp() {
  for (auto& transfer : transfers_) {
    if (auto request = transfer->request.lock()) request->Complete(0, "request cancelled", {});
    curl_multi_remove_handle(multi_, transfer->easy);
    curl_easy_cleanup(transfer->easy);
  }
  curl_multi_cleanup(multi_);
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
  auto request = std::make_shared<HttpRequest>(url);
  auto transfer = std::make_unique<Transfer>();
  transfer->owner = this;
  transfer->maxBytes = maxBytes;
  transfer->request = request;
  transfer->easy = curl_easy_init();
  if (!transfer->easy || !multi_) {
    request->Complete(0, "could not start a transfer", {});
    if (transfer->easy) curl_easy_cleanup(transfer->easy);
    return request;
  }
  Configure(*transfer, url);
  if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
    request->Complete(0, "could not start a transfer", {});
    curl_easy_cleanup(transfer->easy);
    return request;
  }
  transfers_.push_back(std::move(transfer));
  // Sends the request now rather than at the next Poll, so the answer is on its way while the
  // rest of the frame runs; completions are still only reported by Poll.
  int running = 0;
  curl_multi_perform(multi_, &running);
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
  // connection and share it instead of each opening one.
  if (url.starts_with("https://")) curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
  if (!caBundle_.empty()) {
    curl_blob blob{caBundle_.data(), caBundle_.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
  }
}

void CurlHttp::Poll() {
  DropAbandoned();
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURLcode result = message->data.result;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    Finish(*transfer, result);
    Remove(transfer);
  }
}

void CurlHttp::Finish(Transfer& transfer, int result) {
  auto request = transfer.request.lock();
  if (!request) return;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t stated = -1;
  curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stated);
  std::string error;
  if (transfer.tooLarge) {
    error = TooLarge(transfer.maxBytes);
  } else if (result != CURLE_OK) {
    error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(static_cast<CURLcode>(result));
  } else if (status >= 400) {
    error = transfer.statusLine.empty() ? "HTTP status " + std::to_string(status) : transfer.statusLine;
  } else if (stated >= 0 && static_cast<curl_off_t>(transfer.body.size()) != stated) {
    // Curl reads no further than the stated length and reports a short body itself; this also
    // covers a body that a proxy or a decoder changed on the way.
    error = "body of " + std::to_string(transfer.body.size()) + " bytes, Content-Length " +
            std::to_string(stated);
  }
  request->Complete(status, std::move(error), std::move(transfer.body), stated >= 0);
}

void CurlHttp::Remove(Transfer* transfer) {
  curl_multi_remove_handle(multi_, transfer->easy);
  curl_easy_cleanup(transfer->easy);
  std::erase_if(transfers_, [transfer](const auto& held) { return held.get() == transfer; });
}

void CurlHttp::DropAbandoned() {
  std::vector<Transfer*> abandoned;
  for (auto& transfer : transfers_) {
    if (transfer->request.expired()) abandoned.push_back(transfer.get());
  }
  for (Transfer* transfer : abandoned) Remove(transfer);
}

}  // namespace glendrow::platform
