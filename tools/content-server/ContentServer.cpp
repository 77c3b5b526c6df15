/*
 * Turns request paths into answers from a content folder, with faults chosen by path prefix. The
 * constructor builds a plain or TLS server and routes GET requests to Handle; Bind must succeed
 * before Run. Handle applies the delay and the stall, then For picks a configured failure or lets
 * Serve look up the file, and SetAnswer puts the result into cpp-httplib's terms. Stop reaches
 * waiting threads in two ways: a flag with a condition variable for those in Handle, and an
 * eventfd for connections that poll.
 */
#include "ContentServer.h"

#include <httplib.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include "CleartextServer.h"
#include "ConnectionThreads.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

namespace glendrow::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kApiPrefix = "/api/v1/";
constexpr std::string_view kStoragePrefix = "/storage/";

// `file` is filled in only when the status is 200.
struct Found {
  int status = 200;
  fs::path file;
};

// Only the last extension counts, in any case: "Photo.JPG" is image/jpeg, while "a.tar.gz" is
// looked up as ".gz" and gets the fallback type.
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
  // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts at
  // 2, the size, and finds an empty segment. A leading slash fails in the first round.
  while (start <= relative.size()) {
    size_t end = std::min(relative.find('/', start), relative.size());
    std::string_view segment = relative.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Compares whole path components, so /srv/content2 is not inside /srv/content as a text prefix
// would suggest. Both paths must be canonical already.
bool IsInside(const fs::path& file, const fs::path& root) {
  auto [rootEnd, fileEnd] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end();
}

// Maps a request path to a file below the root, following symlinks before the containment test.
Found Locate(const std::string& path, const fs::path& root) {
  std::string relative;
  if (path.starts_with(kApiPrefix)) {
    relative = "api/v1/" + path.substr(kApiPrefix.size());
    // The suffix is added only to a path that is already plain, as it could disguise a bad one:
    // ".." would become "...json", an ordinary name. A path left alone fails the check below with
    // 403.
    if (IsPlainRelative(relative)) relative += ".json";
  } else if (path.starts_with(kStoragePrefix)) {
    relative = "storage/" + path.substr(kStoragePrefix.size());
  } else {
    return {404, {}};
  }
  if (!IsPlainRelative(relative)) return {403, {}};
  std::error_code error;
  // canonical also fails when the file does not exist, which gives 404.
  fs::path file = fs::canonical(root / relative, error);
  if (error) return {404, {}};
  if (!IsInside(file, root)) return {403, {}};
  if (!fs::is_regular_file(file, error)) return {404, {}};
  return {200, file};
}

// A plain text match: "/api/v1/po" also covers "/api/v1/posts". An empty list matches nothing, an
// empty prefix every path.
bool StartsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& prefix) { return path.starts_with(prefix); });
}

// A file body goes out in pieces of this size.
constexpr std::size_t kPiece = 256 * 1024;

// False once the body up to its end is sent or the file cannot be read: the answer ends there.
bool SendPiece(const FileBody& body, std::vector<char>& piece, std::uint64_t offset,
               httplib::DataSink& sink) {
  const std::size_t got = body.Read(offset, piece.data(), piece.size());
  return got > 0 && sink.write(piece.data(), got);
}

// The HTTP/1.1 form of an answer: a truncated one breaks the connection off after half the body,
// one cut short closes it cleanly there, as that is all a client sees of a proxy that drops the rest.
void SetAnswer(httplib::Response& response, const Answer& answer) {
  response.status = answer.status;
  // Text answers leave here because they carry no file; the code further down dereferences it.
  if (answer.body == Answer::Body::Text) return response.set_content(answer.text, answer.type);
  if (answer.body == Answer::Body::Endless) {
    auto chunk = std::make_shared<std::string>(64 * 1024, 'e');
    // The provider ignores the offset and never reports being done, so the body ends only when a
    // write fails or cpp-httplib stops asking.
    return response.set_content_provider(answer.type, [chunk](size_t, httplib::DataSink& sink) {
      return sink.write(chunk->data(), chunk->size());
    });
  }
  // cpp-httplib holds the provider as a copyable function, so the buffer is shared between copies
  // and lives as long as the answer needs it.
  auto piece = std::make_shared<std::vector<char>>(kPiece);
  auto send = [body = answer.file, piece, broken = answer.body == Answer::Body::Truncated](
                  size_t offset, httplib::DataSink& sink) {
    return SendPiece(*body, *piece, offset, sink) && !broken;
  };
  if (answer.body == Answer::Body::CutShort) return response.set_content_provider(answer.type, send);
  response.set_content_provider(
      answer.size, answer.type,
      [send](size_t offset, size_t, httplib::DataSink& sink) { return send(offset, sink); });
}

std::unique_ptr<httplib::Server> MakeServer(const ContentServerOptions& options,
                                            const AnswerSource& answers) {
  // One TLS option without the other still makes a TLS server, never a plain one; Bind then checks
  // whether it is valid.
  if (options.tlsCert.empty() && options.tlsKey.empty())
    return std::make_unique<CleartextServer>(answers, options.h2c);
  return std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
}

}  // namespace

// The server gets a reference to this object before construction is complete, so MakeServer may
// store it but must not call through it.
ContentServer::ContentServer(ContentServerOptions options)
    : options_(std::move(options)),
      stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      server_(MakeServer(options_, *this)) {
  std::error_code error;
  // On failure the root stays empty, which Bind reports.
  canonicalRoot_ = fs::canonical(options_.root, error);
  // The app fetches every photo and audio file one after another over a few connections, each
  // served by a thread of its own.
  server_->set_keep_alive_max_count(100000);
  // cpp-httplib takes ownership of the queue and deletes it.
  server_->new_task_queue = [] { return new ConnectionThreads; };
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  });
}

// The server goes first because its connections poll the descriptor; a number closed too early
// could be reused for something else. Run must have returned by now.
ContentServer::~ContentServer() {
  server_.reset();
  if (stopFd_ >= 0) close(stopFd_);
}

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
  // Port 0 lets the system choose, and the chosen port replaces it for the returned address. A
  // failure there is negative, hence the comparison with zero.
  bool bound = port == 0 ? (port = server_->bind_to_any_port(options_.host)) > 0
                         : server_->bind_to_port(options_.host.c_str(), port);
  if (!bound) {
    // Names the requested port, as `port` may hold the failure value by now.
    error = "could not listen on " + options_.host + ":" + std::to_string(options_.port);
    return {};
  }
  if (auto* cleartext = dynamic_cast<CleartextServer*>(server_.get())) cleartext->WidenBacklog();
  std::string scheme = options_.tlsCert.empty() ? "http" : "https";
  // An IPv6 host needs brackets to keep its colons apart from the port: "::1" becomes "[::1]".
  std::string host = options_.host.find(':') == std::string::npos ? options_.host : "[" + options_.host + "]";
  return scheme + "://" + host + ":" + std::to_string(port) + "/";
}

bool ContentServer::Run() {
  // A server stopped before it ran counts as a normal end, not as a failure to start.
  if (isStopping()) return true;
  return server_->listen_after_bind();
}

void ContentServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a thread that has just tested the flag and is about to sleep cannot
    // miss the notification.
    stopRequested_ = true;
  }
  stopping_.notify_all();
  const std::uint64_t one = 1;
  // An eventfd takes exactly eight bytes and stays readable until someone reads it, so one write
  // reaches every connection polling it.
  [[maybe_unused]] auto written = write(stopFd_, &one, sizeof one);
  server_->stop();
}

bool ContentServer::isStopping() const {
  std::lock_guard lock(mutex_);
  return stopRequested_;
}

bool ContentServer::Wait(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  // wait_for returns the flag's value, so a full wait gives true, and a server already stopping
  // gives false at once.
  return !stopping_.wait_for(lock, duration, [this] { return stopRequested_; });
}

void ContentServer::Handle(const httplib::Request& request, httplib::Response& response) {
  const std::string& path = request.path;
  // The delay comes before everything else, so it also holds back failures and stalls.
  if (options_.delayMs > 0 && !Wait(delay())) return SetAnswer(response, Answer::Status(503));
  if (Stalls(path)) {
    std::unique_lock lock(mutex_);
    // Holds this connection's own thread until Stop; other connections carry on.
    stopping_.wait(lock, [this] { return stopRequested_; });
    return SetAnswer(response, Answer::Status(503));
  }
  SetAnswer(response, For(path));
}

bool ContentServer::Stalls(const std::string& path) const {
  return StartsWithAny(path, options_.stalls);
}

Answer ContentServer::For(const std::string& path) const {
  // The first matching entry wins, so a specific prefix must be listed before a general one. No
  // file is looked up, so a failure also works for a path that does not exist.
  for (const auto& [prefix, status] : options_.failures) {
    if (path.starts_with(prefix)) return Answer::Status(status);
  }
  return Serve(path);
}

Answer ContentServer::Serve(const std::string& path) const {
  Found found = Locate(path, canonicalRoot_);
  if (found.status != 200) return Answer::Status(found.status);
  std::error_code error;
  const std::uint64_t size = fs::file_size(found.file, error);
  if (error) return Answer::Status(500);
  const bool truncated = StartsWithAny(path, options_.truncations);
  const bool cutShort = StartsWithAny(path, options_.cutShort);
  Answer answer{200, ContentType(found.file)};
  answer.size = size;
  // The halved end is rounded down: 1001 bytes give 500. `size` keeps the whole length for the
  // declared one.
  answer.file = std::make_shared<FileBody>(found.file, truncated || cutShort ? size / 2 : size);
  // Checked before answering, so a file that cannot be opened gives a clean 500 instead of a body
  // that breaks off.
  if (!answer.file->isOpen()) return Answer::Status(500);
  // When a path matches several switches, truncation beats cutting short, and both beat the
  // endless body.
  answer.body = truncated                               ? Answer::Body::Truncated
                : cutShort                              ? Answer::Body::CutShort
                : StartsWithAny(path, options_.endless) ? Answer::Body::Endless
                                                        : Answer::Body::Whole;
  return answer;
}

}  // namespace glendrow::tools
