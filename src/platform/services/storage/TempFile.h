#pragma once
// A file being written under a temporary name of the app's own, ".gw-saving-" and six random
// characters, in the folder of the file it is to become, so the rename that places it never
// crosses a file system and a listing for "*.png" or "*.json" never sees it. Each step checks its
// system call and records the first failure with its reason; later steps then do nothing, so a
// caller runs them in a row and reads one error. A temp file that was not placed is removed when
// this object dies.

#include <filesystem>
#include <string>
#include <string_view>

namespace glendrow::platform {

class TempFile {
 public:
  static constexpr std::string_view kPrefix = ".gw-saving-";

  // Creates the temp file beside `target` and writes all of `data` to it; not yet synced.
  TempFile(std::filesystem::path target, std::string_view data);
  // A temp file a caller made and filled itself under a NewName; it is opened to be synced and placed.
  // When `placed`, it was renamed to the target already (a new file put in place before its sync):
  // it is synced there, Place() renames nothing, and a failure removes it again.
  struct Filled {
    std::string path;
    bool placed = false;
  };
  TempFile(std::filesystem::path target, Filled filled);
  // A fresh temp name of this naming beside `target`, not yet made, for a caller that creates and
  // fills the file itself (a download written as it comes, on the network thread) and hands it
  // back as Filled. It must be created exclusively (O_EXCL): the name is random, not reserved.
  static std::string NewName(const std::filesystem::path& target);
  ~TempFile();
  TempFile(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  TempFile& operator=(TempFile&&) = delete;

  bool Sync();
  // Takes the outcome of a sync made for this file together with others: 0, or the errno.
  bool Synced(int errorNumber);
  bool Close();
  // Renames the temp file to `name` (the target unless given), replacing a file there only when
  // `replace` is true; EEXIST otherwise, and the temp file stays for another name. A file placed
  // already is only kept.
  bool Place(bool replace, const std::filesystem::path& name = {});

  bool ok() const { return error_.empty(); }
  // "cannot write /p/x.png: No space left on device"
  const std::string& error() const { return error_; }
  int errorNumber() const { return errorNumber_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  const std::filesystem::path& target() const { return target_; }

  // Forgets a failed Place(false) that found the name taken, so another name can be tried.
  void ClearNameTaken();

 private:
  void Fail(std::string_view what);
  bool WriteAll(std::string_view data);

  std::filesystem::path target_;
  std::string path_;
  int fd_ = -1;
  bool inPlace_ = false;  // path_ is the target's own name
  bool placed_ = false;
  std::string error_;
  int errorNumber_ = 0;
};

}  // namespace glendrow::platform
