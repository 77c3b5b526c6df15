#pragma once
// Where a tool reads its content from: a content server's base address, or a content folder
// (api/v1/<endpoint>.json, storage/<id>/<file>) that is served on loopback for the length of the
// run, so a folder is read over the same HTTP path, with the same storage addresses, as a server.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace glendrow::tools {

class ContentServer;

class ContentSource {
 public:
  // A text starting with "http://" or "https://" is a server (a missing final "/" is added);
  // anything else names a folder. Empty, with error set, when the folder cannot be served.
  static std::unique_ptr<ContentSource> Open(const std::string& source, std::string& error);
  ~ContentSource();
  ContentSource(const ContentSource&) = delete;
  ContentSource& operator=(const ContentSource&) = delete;

  // Ends in "/".
  const std::string& baseAddress() const { return baseAddress_; }

 private:
  ContentSource() = default;
  std::string baseAddress_;
  std::unique_ptr<ContentServer> server_;
  std::thread serving_;
  std::atomic<bool> served_{false};
};

}  // namespace glendrow::tools
