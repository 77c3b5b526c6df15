#pragma once
// The photo gallery of a desktop: an album is a folder in the user's pictures folder. A copy is
// made by the durable write (DurableFile::SaveNew): it appears complete or not at all and never
// replaces a file, a name already taken gets "-2", "-3", ... before its extension. The album is
// made when missing.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/system/PhotoGallerySaver.h"

namespace glendrow::platform {

class DesktopPhotoGallerySaver : public PhotoGallerySaver {
 public:
  explicit DesktopPhotoGallerySaver(std::filesystem::path picturesFolder);

  // XDG_PICTURES_DIR from the user-dirs file ($XDG_CONFIG_HOME, else ~/.config), else ~/Pictures.
  static std::filesystem::path UserPicturesFolder();
  // The pictures folder a user-dirs text names, given the home folder; nothing when it names none.
  static std::optional<std::filesystem::path> PicturesFolderIn(const std::string& userDirs,
                                                               const std::filesystem::path& home);

  std::optional<std::string> SaveImageToGallery(const std::string& sourcePath, const std::string& album,
                                                const std::string& fileName) override;
  const std::filesystem::path& picturesFolder() const { return picturesFolder_; }

 private:
  std::filesystem::path picturesFolder_;
};

}  // namespace glendrow::platform
