#include "platform/services/system/DesktopPhotoGallerySaver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/services/storage/Files.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

fs::path Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path("/");
}

bool WriteAllTo(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return ::fsync(fd) == 0;
}

// Writes the bytes to a new temporary file in `folder`; its path, or empty with errno set.
std::string WriteTemporary(const fs::path& folder, const std::vector<std::uint8_t>& bytes) {
  std::string temporary = (folder / ".gw-saving-XXXXXX").string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return {};
  const bool written = WriteAllTo(fd, bytes);
  const int error = errno;
  ::close(fd);
  if (written) return temporary;
  ::unlink(temporary.c_str());
  errno = error;
  return {};
}

// "gw_x.png", then "gw_x-2.png", ...: link() gives the name only when it is free.
std::optional<fs::path> LinkUnderFreeName(const std::string& temporary, const fs::path& target) {
  const std::string stem = target.stem().string(), extension = target.extension().string();
  for (int n = 1; n < 10000; ++n) {
    const fs::path name =
        n == 1 ? target : target.parent_path() / (stem + "-" + std::to_string(n) + extension);
    if (::link(temporary.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

DesktopPhotoGallerySaver::DesktopPhotoGallerySaver(fs::path picturesFolder)
    : picturesFolder_(std::move(picturesFolder)) {}

std::optional<fs::path> DesktopPhotoGallerySaver::PicturesFolderIn(const std::string& userDirs,
                                                                   const fs::path& home) {
  std::istringstream lines(userDirs);
  std::optional<fs::path> found;
  for (std::string line; std::getline(lines, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME/", 0) == 0)
      found = home / value.substr(6);
    else if (value == "$HOME")
      found = home;
    else if (!value.empty() && value[0] == '/')
      found = fs::path(value);
  }
  return found;
}

fs::path DesktopPhotoGallerySaver::UserPicturesFolder() {
  const fs::path home = Home();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path configHome = config && *config == '/' ? fs::path(config) : home / ".config";
  if (auto text = Files::ReadText((configHome / "user-dirs.dirs").string()))
    if (auto folder = PicturesFolderIn(*text, home)) return *folder;
  return home / "Pictures";
}

std::optional<std::string> DesktopPhotoGallerySaver::SaveImageToGallery(const std::string& sourcePath,
                                                                        const std::string& album,
                                                                        const std::string& fileName) {
  const fs::path albumFolder = picturesFolder_ / album;
  auto fail = [&](const std::string& why) {
    Log::Error("Could not save " + sourcePath + " to " + albumFolder.string() + ": " + why);
    return std::optional<std::string>();
  };
  if (fs::path(fileName).filename() != fs::path(fileName) || fileName.empty() || fileName[0] == '.')
    return fail("not a plain file name: " + fileName);
  std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(sourcePath);
  if (!bytes) return fail("the photo cannot be read");
  std::error_code ec;
  fs::create_directories(albumFolder, ec);
  if (!fs::is_directory(albumFolder, ec)) return fail("the album folder cannot be made");
  const std::string temporary = WriteTemporary(albumFolder, *bytes);
  if (temporary.empty()) return fail(std::strerror(errno));
  std::optional<fs::path> saved = LinkUnderFreeName(temporary, albumFolder / fileName);
  const int error = errno;
  ::unlink(temporary.c_str());
  if (!saved) return fail(std::strerror(error));
  SyncFolder(albumFolder);
  Log::Information("Photo saved to " + saved->string());
  return saved->string();
}

}  // namespace glendrow::platform
