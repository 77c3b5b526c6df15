#include "ContentServer.h"

#include <httplib.h>

#include "ConnectionThreads.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <string_view>

namespace glendrow::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kApiPrefix = "/api/v1/";
constexpr std::string_view kStoragePrefix = "/storage/";

struct Found {
  int status = 200;
  fs::path file;
};

std::string ContentType(const fs::path& file) {
  static const std::map<std::string, std::string> types = {
      {".json", "application/json"}, {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},       {".gif", "image/gif"}, {".mp3", "audio/mpeg"}, {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},         {".m4a", "audio/mp4"}, {".txt", "text/plain"}, {".html", "text/html"},
  };
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto found = types.find(extension);
  return found == types.end() ? "application/octet-stream" : found->second;
}

// A relative path made only of plain names: no empty, "." or ".." segment, no backslash or NUL.
bool IsPlainRelative(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = std::min(relative.find('/', start), relative.size());
    std::string_view segment = relative.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsInside(const fs::path& file, const fs::path& root) {
  auto [rootEnd, fileEnd] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end();
}

// Maps a request path to a file below the root, following symlinks before the containment test.
Found Locate(const std::string& path, const fs::path& root) {
  std::string relative;
  if (path.starts_with(kApiPrefix)) {
    relative = "api/v1/" + path.substr(kApiPrefix.size());
    if (IsPlainRelative(relative)) relative += ".json";
  } else if (path.starts_with(kStoragePrefix)) {
    relative = "storage/" + path.substr(kStoragePrefix.size());
  } else {
    return {404, {}};
  }
  if (!IsPlainRelative(relative)) return {403, {}};
  std::error_code error;
  fs::path file = fs::canonical(root / relative, error);
  if (error) return {404, {}};
  if (!IsInside(file, root)) return {403, {}};
  if (!fs::is_regular_file(file, error)) return {404, {}};
  return {200, file};
}

bool StartsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& prefix) { return path.starts_with(prefix); });
}

void SetStatus(httplib::Response& response, int status) {
  response.status = status;
  response.set_content(std::to_string(status) + "\n", "text/plain");
}

// A file read piece by piece as the answer goes out, so a huge file costs no more memory than a
// small one. Bytes from `end` on are never sent.
class FileBody {
 public:
  static constexpr std::size_t kPiece = 256 * 1024;

  FileBody(const fs::path& file, std::uint64_t end) : in_(file, std::ios::binary), end_(end) {}
  bool isOpen() const { return in_.is_open(); }

  // False once the body up to `end` is sent or the file cannot be read: the answer ends there.
  bool Send(std::uint64_t offset, httplib::DataSink& sink) {
    if (offset >= end_) return false;
    in_.seekg(static_cast<std::streamoff>(offset));
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, end_ - offset));
    in_.read(piece_.data(), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<std::size_t>(in_.gcount());
    return got > 0 && sink.write(piece_.data(), got);
  }

 private:
  std::ifstream in_;
  std::uint64_t end_;
  std::array<char, kPiece> piece_{};
};

// The whole length is declared and the whole file sent.
void SetWhole(httplib::Response& response, std::shared_ptr<FileBody> body, std::uint64_t size,
              const std::string& type) {
  response.set_content_provider(size, type, [body](size_t offset, size_t, httplib::DataSink& sink) {
    return body->Send(offset, sink);
  });
}

// Declares the whole length, sends the first half, then breaks the connection off.
void SetTruncated(httplib::Response& response, std::shared_ptr<FileBody> body, std::uint64_t size,
                  const std::string& type) {
  response.set_content_provider(size, type, [body](size_t offset, size_t, httplib::DataSink& sink) {
    body->Send(offset, sink);
    return false;
  });
}

// No length is declared: the body ends when the connection closes, cleanly, after half of it,
// which is all a client sees of a proxy that drops the rest.
void SetCutShort(httplib::Response& response, std::shared_ptr<FileBody> body, const std::string& type) {
  response.set_content_provider(type, [body](size_t offset, httplib::DataSink& sink) {
    return body->Send(offset, sink);  // false at the half ends the answer by closing the connection
  });
}

// No length is declared and the body never ends; it stops when the client goes away.
void SetEndless(httplib::Response& response, const std::string& type) {
  auto chunk = std::make_shared<std::string>(64 * 1024, 'e');
  response.set_content_provider(
      type, [chunk](size_t, httplib::DataSink& sink) { return sink.write(chunk->data(), chunk->size()); });
}

std::unique_ptr<httplib::Server> MakeServer(const ContentServerOptions& options) {
  if (options.tlsCert.empty() && options.tlsKey.empty()) return std::make_unique<httplib::Server>();
  return std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
}

}  // namespace

ContentServer::ContentServer(ContentServerOptions options)
    : options_(std::move(options)), server_(MakeServer(options_)) {
  std::error_code error;
  canonicalRoot_ = fs::canonical(options_.root, error);
  // The app fetches every photo and audio file one after another over a few connections, each
  // served by a thread of its own.
  server_->set_keep_alive_max_count(100000);
  server_->new_task_queue = [] { return new ConnectionThreads; };
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  });
}

ContentServer::~ContentServer() = default;

std::string ContentServer::Bind(std::string& error) {
  if (canonicalRoot_.empty() || !fs::is_directory(canonicalRoot_)) {
    error = "content folder not found: " + options_.root.string();
    return {};
  }
  if (!server_->is_valid()) {
    error = "could not load the TLS certificate or key";
    return {};
  }
  int port = options_.port;
  bool bound = port == 0 ? (port = server_->bind_to_any_port(options_.host)) > 0
                         : server_->bind_to_port(options_.host.c_str(), port);
  if (!bound) {
    error = "could not listen on " + options_.host + ":" + std::to_string(options_.port);
    return {};
  }
  std::string scheme = options_.tlsCert.empty() ? "http" : "https";
  std::string host = options_.host.find(':') == std::string::npos ? options_.host : "[" + options_.host + "]";
  return scheme + "://" + host + ":" + std::to_string(port) + "/";
}

bool ContentServer::Run() {
  if (isStopping()) return true;
  return server_->listen_after_bind();
}

void ContentServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  stopping_.notify_all();
  server_->stop();
}

bool ContentServer::isStopping() const {
  std::lock_guard lock(mutex_);
  return stopRequested_;
}

bool ContentServer::Wait(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  return !stopping_.wait_for(lock, duration, [this] { return stopRequested_; });
}

void ContentServer::Handle(const httplib::Request& request, httplib::Response& response) {
  const std::string& path = request.path;
  if (options_.delayMs > 0 && !Wait(std::chrono::milliseconds(options_.delayMs))) {
    return SetStatus(response, 503);
  }
  if (StartsWithAny(path, options_.stalls)) {
    std::unique_lock lock(mutex_);
    stopping_.wait(lock, [this] { return stopRequested_; });
    return SetStatus(response, 503);
  }
  for (const auto& [prefix, status] : options_.failures) {
    if (path.starts_with(prefix)) return SetStatus(response, status);
  }
  if (!Serve(path, response)) SetStatus(response, 500);
}

bool ContentServer::Serve(const std::string& path, httplib::Response& response) {
  Found found = Locate(path, canonicalRoot_);
  if (found.status != 200) {
    SetStatus(response, found.status);
    return true;
  }
  std::error_code error;
  const std::uint64_t size = fs::file_size(found.file, error);
  if (error) return false;
  const bool truncated = StartsWithAny(path, options_.truncations);
  const bool cutShort = StartsWithAny(path, options_.cutShort);
  auto body = std::make_shared<FileBody>(found.file, truncated || cutShort ? size / 2 : size);
  if (!body->isOpen()) return false;
  std::string type = ContentType(found.file);
  if (truncated) {
    SetTruncated(response, std::move(body), size, type);
  } else if (cutShort) {
    SetCutShort(response, std::move(body), type);
  } else if (StartsWithAny(path, options_.endless)) {
    SetEndless(response, type);
  } else {
    SetWhole(response, std::move(body), size, type);
  }
  return true;
}

}  // namespace glendrow::tools
