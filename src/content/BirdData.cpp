/*
 * Decodes a delivered picture file into the bird's icon; an empty path leaves the icon untouched.
 */
#include "content/BirdData.h"

#include "platform/services/images/ImageCodec.h"

namespace glendrow::content {

void BirdData::OnPhotoReceived(const std::string& data) {
  if (data.empty()) return;
  icon = platform::ImageCodec::DecodeFile(data);
}

}  // namespace glendrow::content
