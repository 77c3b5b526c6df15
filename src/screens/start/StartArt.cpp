/*
 * Puts a picture from the app's assets behind the contents of an art object. When the file service
 * or the file is absent it logs a warning, adds nothing and returns false, so the caller's plain
 * colours remain.
 */
#include "screens/start/StartArt.h"

#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"

namespace glendrow::screens {

using platform::GameObject;

bool AddArtPicture(GameObject& art, const std::string& file) {
  const platform::Files* files = platform::Files::Instance();
  const std::string path =
      files != nullptr ? (std::filesystem::path(files->assetPath()) / file).string() : file;
  if (files == nullptr || !platform::Files::Exists(path)) {
    platform::Log::Warning("Scene art not found, showing plain colours instead: " + path);
    return false;
  }
  GameObject& picture = GameObject::CreateUI("Picture", &art);
  picture.transform().SetSiblingIndex(0);  // under whatever the art object already holds
  auto& image = picture.AddComponent<platform::RawImage>();
  image.texture = platform::ImageCodec::DecodeFile(path);
  image.SetRaycastTarget(false);
  auto& fitter = picture.AddComponent<platform::AspectRatioFitter>();
  fitter.aspectMode = platform::AspectRatioFitter::AspectMode::EnvelopeParent;
  // The cast comes before the division to keep the fraction: 1600 by 900 gives about 1.78. With
  // EnvelopeParent the picture covers its parent completely at that ratio and may reach past it in
  // one direction.
  fitter.aspectRatio = static_cast<float>(image.texture->width()) / image.texture->height();
  return true;
}

}  // namespace glendrow::screens
