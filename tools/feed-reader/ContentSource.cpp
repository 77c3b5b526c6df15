/*
 * Turns a source text into a base address to read from. A server address is used as given, while a
 * folder is bound to a ContentServer that runs on its own thread. Through served_ that thread
 * tells the destructor that Run has returned and the repeated Stop calls can end.
 */
#include "ContentSource.h"

#include <chrono>
#include <filesystem>

#include "ContentServer.h"

namespace glendrow::tools {

std::unique_ptr<ContentSource> ContentSource::Open(const std::string& source, std::string& error) {
  std::unique_ptr<ContentSource> opened(new ContentSource());
  if (source.starts_with("http://") || source.starts_with("https://")) {
    opened->baseAddress_ = source.ends_with("/") ? source : source + "/";
    return opened;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(source, ec)) {
    error = "not a content folder or server address: " + source;
    return nullptr;
  }
  opened->folder_ = source;
  ContentServerOptions options;
  options.root = source;
  opened->server_ = std::make_unique<ContentServer>(options);
  opened->baseAddress_ = opened->server_->Bind(error);
  if (opened->baseAddress_.empty()) return nullptr;
  // Captures the raw pointer: the object is on the heap, so its address holds when the unique_ptr
  // is moved to the caller.
  opened->serving_ = std::thread([source = opened.get()] {
    source->server_->Run();
    source->served_ = true;
  });
  return opened;
}

std::string ContentSource::Where(const std::string& relative) const {
  return isFolder() ? (std::filesystem::path(folder_) / relative).string() : baseAddress_ + relative;
}

ContentSource::~ContentSource() {
  if (!server_) return;
  // A stop that comes before the server has begun listening is missed, so it is repeated.
  while (!served_) {
    server_->Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  serving_.join();
}

}  // namespace glendrow::tools
