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
  // Whether the content is a folder (served on a passing loopback address).
  bool isFolder() const { return !folder_.empty(); }
  // Where a file of the content ("storage/5/a.jpg") is, as its owner knows it: the path in the
  // folder, or the address on the server.
  std::string Where(const std::string& relative) const;

 private:
  ContentSource() = default;
  std::string baseAddress_;
  std::string folder_;
  std::unique_ptr<ContentServer> server_;
  std::thread serving_;
  std::atomic<bool> served_{false};
};

}  // namespace glendrow::tools
