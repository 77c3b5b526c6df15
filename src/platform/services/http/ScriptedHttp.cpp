/*
 * Plays back registered answers in place of a network. Start() copies the answer for the URL,
 * applies the size limit, and either completes the request on the spot or queues it with a
 * countdown that Poll() lowers. Because the answer is copied then, a later Respond, Fail or Forget
 * does not change a queued request. The queue holds requests weakly, so it keeps none alive.
 */
#include "platform/services/http/ScriptedHttp.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace glendrow::platform {

namespace {

const char* ReasonPhrase(long status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

// The host and port part of a URL, for an error text like curl's.
std::string Authority(const std::string& url) {
  auto start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  auto end = url.find('/', start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::string ScriptedHttp::StatusLine(long status) {
  std::string line = "HTTP/1.1 " + std::to_string(status);
  std::string reason = ReasonPhrase(status);
  // A status with no phrase here, such as 418, gives "HTTP/1.1 418" with no trailing space.
  return reason.empty() ? line : line + " " + reason;
}

void ScriptedHttp::Respond(const std::string& url, std::string body, long status, int polls) {
  Respond(url, std::vector<std::uint8_t>(body.begin(), body.end()), status, polls);
}

void ScriptedHttp::Respond(const std::string& url, std::vector<std::uint8_t> bytes, long status, int polls) {
  std::string error = status >= 400 ? StatusLine(status) : std::string();
  answers_[url] = Answer{status, std::move(error), std::move(bytes), polls};
}

void ScriptedHttp::Fail(const std::string& url, std::string error, int polls) {
  answers_[url] = Answer{0, std::move(error), {}, polls};
}

void ScriptedHttp::Forget(const std::string& url) {
  answers_.erase(url);
}

ScriptedHttp::Answer ScriptedHttp::AnswerFor(const std::string& url) const {
  auto found = answers_.find(url);
  if (found != answers_.end()) return found->second;
  return Answer{0, "Failed to connect to " + Authority(url) + ": Connection refused", {}, 1};
}

std::shared_ptr<HttpRequest> ScriptedHttp::Get(const std::string& url, std::size_t maxBytes) {
  return Start(url, maxBytes, {});
}

std::shared_ptr<HttpRequest> ScriptedHttp::GetToFile(const std::string& url, std::size_t maxBytes,
                                                     const std::string& file) {
  return Start(url, maxBytes, file);
}

std::shared_ptr<HttpRequest> ScriptedHttp::Start(const std::string& url, std::size_t maxBytes,
                                                 std::string file) {
  requestedUrls_.push_back(url);
  auto request = std::make_shared<HttpRequest>(url);
  Answer answer = AnswerFor(url);
  // A body of exactly maxBytes passes; one byte more loses the whole body but keeps the status.
  if (answer.bytes.size() > maxBytes) answer = Answer{answer.status, TooLarge(maxBytes), {}, answer.polls};
  if (answer.polls <= 0) {
    Complete(*request, std::move(answer), file);
  } else {
    int polls = answer.polls;
    pending_.push_back(Pending{request, std::move(answer), polls, std::move(file)});
  }
  return request;
}

void ScriptedHttp::Complete(HttpRequest& request, Answer answer, const std::string& file) {
  if (file.empty())
    return request.Complete(answer.status, std::move(answer.error), std::move(answer.bytes), true);
  // Checked before the answer's own error, so a name already taken gives status 0 and EEXIST
  // whatever was registered.
  if (std::filesystem::exists(file))
    return request.CompleteInFile(0, "cannot create " + file + ": File exists", 0, false, EEXIST);
  if (answer.error.empty()) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(answer.bytes.data()),
              static_cast<std::streamsize>(answer.bytes.size()));
    // The stream buffers, so a failed write may show only at the flush; a file that did not open
    // is caught here too.
    if (!out.flush()) answer.error = "cannot write " + file;
  }
  request.CompleteInFile(answer.status, std::move(answer.error), answer.bytes.size(), true);
}

// The due answers are taken out first: completing one may start the next request.
void ScriptedHttp::Poll() {
  std::vector<Pending> due;
  for (auto& pending : pending_)
    if (--pending.pollsLeft <= 0) due.push_back(std::move(pending));
  // Moving an entry out leaves its pollsLeft as it was, so those taken are still recognised here.
  std::erase_if(pending_,
                [](const Pending& pending) { return pending.pollsLeft <= 0 || pending.request.expired(); });
  // Locked one at a time: a callback that drops another due request keeps that one from
  // completing.
  for (Pending& pending : due)
    if (auto request = pending.request.lock()) Complete(*request, std::move(pending.answer), pending.file);
}

}  // namespace glendrow::platform
