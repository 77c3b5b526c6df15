/*
 * Runs each fetched request as a Transfer in transfers_, keyed by the id that the page's script
 * hands back with its events. Start enters the transfer and has the page fetch it; OnAnswer,
 * OnPiece and OnEnd find it through current_ and record what came, marking it ended when it is
 * over. Poll then applies the time limits, and Finish judges the result, closes any file and
 * completes the request. Files read by ReadFile skip the map and wait in two lists for the next
 * Poll.
 */
#include "platform/services/http/WebHttp.h"

#include <emscripten.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

// The page's side, in web/glendrow-library.js.
extern "C" {
void glendrow_js_http_start(int id, const char* url);
void glendrow_js_http_abort(int id);
}

namespace glendrow::platform {
namespace {

// The desktop's texts for the same failures (libcurl's), so logs and screens read alike.
constexpr const char* kCannotConnect = "Couldn't connect to server";
constexpr const char* kCannotReadFile = "Couldn't read a file:// file";

std::string ConnectTimeout(long seconds) {
  return "Connection timed out after " + std::to_string(seconds * 1000) + " milliseconds";
}

std::string Stalled(long seconds) {
  return "Operation too slow. Less than 1 bytes/sec transferred the last " + std::to_string(seconds) +
         " seconds";
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void glendrow_http_answer(int id, int status, const char* text, double length) {
  WebHttp::OnAnswer(id, status, text, length);
}
EMSCRIPTEN_KEEPALIVE int glendrow_http_piece(int id, const std::uint8_t* data, std::size_t size) {
  return WebHttp::OnPiece(id, data, size) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void glendrow_http_end(int id, int failed) {
  WebHttp::OnEnd(id, failed != 0);
}
}

WebHttp::WebHttp(HttpSettings settings) : settings_(std::move(settings)) {
  // The script's callbacks carry only an id, so they reach the object through this pointer; the
  // one built last receives the events.
  current_ = this;
}

WebHttp::~WebHttp() {
  for (auto& [id, transfer] : transfers_) {
    glendrow_js_http_abort(id);
    transfer.ended = true;
    transfer.error = "request cancelled";
    Finish(id, transfer);
  }
  // A newer instance may have taken the pointer over, and then it must stay.
  if (current_ == this) current_ = nullptr;
}

std::shared_ptr<HttpRequest> WebHttp::Get(const std::string& url, std::size_t maxBytes) {
  if (url.starts_with("file://")) return ReadFile(url);
  return Start(url, maxBytes, {});
}

std::shared_ptr<HttpRequest> WebHttp::GetToFile(const std::string& url, std::size_t maxBytes,
                                                const std::string& file) {
  return Start(url, maxBytes, file);
}

std::shared_ptr<HttpRequest> WebHttp::Start(const std::string& url, std::size_t maxBytes, std::string file) {
  auto request = std::make_shared<HttpRequest>(url);
  const int id = nextId_++;
  Transfer& transfer = transfers_[id];
  transfer.request = request;
  transfer.maxBytes = maxBytes;
  if (!file.empty()) {
    // Made for this body only: a file already there is an error and is left alone.
    transfer.out = std::fopen(file.c_str(), "wbx");
    if (!transfer.out) {
      // Saved at once, because the calls that follow may change errno. The page has not been told
      // of this id yet, so erasing the entry is all the undoing needed.
      const int error = errno;
      transfers_.erase(id);
      request->CompleteInFile(0, "cannot create " + file + ": " + std::strerror(error), 0, false, error);
      return request;
    }
    transfer.file = std::move(file);
  }
  // The entry and its times are set before the page is called, so an event for this id finds them
  // ready.
  transfer.startedMs = transfer.lastByteMs = emscripten_get_now();
  glendrow_js_http_start(id, url.c_str());
  return request;
}

std::shared_ptr<HttpRequest> WebHttp::ReadFile(const std::string& url) {
  auto request = std::make_shared<HttpRequest>(url);
  std::ifstream in(url.substr(7), std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof())
    fileAnswers_.push_back(request);
  else
    fileBodies_.emplace_back(request, std::move(bytes));
  return request;
}

WebHttp::Transfer* WebHttp::Find(int id) {
  if (!current_) return nullptr;
  auto it = current_->transfers_.find(id);
  return it == current_->transfers_.end() ? nullptr : &it->second;
}

void WebHttp::OnAnswer(int id, int status, const char* statusText, double contentLength) {
  Transfer* transfer = Find(id);
  if (!transfer) return;
  transfer->answered = true;
  transfer->status = status;
  transfer->statusLine =
      "HTTP/1.1 " + std::to_string(status) + (*statusText ? std::string(" ") + statusText : "");
  transfer->statedLength = contentLength;
  transfer->lastByteMs = emscripten_get_now();
}

bool WebHttp::OnPiece(int id, const std::uint8_t* data, std::size_t size) {
  Transfer* transfer = Find(id);
  if (!transfer || transfer->ended) return false;
  // Compared with the room left, as adding first could wrap round; size stays at or below
  // maxBytes, so the subtraction cannot. With a cap of 100 and 80 stored, a piece of 30 is refused
  // whole.
  if (size > transfer->maxBytes - transfer->size) {
    transfer->ended = true;
    transfer->error = TooLarge(transfer->maxBytes);
    return false;
  }
  if (!Store(*transfer, data, size)) return false;
  transfer->lastByteMs = emscripten_get_now();
  return true;
}

bool WebHttp::Store(Transfer& transfer, const std::uint8_t* data, std::size_t size) {
  transfer.size += size;
  if (!transfer.out) {
    transfer.body.insert(transfer.body.end(), data, data + size);
    return true;
  }
  if (std::fwrite(data, 1, size, transfer.out) == size) return true;
  transfer.ended = true;
  transfer.errorNumber = errno;
  transfer.error = "cannot write " + transfer.file + ": " + std::strerror(errno);
  return false;
}

void WebHttp::OnEnd(int id, bool failed) {
  Transfer* transfer = Find(id);
  // A transfer stopped by the size cap or a failed write keeps its own error when the end is
  // reported after it.
  if (!transfer || transfer->ended) return;
  transfer->ended = true;
  if (failed) transfer->error = kCannotConnect;
}

void WebHttp::Poll() {
  for (auto& request : fileAnswers_) request->Complete(0, kCannotReadFile, {});
  fileAnswers_.clear();
  for (auto& [request, bytes] : fileBodies_) request->Complete(0, {}, std::move(bytes));
  fileBodies_.clear();
  const double now = emscripten_get_now();
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    auto& [id, transfer] = *it;
    if (transfer.request.expired()) {
      glendrow_js_http_abort(id);
      Finish(id, transfer);  // only closes and removes a body's file
      it = transfers_.erase(it);
      continue;
    }
    if (!transfer.ended) CheckClock(id, transfer, now);
    if (transfer.ended) {
      Finish(id, transfer);
      it = transfers_.erase(it);
    } else {
      ++it;
    }
  }
}

void WebHttp::CheckClock(int id, Transfer& transfer, double nowMs) {
  // Only one limit applies at a time: before the answer the time since the start counts, after it
  // the time since the last byte or the answer itself. Settings are in seconds, the clock in
  // milliseconds, so 10 aborts once more than 10000 have passed.
  if (!transfer.answered && nowMs - transfer.startedMs > settings_.connectTimeoutSeconds * 1000.0)
    Abort(id, transfer, ConnectTimeout(settings_.connectTimeoutSeconds));
  else if (transfer.answered && nowMs - transfer.lastByteMs > settings_.stallSeconds * 1000.0)
    Abort(id, transfer, Stalled(settings_.stallSeconds));
}

void WebHttp::Abort(int id, Transfer& transfer, std::string error) {
  glendrow_js_http_abort(id);
  transfer.ended = true;
  transfer.error = std::move(error);
}

void WebHttp::Finish(int, Transfer& transfer) {
  // Closed before anything else, as the file may be removed below or opened by whoever sees the
  // request complete.
  if (transfer.out) std::fclose(std::exchange(transfer.out, nullptr));
  auto request = transfer.request.lock();
  if (!request) {
    if (!transfer.file.empty()) std::remove(transfer.file.c_str());
    return;
  }
  std::string error = transfer.error;
  const bool stated = transfer.statedLength >= 0;
  // The first cause wins: a recorded error, then a status of 400 or more, then a length that
  // differs from the stated one. 900 bytes against a stated 1000 fail even with status 200; a
  // negative length means none was stated.
  if (error.empty() && transfer.status >= 400)
    error = transfer.statusLine;
  else if (error.empty() && stated && transfer.size != static_cast<std::uint64_t>(transfer.statedLength))
    error = "body of " + std::to_string(transfer.size) + " bytes, Content-Length " +
            std::to_string(static_cast<long long>(transfer.statedLength));
  if (transfer.file.empty())
    return request->Complete(transfer.status, std::move(error), std::move(transfer.body), stated);
  if (!error.empty()) std::remove(transfer.file.c_str());  // a failed transfer leaves no file
  request->CompleteInFile(transfer.status, std::move(error), transfer.size, stated, transfer.errorNumber);
}

}  // namespace glendrow::platform
