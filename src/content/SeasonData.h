#pragma once
// One season (a sign on the object screen). `icon` arrives later from the media queue, or never
// when its download fails.

#include <cstdint>
#include <memory>
#include <string>

#include "content/PhotoData.h"
#include "platform/engine/Texture.h"

namespace glendrow::content {

struct SeasonData {
  std::string name_lt;
  std::string name_en;
  std::string description_lt;
  std::string description_en;
  std::int32_t id = 0;
  PhotoData seasonIcon;
  std::shared_ptr<platform::Texture> icon;
  std::int64_t sizeOfPhotos = 0;

  // The media queue's answer: the local file path, or empty text after a failed download.
  void OnPhotoReceived(const std::string& data);
};

}  // namespace glendrow::content
