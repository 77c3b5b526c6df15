#pragma once
// The device's gallery as a web page reaches it: the photo is offered as a download named as the
// album's copy would be ("gw_Screenshot….png"), which a phone puts among its downloads or photos.
// The answer is that name in the album, as the page cannot learn where the browser stored it.

#include "platform/services/system/PhotoGallerySaver.h"

namespace glendrow::platform {

class WebPhotoGallerySaver : public PhotoGallerySaver {
 public:
  std::optional<std::string> SaveImageToGallery(const std::string& sourcePath, const std::string& album,
                                                const std::string& fileName) override;
};

}  // namespace glendrow::platform
