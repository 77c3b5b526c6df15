/*
 * Copies a picture into an album folder below the pictures folder, and finds that folder from the
 * desktop's user-dirs settings. UserPicturesFolder reads the settings file and leaves its parsing
 * to PicturesFolderIn, which touches no files itself. SaveImageToGallery checks the name and reads
 * the source before it makes any folder, so a refusal there leaves nothing behind.
 */
#include "platform/services/system/DesktopPhotoGallerySaver.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/services/storage/DurableFile.h"
#include "platform/services/storage/Files.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

fs::path Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path("/");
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
    // The length check keeps the key's own opening quote from passing as the closing one, which
    // would make the length below wrap around.
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    // For XDG_PICTURES_DIR="$HOME/Pics" the key takes 18 of 29 characters, which leaves 10 for the
    // value, $HOME/Pics.
    const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // $HOME is the one variable expanded. A relative or empty value is passed over and keeps an
    // earlier match, while a later usable line replaces it.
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
  // A relative XDG_CONFIG_HOME is ignored like an unset one.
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
  // Keeps the copy directly in the album: "a/b.png" differs from its last part "b.png" and is
  // refused. The test for a leading dot refuses "..", "." and hidden names.
  if (fs::path(fileName).filename() != fs::path(fileName) || fileName.empty() || fileName[0] == '.')
    return fail("not a plain file name: " + fileName);
  std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(sourcePath);
  if (!bytes) return fail("the photo cannot be read");
  std::error_code ec;
  fs::create_directories(albumFolder, ec);
  // This test decides, not the result of the creation, so an album that already exists is fine.
  if (!fs::is_directory(albumFolder, ec)) return fail("the album folder cannot be made");
  const DurableFile::Result saved = DurableFile::SaveNew(
      albumFolder / fileName, {reinterpret_cast<const char*>(bytes->data()), bytes->size()});
  if (!saved.succeeded) return fail(saved.error);
  Log::Information("Photo saved to " + saved.written.string());
  // The path really written, which can differ from the requested name when that was taken.
  return saved.written.string();
}

}  // namespace glendrow::platform
