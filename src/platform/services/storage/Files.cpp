/*
 * Reads, lists, deletes and replaces whole files, handing failures back as return values. A single
 * write goes through DurableFile; a batch goes through ReplaceFiles, which prepares all its temp
 * files, syncs them in one call, renames them and then syncs the folders that still need it. The
 * file operations are static and use no object state. An instance holds just the two folder paths
 * and a borrowed pointer to the asset arrivals, and the current instance is a plain pointer that
 * owns nothing.
 */
#include "platform/services/storage/Files.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/services/storage/AssetArrival.h"
#include "platform/services/storage/DurableFile.h"
#include "platform/services/storage/FileSystemCalls.h"
#include "platform/services/storage/TempFile.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

Files* currentInstance = nullptr;

// Stops at one character so that the root survives: "/data//" becomes "/data", and "//" becomes
// "/".
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Links are followed, and whatever exists and is not a folder counts, a device or pipe too;
// RegularFileSize is stricter.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

template <typename Container>
std::optional<Container> ReadWhole(const std::string& path) {
  if (!IsFile(path)) return std::nullopt;
  // Opened at its end, so tellg gives the size; seekg goes back to the start before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One sized read: photos are read whole, and a per-character copy costs more than the disk.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  Container data(static_cast<std::size_t>(size), {});
  in.seekg(0);
  in.read(reinterpret_cast<char*>(data.data()), size);
  // A file that shrank after it was measured gives fewer bytes. That is a failure, as the rest of
  // data would be zeros passed off as content.
  if (in.gcount() != size) return std::nullopt;
  return data;
}

}  // namespace

Files::Files(std::string persistentDataPath, std::string assetPath)
    : persistentDataPath_(WithoutTrailingSeparators(std::move(persistentDataPath))),
      assetPath_(std::move(assetPath)) {}

Files::~Files() {
  // Destroying an instance that has since been replaced leaves the newer one in use.
  if (currentInstance == this) currentInstance = nullptr;
}

Files* Files::Instance() {
  return currentInstance;
}

void Files::SetInstance(Files* files) {
  currentInstance = files;
}

bool Files::AssetsArrived(std::string_view path) const {
  return assetArrival_ == nullptr || assetArrival_->Arrived(path);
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
  // A missing file shows in the return value of remove and not in ec, so only ec decides.
  return !ec;
}

bool Files::CreateFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Asks the disk afresh, because create_directories answers false for a folder that was already
  // there.
  return fs::is_directory(path, ec);
}

std::vector<std::string> Files::List(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> paths;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // An error midway ends the loop, and the names found so far are returned.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Without FNM_PERIOD "*" matches names with a leading dot too, unlike in DurableFile's sweep.
    if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    paths.push_back((fs::path(folder) / name).string());
  }
  return paths;
}

bool Files::ReplaceFile(const std::filesystem::path& path, std::string_view data, std::string& error) {
  DurableFile::Result result = DurableFile::Replace(path, data);
  error = std::move(result.error);
  return result.succeeded;
}

// The bytes behind each data view must stay alive until this returns. temps[i] belongs to
// replacements[i] throughout.
void Files::ReplaceFiles(std::span<Replacement> replacements) {
  std::vector<TempFile> temps;
  temps.reserve(replacements.size());
  for (const Replacement& r : replacements) {
    if (r.filled.empty())
      temps.emplace_back(r.path, r.data);
    else
      temps.emplace_back(r.path, TempFile::Filled{r.filled, r.placed});
  }
  // One sync for the whole batch: a flush of the disk's cache per file costs milliseconds each.
  std::vector<FileSystemCalls::OpenFile> open;
  // Failed temps are left out, so places here match outcome.errors and not replacements: when the
  // second of three failed, synced[1] is the third. The pointers hold because temps no longer
  // grows.
  std::vector<TempFile*> synced;
  for (TempFile& temp : temps)
    if (temp.ok()) {
      open.push_back({temp.fd(), temp.path()});
      synced.push_back(&temp);
    }
  const FileSystemCalls::Synced outcome = FileSystemCalls::Current().SyncFiles(open);
  for (std::size_t i = 0; i < synced.size(); ++i) synced[i]->Synced(outcome.errors[i]);
  // Renamed after the sync, or placed before a sync of single files: the folder's sync makes the name last.
  const auto needsFolderSync = [&](const Replacement& r) {
    // With the system's calls a placed file alone in its batch gets a plain fsync, so fileSystems
    // is false and its folder is synced after all.
    return r.succeeded && !(r.placed && outcome.fileSystems);
  };
  std::vector<fs::path> folders;
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    TempFile& temp = temps[i];
    Replacement& r = replacements[i];
    r.succeeded = temp.Close() && temp.Place(true);
    // Read after Close and Place, so that a failure in either is reported too.
    r.error = temp.error();
    r.errorNumber = temp.errorNumber();
    const fs::path folder = DurableFile::FolderOf(r.path);
    if (needsFolderSync(r) && std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  for (const fs::path& folder : folders) {
    std::string error;
    int errorNumber = 0;
    if (DurableFile::SyncFolder(folder, error, errorNumber)) continue;
    for (Replacement& r : replacements)
      if (needsFolderSync(r) && DurableFile::FolderOf(r.path) == folder) {
        // The new file is already under its name here; the failure says that the name may not
        // last. Replacements that failed earlier keep their own error, since needsFolderSync
        // passes over them.
        r.succeeded = false;
        r.error = error;
        r.errorNumber = errorNumber;
      }
  }
}

}  // namespace glendrow::platform
