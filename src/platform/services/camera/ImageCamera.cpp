/*
 * Reads and decodes a picture file at each opening and hands the pixels over as a still source, so
 * a file changed later shows only after another opening.
 */
#include "platform/services/camera/ImageCamera.h"

#include "platform/engine/Log.h"
#include "platform/services/camera/StillPicture.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"

namespace glendrow::platform {

std::unique_ptr<CameraSource> ImageCamera::Open(const std::string& name, int width, int height) {
  if (!name.empty() && name != kDeviceName) return nullptr;
  std::optional<PixelBuffer> pixels;
  // Each side falls back on its own: a request of 640 x 0 decodes for 640 by displayHeight().
  if (auto bytes = Files::ReadBytes(path_))
    pixels = ImageCodec::DecodePixels(*bytes, width > 0 ? width : ImageCodec::displayWidth(),
                                      height > 0 ? height : ImageCodec::displayHeight());
  if (!pixels) {
    Log::Warning("The camera picture could not be read: " + path_);
    return nullptr;
  }
  auto picture = std::make_shared<StillPicture>();
  picture->pixels = std::make_shared<const PixelBuffer>(std::move(*pixels));
  picture->version = 1;
  return std::make_unique<StillPictureSource>(std::move(picture));
}

}  // namespace glendrow::platform
