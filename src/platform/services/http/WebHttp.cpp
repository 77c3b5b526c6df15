#include "platform/services/http/WebHttp.h"

#include <emscripten.h>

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
  current_ = this;
}

WebHttp::~WebHttp() {
  for (auto& [id, transfer] : transfers_) {
    glendrow_js_http_abort(id);
    if (auto request = transfer.request.lock()) request->Complete(0, "request cancelled", {});
  }
  if (current_ == this) current_ = nullptr;
}

std::shared_ptr<HttpRequest> WebHttp::Get(const std::string& url, std::size_t maxBytes) {
  if (url.starts_with("file://")) return ReadFile(url);
  auto request = std::make_shared<HttpRequest>(url);
  const int id = nextId_++;
  Transfer& transfer = transfers_[id];
  transfer.request = request;
  transfer.maxBytes = maxBytes;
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
  if (size > transfer->maxBytes - transfer->body.size()) {
    transfer->ended = true;
    transfer->error = TooLarge(transfer->maxBytes);
    return false;
  }
  transfer->body.insert(transfer->body.end(), data, data + size);
  transfer->lastByteMs = emscripten_get_now();
  return true;
}

void WebHttp::OnEnd(int id, bool failed) {
  Transfer* transfer = Find(id);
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
  auto request = transfer.request.lock();
  if (!request) return;
  std::string error = transfer.error;
  const bool stated = transfer.statedLength >= 0;
  if (error.empty() && transfer.status >= 400)
    error = transfer.statusLine;
  else if (error.empty() && stated && transfer.body.size() != static_cast<std::size_t>(transfer.statedLength))
    error = "body of " + std::to_string(transfer.body.size()) + " bytes, Content-Length " +
            std::to_string(static_cast<long long>(transfer.statedLength));
  request->Complete(transfer.status, std::move(error), std::move(transfer.body), stated);
}

}  // namespace glendrow::platform
