#pragma once
// An Http for tests: answers are registered by URL and complete after a set number of Poll() calls
// (0 means at once, inside Get). A registration serves every later Get of its URL until replaced.
// A URL with no registration fails like a refused connection. Requests dropped before they finish
// are forgotten. A body asked for in a file is written there when the request completes. Wait()
// never blocks: the answers come only with the polls.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/http/Http.h"

namespace glendrow::platform {

class ScriptedHttp : public Http {
 public:
  // An answer with a status of 400 or more gets the status line as its error text.
  void Respond(const std::string& url, std::string body, long status = 200, int polls = 1);
  void Respond(const std::string& url, std::vector<std::uint8_t> bytes, long status = 200, int polls = 1);
  // A transfer failure: no status, the given error text, no body.
  void Fail(const std::string& url, std::string error, int polls = 1);
  void Forget(const std::string& url);

  using Http::Get;
  std::shared_ptr<HttpRequest> Get(const std::string& url, std::size_t maxBytes) override;
  std::shared_ptr<HttpRequest> GetToFile(const std::string& url, std::size_t maxBytes,
                                         const std::string& file) override;
  void Poll() override;
  bool Wait(double) override { return false; }

  // Every URL asked for, in order.
  const std::vector<std::string>& requestedUrls() const { return requestedUrls_; }
  std::size_t pendingCount() const { return pending_.size(); }

  static std::string StatusLine(long status);

 private:
  struct Answer {
    long status = 200;
    std::string error;
    std::vector<std::uint8_t> bytes;
    int polls = 1;
  };
  struct Pending {
    std::weak_ptr<HttpRequest> request;
    Answer answer;
    int pollsLeft;
    std::string file;  // empty: the body stays in memory
  };

  Answer AnswerFor(const std::string& url) const;
  std::shared_ptr<HttpRequest> Start(const std::string& url, std::size_t maxBytes, std::string file);
  static void Complete(HttpRequest& request, Answer answer, const std::string& file);

  std::map<std::string, Answer> answers_;
  std::vector<Pending> pending_;
  std::vector<std::string> requestedUrls_;
};

}  // namespace glendrow::platform
