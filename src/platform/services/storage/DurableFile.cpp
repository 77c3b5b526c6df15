/*
 * Both writes run the same course: a TempFile is given the target path and the bytes, is synced,
 * closed and then placed under the final name, each step only if the one before succeeded. Finish
 * turns what the TempFile recorded into a Result and syncs the folder last, since that sync is
 * what makes the new name last. The sweep works apart from them and picks files by name, type and
 * age.
 */
#include "platform/services/storage/DurableFile.h"

#include <fnmatch.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/services/storage/FileSystemCalls.h"
#include "platform/services/storage/TempFile.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMostNames = 10000;

// Number 1 is the path itself; 2 turns "a/cat.png" into "a/cat-2.png" and a bare "cat.png" into
// "./cat-2.png".
fs::path NumberedName(const fs::path& path, int n) {
  if (n == 1) return path;
  return DurableFile::FolderOf(path) /
         (path.stem().string() + "-" + std::to_string(n) + path.extension().string());
}

DurableFile::Result Finish(TempFile& temp, const fs::path& written) {
  DurableFile::Result result;
  if (temp.ok()) {
    // Set before the folder sync, so a file already in place is still named when that sync fails.
    result.written = written;
    result.succeeded =
        DurableFile::SyncFolder(DurableFile::FolderOf(written), result.error, result.errorNumber);
  } else {
    result.error = temp.error();
    result.errorNumber = temp.errorNumber();
  }
  return result;
}

bool IsLeftover(const std::string& name, std::span<const std::string_view> alsoNamed) {
  if (name.starts_with(TempFile::kPrefix)) return true;
  // FNM_PERIOD makes a leading dot match only a dot in the pattern: "*.tmp" leaves ".x.tmp" alone.
  for (std::string_view pattern : alsoNamed)
    if (fnmatch(std::string(pattern).c_str(), name.c_str(), FNM_PERIOD) == 0) return true;
  return false;
}

}  // namespace

DurableFile::Result DurableFile::Replace(const fs::path& path, std::string_view data) {
  TempFile temp(path, data);
  if (temp.Sync() && temp.Close()) temp.Place(true);
  return Finish(temp, path);
}

DurableFile::Result DurableFile::SaveNew(const fs::path& path, std::string_view data) {
  TempFile temp(path, data);
  fs::path name = path;
  if (temp.Sync() && temp.Close())
    for (int n = 1; n <= kMostNames; ++n) {
      name = NumberedName(path, n);
      // Only a taken name leads to the next number. The last try leaves before the error is
      // cleared, so Finish reports it.
      if (temp.Place(false, name) || temp.errorNumber() != EEXIST || n == kMostNames) break;
      temp.ClearNameTaken();
    }
  return Finish(temp, name);
}

fs::path DurableFile::FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool DurableFile::SyncFolder(const fs::path& folder, std::string& error, int& errorNumber) {
  if (FileSystemCalls::Current().SyncFolder(folder.string()) == 0) return true;
  // Kept first, as building the message may change errno.
  errorNumber = errno;
  error = "cannot sync folder " + folder.string() + ": " + std::strerror(errorNumber);
  return false;
}

int DurableFile::SweepLeftovers(const fs::path& folder, fs::file_time_type before,
                                std::span<const std::string_view> alsoNamed) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    // is_regular_file follows links, hence the separate link test. A failed last_write_time gives
    // the earliest time, which would pass as old, so fileError is looked at last.
    if (!IsLeftover(it->path().filename().string(), alsoNamed) || !it->is_regular_file(fileError) ||
        it->is_symlink(fileError) || it->last_write_time(fileError) >= before || fileError)
      continue;
    if (fs::remove(it->path(), fileError)) ++removed;
  }
  if (removed > 0)
    Log::Information("Removed " + std::to_string(removed) + " unfinished file" + (removed == 1 ? "" : "s") +
                     " from " + folder.string());
  return removed;
}

}  // namespace glendrow::platform
