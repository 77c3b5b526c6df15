#pragma once
// One bird as the screens read it. Text fields are complete from creation; `icon` arrives later
// from the media queue, or never when its download fails.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/PhotoData.h"
#include "platform/engine/Texture.h"

namespace glendrow::content {

struct BirdData {
  std::string name_lt;
  std::string name_en;
  std::string description_lt;
  std::string description_en;
  std::int32_t id = 0;
  // Further photos of the bird: references only, never downloaded or shown.
  std::vector<PhotoData> photos;
  PhotoData birdIcon;
  std::shared_ptr<platform::Texture> icon;
  std::int64_t photoSize = 0;

  // The media queue's answer: the local file path, or empty text after a failed download.
  void OnPhotoReceived(const std::string& data);
};

}  // namespace glendrow::content
