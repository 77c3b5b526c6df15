/*
 * Saves a photo by offering it as a download and answers with an empty optional on failure.
 */
#include "platform/services/system/WebPhotoGallerySaver.h"

#include "platform/engine/Log.h"
#include "platform/services/system/WebDownload.h"

namespace glendrow::platform {

std::optional<std::string> WebPhotoGallerySaver::SaveImageToGallery(const std::string& sourcePath,
                                                                    const std::string& album,
                                                                    const std::string& fileName) {
  if (!WebDownload::Offer(sourcePath, fileName)) {
    Log::Error("The photo could not be saved: cannot read " + sourcePath);
    return std::nullopt;
  }
  // The album shapes only this answer, not the download: "Album" and "a.png" give "Album/a.png".
  return album + "/" + fileName;
}

}  // namespace glendrow::platform
