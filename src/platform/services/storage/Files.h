#pragma once
// The app's two folders and whole-file operations on them. P, the persistent data folder, holds
// everything the app writes; B, the asset folder, holds read-only files installed with the app.
// Callers build full paths by concatenation (P + "/caching" + name), so the operations take full
// paths. Nothing here throws: failures come back as false or an empty optional.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glendrow::platform {

class AssetArrival;

class Files {
 public:
  Files(std::string persistentDataPath, std::string assetPath);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  static Files* Instance();
  static void SetInstance(Files* files);

  // P without a trailing separator.
  const std::string& persistentDataPath() const { return persistentDataPath_; }
  // B exactly as given.
  const std::string& assetPath() const { return assetPath_; }
  // Whether the asset files at or under `path` (relative to B) are in place: always, unless the
  // arrivals set here say some are still on their way.
  bool AssetsArrived(std::string_view path) const;
  void SetAssetArrival(const AssetArrival* arrival) { assetArrival_ = arrival; }

  // True only for a file: a folder at the path does not count.
  static bool Exists(const std::string& path);
  // The size of a regular file, from one stat; empty for anything else or nothing.
  static std::optional<std::uint64_t> RegularFileSize(const std::string& path);
  static std::optional<std::string> ReadText(const std::string& path);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
  // Replace any earlier file; the folder must exist. Readers see the old file or the new one,
  // never a part of it.
  static bool WriteText(const std::string& path, std::string_view text);
  static bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  // A missing file counts as deleted.
  static bool Delete(const std::string& path);
  // Creates the folder and its parents; true when the folder exists afterwards.
  static bool CreateFolder(const std::string& path);
  // Full paths of the files in `folder` whose names match the glob `pattern` ("*.png"), in the
  // order the file system lists them. A missing folder gives an empty list.
  static std::vector<std::string> List(const std::string& folder, const std::string& pattern);

  // DurableFile::Replace: on failure the old file is untouched and `error` says why.
  static bool ReplaceFile(const std::filesystem::path& path, std::string_view data, std::string& error);

  struct Replacement {
    std::filesystem::path path;
    std::string_view data;
    // When set, the bytes are already in this temp file (TempFile::NewName, filled by the
    // caller: a download written as it came) instead of in data; it is synced and placed alike.
    std::string filled;
    // The filled file was renamed to path already (TempFile::Filled::placed).
    bool placed = false;
    bool succeeded = false;
    std::string error;
    int errorNumber = 0;  // the errno behind error, so callers can tell a full disk
  };
  // The durable replace for many files at once, synced as one batch: temp files are written, all
  // are synced together (FileSystemCalls::SyncFiles), then each is renamed and each folder is
  // synced once. A file placed before the sync needs no folder sync when whole file systems were
  // synced, which made its name last too. Each replacement reports on its own.
  static void ReplaceFiles(std::span<Replacement> replacements);

 private:
  std::string persistentDataPath_;
  std::string assetPath_;
  const AssetArrival* assetArrival_ = nullptr;
};

}  // namespace glendrow::platform
