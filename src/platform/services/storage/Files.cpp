#include "platform/services/storage/Files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

Files* currentInstance = nullptr;

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

template <typename Container>
std::optional<Container> ReadWhole(const std::string& path) {
  if (!IsFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One sized read: photos are read whole, and a per-character copy costs more than the disk.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  Container data(static_cast<std::size_t>(size), {});
  in.seekg(0);
  in.read(reinterpret_cast<char*>(data.data()), size);
  if (in.gcount() != size) return std::nullopt;
  return data;
}

std::string SystemError(std::string_view what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SyncFolder(const fs::path& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError("cannot open folder", folder);
    return false;
  }
  bool synced = ::fsync(fd) == 0;
  if (!synced) error = SystemError("cannot sync folder", folder);
  ::close(fd);
  return synced;
}

// Writes and syncs the temp file; on failure removes it so nothing half-written is left.
bool WriteTemp(const fs::path& temp, std::string_view data, std::string& error) {
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = SystemError("cannot create", temp);
    return false;
  }
  bool ok = WriteAll(fd, data);
  if (!ok) error = SystemError("cannot write", temp);
  if (ok && ::fsync(fd) != 0) {
    error = SystemError("cannot sync", temp);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = SystemError("cannot close", temp);
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// Creates and fills a temp file without syncing it; -1 (temp removed) on failure.
int WriteUnsynced(const fs::path& temp, std::string_view data, std::string& error, int& errorNumber) {
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    errorNumber = errno;
    error = SystemError("cannot create", temp);
    return -1;
  }
  if (WriteAll(fd, data)) return fd;
  errorNumber = errno;
  error = SystemError("cannot write", temp);
  ::close(fd);
  ::unlink(temp.c_str());
  return -1;
}

fs::path TempFor(const fs::path& path) {
  fs::path temp = path;
  temp += ".tmp";
  return temp;
}

}  // namespace

Files::Files(std::string persistentDataPath, std::string assetPath)
    : persistentDataPath_(WithoutTrailingSeparators(std::move(persistentDataPath))),
      assetPath_(std::move(assetPath)) {}

Files::~Files() {
  if (currentInstance == this) currentInstance = nullptr;
}

Files* Files::Instance() {
  return currentInstance;
}

void Files::SetInstance(Files* files) {
  currentInstance = files;
}

bool Files::Exists(const std::string& path) {
  return IsFile(path);
}

std::optional<std::uint64_t> Files::RegularFileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  return ReadWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path) {
  return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool Files::WriteText(const std::string& path, std::string_view text) {
  std::string error;
  return ReplaceFile(path, text, error);
}

bool Files::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string error;
  return ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     error);
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}

bool Files::CreateFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

std::vector<std::string> Files::List(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> paths;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    paths.push_back((fs::path(folder) / name).string());
  }
  return paths;
}

bool Files::ReplaceFile(const std::filesystem::path& path, std::string_view data, std::string& error) {
  // One fixed temp name per target: a temp file left by a crash is reused by the next write
  // instead of piling up, and it never matches the target's own pattern ("*.png").
  const fs::path temp = TempFor(path);
  if (!WriteTemp(temp, data, error)) return false;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = SystemError("cannot replace", path);
    ::unlink(temp.c_str());
    return false;
  }
  fs::path folder = path.parent_path();
  return SyncFolder(folder.empty() ? fs::path(".") : folder, error);
}

namespace {

void Fail(Files::Replacement& r, std::string_view what, const fs::path& path) {
  r.errorNumber = errno;
  r.error = SystemError(what, path);
}

}  // namespace

void Files::ReplaceFiles(std::span<Replacement> replacements) {
  std::vector<int> fds(replacements.size(), -1);
  for (std::size_t i = 0; i < replacements.size(); ++i)
    fds[i] = WriteUnsynced(TempFor(replacements[i].path), replacements[i].data, replacements[i].error,
                           replacements[i].errorNumber);
  // One sync of the file system writes the whole batch out with a single cache flush of the
  // disk; a flush per file costs milliseconds each. Each file's own sync then finds its data on
  // the disk and only reports whether it got there.
  for (int fd : fds)
    if (fd >= 0) {
      ::syncfs(fd);
      break;
    }
  std::vector<fs::path> folders;
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    if (fds[i] < 0) continue;
    Replacement& r = replacements[i];
    const fs::path temp = TempFor(r.path);
    const bool synced = ::fdatasync(fds[i]) == 0;
    if (!synced) Fail(r, "cannot sync", temp);
    const bool closed = ::close(fds[i]) == 0;
    if (synced && !closed) Fail(r, "cannot close", temp);
    if (synced && closed && ::rename(temp.c_str(), r.path.c_str()) == 0) {
      r.succeeded = true;
      fs::path folder = r.path.parent_path();
      if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
      continue;
    }
    if (synced && closed) Fail(r, "cannot replace", r.path);
    ::unlink(temp.c_str());
  }
  for (const fs::path& folder : folders) {
    std::string error;
    if (SyncFolder(folder.empty() ? fs::path(".") : folder, error)) continue;
    for (Replacement& r : replacements)
      if (r.succeeded && r.path.parent_path() == folder) {
        r.succeeded = false;
        r.error = error;
      }
  }
}

}  // namespace glendrow::platform
