/*
 * Reads files whole and writes them by replacement, so a reader finds either the old content or
 * the new. Both write calls go through ReplaceFile, which fills and syncs a temp file, renames it
 * over the target and then syncs the folder. Failures come back as false or an empty optional, and
 * only ReplaceFile passes on an error text.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

// Not owned: the destructor clears it only when it still points at the object being destroyed.
Files* currentInstance = nullptr;

// Keeps a lone root: "/data//" becomes "/data", while "/" stays as it is.
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Follows symbolic links and accepts whatever exists and is not a directory; a failed status query
// counts as no file.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

template <typename Container>
std::optional<Container> ReadWhole(const std::string& path) {
  if (!IsFile(path)) return std::nullopt;
  // Opened at the end, so the first tellg gives the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One sized read: photos are read whole, and a per-character copy costs more than the disk.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  Container data(static_cast<std::size_t>(size), {});
  in.seekg(0);
  in.read(reinterpret_cast<char*>(data.data()), size);
  // A file that shrank after it was measured is refused instead of being returned with a tail of
  // zeros.
  if (in.gcount() != size) return std::nullopt;
  return data;
}

// Reads errno, so call it right after the failing call, before a close or unlink can change it.
std::string SystemError(std::string_view what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// One write may take only part of the data: if 4 of 10 bytes go out, the loop goes on with the
// other 6. An interrupted write is repeated.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Syncing a file does not cover its directory entry; the rename survives a power loss only once
// the folder is synced too.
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
  // Closes in every case, but reports a close error only when nothing failed earlier, so the first
  // error text is kept.
  if (::close(fd) != 0 && ok) {
    error = SystemError("cannot close", temp);
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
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

// A path that does not exist is no error to remove, so the result is true for it as well.
bool Files::Delete(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}

bool Files::CreateFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // The answer is whether the folder is there now, so one that already existed counts as success.
  return fs::is_directory(path, ec);
}

std::vector<std::string> Files::List(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> paths;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that can't be opened gives an empty list, and an error midway ends the list with the
  // names found so far. The order is whatever the file system gives.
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
  fs::path temp = path;
  // Appends to the name, "a.png" to "a.png.tmp", so the temp file sits in the target's folder;
  // rename can't cross file systems.
  temp += ".tmp";
  if (!WriteTemp(temp, data, error)) return false;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = SystemError("cannot replace", path);
    ::unlink(temp.c_str());
    return false;
  }
  fs::path folder = path.parent_path();
  // A bare file name has an empty parent, which means the current folder. If this sync fails the
  // result is false although the new content is already in place.
  return SyncFolder(folder.empty() ? fs::path(".") : folder, error);
}

}  // namespace glendrow::platform
