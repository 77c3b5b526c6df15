/*
 * Maps cache names to paths under the persistent data folder and reads, writes, measures and
 * removes the files there. Text goes through a ".json" suffix on both write and read, while media
 * bytes are kept under the exact name given. Writers first pass the name through SafePath, which
 * logs a refusal, then make the parent folder, then replace the file. Reading text falls back to a
 * copy under the asset path, so a feed can be answered before anything was cached.
 */
#include "content/DataCaching.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/services/storage/DurableWriter.h"
#include "platform/services/storage/Files.h"

namespace glendrow::content {
namespace {

using platform::Files;
using platform::Log;

// Spells a NUL byte as the two characters \0, so a refused name shows in the log why it was
// refused.
std::string Printable(const std::string& name) {
  std::string out;
  for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out;
}

// A name either has no "/" (a file directly in P whose name starts with "caching") or is one
// "/" and a plain file name (a file inside P/caching). Nothing else can reach another folder.
bool StaysInCacheFolders(std::string_view name, std::string_view suffix) {
  // System calls end a path at the first NUL, so the file opened would differ from the name
  // checked here.
  if (name.find('\0') != std::string_view::npos) return false;
  const bool insideFolder = !name.empty() && name.front() == '/';
  std::string_view leaf = insideFolder ? name.substr(1) : name;
  if (leaf.find('/') != std::string_view::npos) return false;
  // For example, ".." with ".json" becomes "...json", an ordinary file name.
  if (!suffix.empty()) return true;  // the suffix keeps the leaf a plain file name
  // Without a suffix the path must not be the cache folder itself or step out of it.
  if (insideFolder) return !leaf.empty() && leaf != "." && leaf != "..";
  return !leaf.empty();
}

std::string PersistentDataPath() {
  const Files* files = Files::Instance();
  return files ? files->persistentDataPath() : std::string();
}

}  // namespace

// When no data path is known yet at the first use, no folder is made here; the write paths create
// it later through MakeFolderFor.
DataCaching::DataCaching() {
  const std::string root = PersistentDataPath();
  if (!root.empty()) Files::CreateFolder(root + std::string(cachingFolder));
}

DataCaching& DataCaching::Instance() {
  static DataCaching instance;
  return instance;
}

// No separator is added between folder and name: "birds" with ".json" gives P/cachingbirds.json,
// while "/a.png" without a suffix gives P/caching/a.png.
std::optional<std::string> DataCaching::PathFor(const std::string& filename, std::string_view suffix) {
  const std::string root = PersistentDataPath();
  if (root.empty() || !StaysInCacheFolders(filename, suffix)) return std::nullopt;
  return root + std::string(cachingFolder) + filename + std::string(suffix);
}

// PathFor fails for two reasons, so the root is asked for again to log the one that applies.
std::optional<std::string> DataCaching::SafePath(const std::string& filename, std::string_view suffix) {
  auto path = PathFor(filename, suffix);
  if (path) return path;
  if (PersistentDataPath().empty())
    Log::Error("No persistent data folder for the cache");
  else
    Log::Error("Refused cache name outside the cache folder: " + Printable(filename));
  return std::nullopt;
}

bool DataCaching::MakeFolderFor(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (Files::CreateFolder(folder)) return true;
  Log::Error("Cannot create cache folder " + folder);
  return false;
}

std::string DataCaching::GetCachedFilePath(const std::string& filename) const {
  const std::string root = PersistentDataPath();
  return root.empty() ? std::string() : root + std::string(cachingFolder) + filename;
}

// The name is taken without a suffix, so text stored as "birds" is not found by asking for
// "birds".
bool DataCaching::DoesDataExists(const std::string& filename) const {
  // A test only: a name that cannot be stored simply does not exist.
  auto path = PathFor(filename, "");
  return path && Files::Exists(*path);
}

bool DataCaching::AddToCache(const std::string& filename, const std::string& content) {
  auto path = SafePath(filename, ".json");
  return path && MakeFolderFor(*path) && Store(*path, content);
}

// Null means nothing was handed to the writer, and the reason is already logged; otherwise the
// caller follows the returned write to learn whether it succeeded.
std::shared_ptr<const platform::PendingWrite> DataCaching::AddToCache(const std::string& filename,
                                                                      std::string content,
                                                                      platform::DurableWriter& writer) {
  auto path = SafePath(filename, ".json");
  if (!path || !MakeFolderFor(*path)) return nullptr;
  return writer.ReplaceLatest(std::move(*path), std::move(content));
}

bool DataCaching::Store(const std::string& path, std::string_view content) {
  std::string error;
  if (Files::ReplaceFile(path, content, error)) return true;
  Log::Error("Cannot write cache file " + path + ": " + error);
  return false;
}

// For callers that write the file themselves: the folder exists once a path is returned.
std::optional<std::string> DataCaching::PathToStore(const std::string& filename) {
  auto path = SafePath(filename, "");
  if (!path || !MakeFolderFor(*path)) return std::nullopt;
  return path;
}

// No value means no usable size, which keeps a missing file apart from one of 0 bytes.
std::optional<std::int64_t> DataCaching::CachedFileSize(const std::string& filename) const {
  auto path = PathFor(filename, "");
  if (!path) return std::nullopt;
  const std::optional<std::uint64_t> size = Files::RegularFileSize(*path);
  if (!size) return std::nullopt;
  return static_cast<std::int64_t>(*size);
}

bool DataCaching::AddToCache(const std::string& filename, std::span<const std::uint8_t> content) {
  auto path = PathToStore(filename);
  return path && Store(*path, {reinterpret_cast<const char*>(content.data()), content.size()});
}

// A refused name ends here with empty text, before the asset path is tried, so it cannot reach
// outside that folder either.
std::string DataCaching::GetDataFromCache(const std::string& filename) const {
  auto path = SafePath(filename, ".json");
  if (!path) return {};
  if (Files::Exists(*path)) {
    if (auto text = Files::ReadText(*path)) return *text;
    // Callers expect one answer per read, so an unreadable copy counts as none.
    Log::Error("Cannot read cache file " + *path);
  }
  // Reached both when no cached copy exists and when it could not be read; empty text means
  // neither place had one.
  const Files* files = Files::Instance();
  if (!files || files->assetPath().empty()) return {};
  return Files::ReadText(files->assetPath() + filename + ".json").value_or(std::string());
}

std::string DataCaching::StorageProblem() const {
  const std::string root = PersistentDataPath();
  if (root.empty()) return "there is no persistent data folder";
  const std::string folder = root + std::string(cachingFolder);
  std::error_code ec;
  // Creating the folder on each check brings back one deleted during the run; if it already
  // exists, this changes nothing.
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder)) {
    const std::string why = ec ? ec.message() : std::string("something else is in its place");
    return "cannot create folder " + folder + ": " + why;
  }
  // A folder can exist and still refuse writes; errno is read straight after the call that set it.
  if (::access(folder.c_str(), W_OK) != 0)
    return "cannot write in folder " + folder + ": " + std::strerror(errno);
  return {};
}

// A file that is already missing counts as removed; false means a refused name or a failed delete.
bool DataCaching::RemoveFromCache(const std::string& filename) {
  auto path = SafePath(filename, "");
  if (!path) return false;
  // Only a file is removed: an empty folder at the path stays.
  return !Files::Exists(*path) || Files::Delete(*path);
}

}  // namespace glendrow::content
