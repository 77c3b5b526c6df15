#pragma once
// The one durable write every file of the app goes through: preferences, cache files, photos and
// copies saved into the pictures album. The bytes go to a temp file of the app's own naming in the
// target's folder (TempFile), every write and the close are checked, the file is synced, renamed
// into place and its folder synced. A failure at any step removes the temp file and reports one
// message with the system's reason ("cannot write /p/x.png: No space left on device"); a full disk
// or a kill never leaves a part of a file under a final name.
//
// Temp files a killed write left behind are removed by SweepLeftovers at the next start.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace glendrow::platform {

class DurableFile {
 public:
  struct Result {
    bool succeeded = false;
    std::string error;
    int errorNumber = 0;  // the errno behind error, so callers can tell a full disk
    std::filesystem::path written;
  };

  // Replaces any file at `path`; its folder must exist.
  static Result Replace(const std::filesystem::path& path, std::string_view data);
  // Never replaces a file: writes under `path`, or when that is taken under "stem-2.ext",
  // "stem-3.ext", ...; `written` says which.
  static Result SaveNew(const std::filesystem::path& path, std::string_view data);

  // The folder a file lies in ("." for a bare name).
  static std::filesystem::path FolderOf(const std::filesystem::path& path);
  // fsync of a folder, so the renames in it last; false with the reason in error.
  static bool SyncFolder(const std::filesystem::path& folder, std::string& error, int& errorNumber);

  // Removes from `folder` the temp files of this naming (and files matching any of the glob
  // patterns `alsoNamed`, names earlier writers used) last changed before `before`, so a write
  // of this run is never touched. Answers how many went; a missing folder has none.
  static int SweepLeftovers(const std::filesystem::path& folder, std::filesystem::file_time_type before,
                            std::span<const std::string_view> alsoNamed = {});
};

}  // namespace glendrow::platform
