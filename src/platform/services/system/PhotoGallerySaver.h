#pragma once
// The device's photo gallery: a copy of a picture file goes into an album of it. Saving answers
// the full path of the copy, or nothing when the gallery refused it (with an error logged). The
// app reaches the one saver of the run through Instance().

#include <optional>
#include <string>

namespace glendrow::platform {

class PhotoGallerySaver {
 public:
  virtual ~PhotoGallerySaver() = default;
  virtual std::optional<std::string> SaveImageToGallery(const std::string& sourcePath,
                                                        const std::string& album,
                                                        const std::string& fileName) = 0;

  static PhotoGallerySaver* Instance() { return instance_; }
  static void SetInstance(PhotoGallerySaver* saver) { instance_ = saver; }

 private:
  inline static PhotoGallerySaver* instance_ = nullptr;
};

}  // namespace glendrow::platform
